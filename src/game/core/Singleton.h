#pragma once
// The rule every long-lived controller follows: the first one made registers (it is the one
// the scene manager finds first), a second one destroys its own object, and the registered
// one survives scene loads. Instances are reached through the running App, so tearing the App
// down and booting again leaves nothing behind.

#include "engine/App.h"
#include "engine/SceneManager.h"

namespace game {

template <class T>
T* findInstance() {
  auto* app = engine::App::current();
  return app ? app->scenes().find<T>() : nullptr;
}

// Call from awake(): true when `self` is the registered instance (and now survives loads);
// false when another instance was registered first and `self` has been destroyed.
template <class T>
bool registerSingleton(T& self) {
  if (findInstance<T>() != &self) {
    self.destroy();
    return false;
  }
  self.dontDestroyOnLoad();
  return true;
}

}  // namespace game
