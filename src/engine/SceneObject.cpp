/*
 * Ties routines to their object's life: destroying it stops them and bars new ones.
 */
#include "engine/SceneObject.h"

#include "engine/SceneManager.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::destroy() {
  if (destroyed_) return;
  // Set before stopAll(), so startRoutine() already refuses while routines stop.
  destroyed_ = true;
  routines_.stopAll();
}

RoutineId SceneObject::startRoutine(Routine routine) {
  if (destroyed_) return 0;
  // In a constructor manager_ is still null, so no clock is passed.
  return routines_.start(std::move(routine), manager_ ? &manager_->clock() : nullptr);
}

bool SceneObject::stopRoutine(RoutineId id) { return routines_.stop(id); }

void SceneObject::stopAllRoutines() { routines_.stopAll(); }

}  // namespace engine
