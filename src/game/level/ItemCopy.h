#pragma once
// The copy rule for level items: a picked-up item, its flying icon and an item laid back after
// the trash are each a fresh instance of the item's package component.

#include <string>

#include "gui/Types.h"

namespace game {

// A fresh instance of `package`'s `component`; null (and a log line) when the package cannot
// make it.
gui::Ref<gui::Object> makeCopy(const std::string& package, const std::string& component);

}  // namespace game
