#pragma once
// The exit bridge: asks the Android host for its exit flow or its no-internet notice.

#include "engine/SceneObject.h"

namespace game {

class exitController : public engine::SceneObject {
 public:
  exitController() : engine::SceneObject("exitController") {}
  static exitController* instance();
  // Android only: the host activity's exit flow ("exitTavlo") and its no-internet notice.
  // Also reachable from the host as exitController.reqExit and exitController.noInternet.
  void reqExit();
  void noInternet();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  bool registered_ = false;  // the registered instance, whose host receivers are live
};

}  // namespace game
