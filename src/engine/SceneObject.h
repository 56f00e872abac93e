#pragma once
// Something that lives in a scene: a controller, a level script, a bridge. The scene manager
// drives its life: awake() when created, start() before its first frame, update() every frame,
// onDestroy() once at the end, onGui() when the debug labels are drawn. Objects are made with
// SceneManager::spawn() and held by the manager; keep only weak() references to them across time.

#include <memory>
#include <string>
#include <utility>

#include "engine/Routine.h"

namespace engine {

class DebugGui;
class SceneManager;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  explicit SceneObject(std::string name = {});
  virtual ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Keeps this object (and its routines) alive through every later scene load.
  void dontDestroyOnLoad() { survivesLoad_ = true; }
  bool survivesLoad() const { return survivesLoad_; }

  // Removes the object at the end of the current frame (onDestroy runs then). Its routines stop
  // at once and it gets no further calls. Safe from anywhere, also from its own update or
  // routines; a second call does nothing.
  void destroy();
  bool isDestroyed() const { return destroyed_; }

  std::weak_ptr<SceneObject> weak() { return weak_from_this(); }
  // The manager that holds the object; null once it has been removed.
  SceneManager* manager() const { return manager_; }

  // Starts a routine owned by this object (see Routine.h); its first leg runs now. A destroyed
  // object refuses (returns 0, the routine never runs).
  RoutineId startRoutine(Routine routine);
  // Stops one routine; stopping the routine that is running ends it at its next co_await.
  bool stopRoutine(RoutineId id);
  void stopAllRoutines();
  bool isRoutineAlive(RoutineId id) const { return routines_.isAlive(id); }
  std::size_t routineCount() const { return routines_.aliveCount(); }

 protected:
  // Called once when the object has been created; during a scene build, after every object of
  // the scene exists.
  virtual void awake() {}
  // Called once before the object's first update.
  virtual void start() {}
  virtual void update() {}
  // Called once when the object is removed (destroy() or a scene load), if awake() had run.
  virtual void onDestroy() {}
  // Called while the debug labels are drawn; draw them with gui.label().
  virtual void onGui(DebugGui& /*gui*/) {}

 private:
  friend class SceneManager;

  std::string name_;
  SceneManager* manager_ = nullptr;
  RoutineSet routines_;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool finished_ = false;  // onDestroy has run (or was skipped) and the manager let go
  bool survivesLoad_ = false;
};

}  // namespace engine
