#pragma once
// The exit bridge: asks the Android host for its exit flow or its no-internet notice.

#include "engine/SceneObject.h"

namespace game {

class exitController : public engine::SceneObject {
 public:
  exitController() : engine::SceneObject("exitController") {}
  static exitController* instance();
  void reqExit();
  void noInternet();

 protected:
  void awake() override;
};

}  // namespace game
