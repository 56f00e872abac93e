/*
 * Asks the store on each GUI call whether a save is pending, so the label keeps no state.
 */
#include "game/core/StoreNotice.h"

#include "engine/App.h"
#include "engine/DebugGui.h"
#include "engine/SettingsStore.h"

namespace game {

void StoreNotice::onGui(engine::DebugGui& gui) {
  auto* app = engine::App::current();
  if (!app || !app->store().savePending()) return;
  gui.label({16, 688, 640, 28}, kText);
}

}  // namespace game
