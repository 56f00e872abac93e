#include "game/economy/Timer.h"

#include <utility>

#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace game {

namespace {

// A free function taking its arguments by value: the coroutine frame keeps its own copies.
engine::Routine runAfter(double delay, Timer::Task task) {
  co_await engine::WaitGame{delay};
  if (task) task();
}

}  // namespace

// The routine belongs to `behaviour`: when the object goes (its scene unloads), the routine is
// destroyed with it and the task never runs. A destroyed object refuses it at once.
void Timer::Schedule(engine::SceneObject& behaviour, float delay, Task task) {
  behaviour.startRoutine(runAfter(delay, std::move(task)));
}

}  // namespace game
