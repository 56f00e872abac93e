/*
 * Holds the scene objects in one list and drives them through awake, start, update and removal. A
 * load request is only recorded; the next updateFrame() drops the objects that do not survive,
 * runs the scene's build function and wakes what it added, then starts new objects, updates
 * started ones and removes the destroyed. The per-frame passes walk by index because callbacks may
 * append to the list, and removal puts the shortened list in place before any onDestroy() runs.
 * Shutdown takes the same removal path.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine {

SceneManager::SceneManager(const Clock& clock, Log& log) : clock_(clock), log_(log) {}

SceneManager::~SceneManager() { shutdown(); }

void SceneManager::registerScene(std::string name, Build build) {
  scenes_[std::move(name)] = std::move(build);
}

bool SceneManager::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

bool SceneManager::load(const std::string& name) {
  if (!hasScene(name)) {
    log_.error("cannot load unknown scene \"" + name + "\"");
    return false;
  }
  // A second request before the next updateFrame() replaces the first, so only the last named
  // scene is built.
  pending_ = name;
  return true;
}

SceneObject* SceneManager::findByName(std::string_view name) const {
  for (const auto& object : objects_) {
    if (!object->isDestroyed() && object->name() == name) return object.get();
  }
  return nullptr;
}

std::vector<std::shared_ptr<SceneObject>> SceneManager::objects() const {
  std::vector<std::shared_ptr<SceneObject>> live;
  for (const auto& object : objects_) {
    if (!object->isDestroyed()) live.push_back(object);
  }
  return live;
}

void SceneManager::adopt(std::shared_ptr<SceneObject> object) {
  if (shutDown_) {
    // Marked finished as well as destroyed, so it gets neither awake() nor onDestroy() from this
    // manager.
    object->destroyed_ = object->finished_ = true;
    return;
  }
  object->manager_ = this;
  objects_.push_back(object);
  if (building_) {
    awaitingAwake_.push_back(std::move(object));
  } else {
    object->awoken_ = true;
    object->awake();
  }
}

void SceneManager::resumeRoutines() {
  // Index loop: routines may spawn objects (appended) while this runs.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    // This copy keeps the object alive through its own callback and stays valid when an append
    // reallocates objects_.
    const std::shared_ptr<SceneObject> object = objects_[i];
    if (!object->isDestroyed()) object->routines_.resumeDue(clock_);
  }
}

void SceneManager::updateFrame() {
  if (pending_) {
    // Emptied before the load, so a load() made by the build or by an awake() stays pending for
    // the next frame.
    const std::string name = std::exchange(pending_, std::nullopt).value();
    performLoad(name);
  }
  startNew();
  updateLive();
  removeDestroyed();
}

void SceneManager::drawGui(DebugGui& gui) {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const std::shared_ptr<SceneObject> object = objects_[i];
    if (!object->isDestroyed() && object->started_) object->onGui(gui);
  }
}

void SceneManager::shutdown() {
  // Set first, so objects that an onDestroy() tries to add are refused and cannot slip in after
  // the final removal.
  shutDown_ = true;
  pending_.reset();
  removeWhere([](const SceneObject&) { return true; });
}

void SceneManager::performLoad(const std::string& name) {
  removeWhere([](const SceneObject& o) { return !o.survivesLoad() || o.isDestroyed(); });
  active_ = name;
  const Build build = scenes_.at(name);  // a copy: the build may register scenes
  building_ = true;
  try {
    build(*this);
  } catch (...) {
    // A failed build must still leave building mode; otherwise objects adopted later would queue
    // up without being awoken until another load.
    awakeBuilt();
    throw;
  }
  awakeBuilt();
  log_.debug("scene loaded: " + name);
}

void SceneManager::awakeBuilt() {
  // Cleared first, so an object adopted during an awake() below wakes at once instead of joining
  // the waiting list.
  building_ = false;
  const auto built = std::exchange(awaitingAwake_, {});
  for (const auto& object : built) {
    if (object->isDestroyed()) continue;
    object->awoken_ = true;
    object->awake();
  }
}

void SceneManager::startNew() {
  // Objects spawned by a start() are appended and started in the same pass.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const std::shared_ptr<SceneObject> object = objects_[i];
    if (object->isDestroyed() || object->started_ || !object->awoken_) continue;
    object->started_ = true;
    object->start();
  }
}

void SceneManager::updateLive() {
  // Objects spawned by an update() have not started yet and wait for the next frame.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const std::shared_ptr<SceneObject> object = objects_[i];
    if (!object->isDestroyed() && object->started_) object->update();
  }
}

void SceneManager::removeDestroyed() {
  // An onDestroy may destroy further objects; they go in the same step.
  while (std::any_of(objects_.begin(), objects_.end(), [](const auto& o) { return o->isDestroyed(); })) {
    removeWhere([](const SceneObject& o) { return o.isDestroyed(); });
  }
}

template <class Pred>
void SceneManager::removeWhere(Pred leaves) {
  std::vector<std::shared_ptr<SceneObject>> leaving;
  std::vector<std::shared_ptr<SceneObject>> staying;
  for (auto& object : objects_) (leaves(*object) ? leaving : staying).push_back(std::move(object));
  objects_ = std::move(staying);
  // Mark them all first, so an onDestroy sees none of the others as live.
  for (const auto& object : leaving) object->destroy();
  for (const auto& object : leaving) finish(*object);
}

void SceneManager::finish(SceneObject& object) {
  if (object.finished_) return;
  object.finished_ = true;
  // An object destroyed before its awake() gets no onDestroy(), so cleanup code can rely on
  // awake() having been called.
  if (object.awoken_) object.onDestroy();
  object.manager_ = nullptr;
}

}  // namespace engine
