/*
 * Copies an entry's names into the shared record as strings, so the item can be rebuilt after the
 * entry itself has been disposed.
 */
#include "game/level/ConstValueManager.h"

#include "gui/Root.h"
#include "gui/Toolkit.h"

namespace game {

ConstValueManager& ConstValueManager::Instance() { return gui::toolkit().root().attachment<ConstValueManager>(); }

void ConstValueManager::record(gui::Object& entry) {
  clickItem2Data = entry.weak();
  clickItem2DataTypeString = entry.item().itemName;
  clickItem2DataPackageString = entry.item().packageName;
  clickItem2DataNameString = entry.name();
}

}  // namespace game
