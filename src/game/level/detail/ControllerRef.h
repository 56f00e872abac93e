#pragma once
// How the level controller's handlers, flights and delayed tasks reach it: through a weak
// reference to its scene object, checked each time. A controller destroyed with its scene (or
// waiting for removal) counts as gone, and the handler does nothing.

#include <memory>
#include <utility>

#include "engine/SceneObject.h"
#include "game/host/detail/LiveObject.h"
#include "gui/Event.h"
#include "gui/Types.h"

namespace game {
class LevelController;
}

namespace game::detail {

using ControllerRef = std::weak_ptr<engine::SceneObject>;

inline std::shared_ptr<LevelController> liveController(const ControllerRef& ref) { return lockLive<LevelController>(ref); }

// An event handler that runs `action(controller, ctx)` while the controller lives.
template <class Action>
gui::EventHandler onController(ControllerRef ref, Action action) {
  return [ref = std::move(ref), action = std::move(action)](gui::EventContext& ctx) {
    if (auto controller = liveController(ref)) action(*controller, ctx);
  };
}

}  // namespace game::detail
