#pragma once
// What the bridges' stored callbacks (host receivers, toolkit timers) hold: the bridge's scene
// object, weakly. A bridge that was destroyed, or is waiting for its removal at the end of the
// frame, counts as gone.

#include <memory>

#include "engine/SceneObject.h"

namespace game::detail {

template <class T>
std::shared_ptr<T> lockLive(const std::weak_ptr<engine::SceneObject>& weak) {
  auto object = weak.lock();
  if (!object || object->isDestroyed()) return nullptr;
  return std::static_pointer_cast<T>(object);
}

}  // namespace game::detail
