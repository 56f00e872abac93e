/*
 * Creates a new object from a package and component name, logging a failed creation and handing
 * the caller null instead of an exception.
 */
#include "game/level/ItemCopy.h"

#include <exception>

#include "game/core/GameLog.h"
#include "gui/Object.h"
#include "gui/PackageRegistry.h"
#include "gui/Toolkit.h"

namespace game {

gui::Ref<gui::Object> makeCopy(const std::string& package, const std::string& component) {
  try {
    auto copy = gui::toolkit().packages().createObject(package, component);
    if (!copy) Log::Warning("no item " + package + "." + component + " to copy");
    return copy;
  } catch (const std::exception& e) {
    // Catches only what derives from std::exception; anything else thrown still reaches the
    // caller.
    Log::Error("cannot copy " + package + "." + component, e);
    return nullptr;
  }
}

}  // namespace game
