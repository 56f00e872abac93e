#pragma once
// The backpack entry whose drag started last: what a returning or thrown-away item is made
// from again. One record per running game, kept across scenes (on the UI root, which outlives
// them); each drag start overwrites it.

#include <string>

#include "gui/Object.h"
#include "gui/Types.h"

namespace game {

struct ConstValueManager {
  // The entry itself; it is disposed right after it is recorded, so only its record is used.
  gui::WeakRef<gui::Object> clickItem2Data;
  // The entry's component within its package, and its package (the namespace of its class).
  std::string clickItem2DataTypeString;
  std::string clickItem2DataPackageString;
  // The entry's name: the item's name in the level scene.
  std::string clickItem2DataNameString;

  // The running game's record (made on first use).
  static ConstValueManager& Instance();
  void record(gui::Object& entry);
};

}  // namespace game
