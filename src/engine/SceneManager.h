#pragma once
// Scenes by name and the objects of the active one. A scene is a build function that spawns
// its objects; loading it removes every object of the old scene that does not survive loads
// and builds the new one. Objects that called dontDestroyOnLoad() stay and keep updating.
//
// The frame loop calls resumeRoutines(), then updateFrame() (pending load, start(), update(),
// removal of destroyed objects), then drawGui(). Every public method may be called from an
// object's callbacks or routines: spawning, destroying and loading during a pass are safe.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/SceneObject.h"

namespace engine {

class Clock;
class DebugGui;
class Log;

class SceneManager {
 public:
  using Build = std::function<void(SceneManager&)>;

  SceneManager(const Clock& clock, Log& log);
  // Removes every object (onDestroy included), survivors too.
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Registering a name again replaces its build function.
  void registerScene(std::string name, Build build);
  bool hasScene(std::string_view name) const;

  // Asks for `name` to be loaded at the start of the next scene step of the frame loop (a
  // later request before then wins). An unknown name logs an error, changes nothing and
  // returns false. Loading the active scene again builds it afresh.
  bool load(const std::string& name);
  // The scene last loaded; empty before the first load.
  const std::string& activeName() const { return active_; }
  // The scene waiting to be loaded, if any.
  const std::optional<std::string>& pendingLoad() const { return pending_; }

  // Creates an object in the active scene. During a scene build its awake() waits until the
  // build function has returned (all the scene's objects then exist, awake runs in spawn
  // order); otherwise awake() runs before spawn returns. start() follows before its first update.
  template <class T, class... A>
  std::shared_ptr<T> spawn(A&&... args) {
    static_assert(std::is_base_of_v<SceneObject, T>, "spawn makes scene objects");
    auto object = std::make_shared<T>(std::forward<A>(args)...);
    adopt(object);
    return object;
  }

  // The first live object of type T (survivors included), or null. Not kept: use weak().
  template <class T>
  T* find() const {
    for (const auto& object : objects_) {
      if (object->isDestroyed()) continue;
      if (auto* typed = dynamic_cast<T*>(object.get())) return typed;
    }
    return nullptr;
  }
  // The first live object with this name, or null.
  SceneObject* findByName(std::string_view name) const;
  // Every live object, in spawn order.
  std::vector<std::shared_ptr<SceneObject>> objects() const;

  const Clock& clock() const { return clock_; }

  // ---- driven by the frame loop ----
  void resumeRoutines();
  void updateFrame();
  void drawGui(DebugGui& gui);
  // Removes every object, survivors included; later spawns are refused (born destroyed).
  void shutdown();

 private:
  void adopt(std::shared_ptr<SceneObject> object);
  void performLoad(const std::string& name);
  void awakeBuilt();
  void startNew();
  void updateLive();
  void removeDestroyed();
  // Takes the objects matching `leaves` out of the scene, then ends each one.
  template <class Pred>
  void removeWhere(Pred leaves);
  static void finish(SceneObject& object);

  const Clock& clock_;
  Log& log_;
  std::map<std::string, Build, std::less<>> scenes_;
  std::string active_;
  std::optional<std::string> pending_;
  std::vector<std::shared_ptr<SceneObject>> objects_;
  std::vector<std::shared_ptr<SceneObject>> awaitingAwake_;
  bool building_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
