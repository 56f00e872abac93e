#pragma once
// A one-shot delayed task that belongs to a scene object: it runs once after `delay` seconds of
// game time, and never if the object goes away first.

#include <functional>

namespace engine {
class SceneObject;
}

namespace game {

struct Timer {
  using Task = std::function<void()>;
  static void Schedule(engine::SceneObject& behaviour, float delay, Task task);
};

}  // namespace game
