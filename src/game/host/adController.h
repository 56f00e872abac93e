#pragma once
// The one place the game asks for advertisements: forwards requests to the host activity
// (Android), simulates a completed video after 2 s on the development desktop, and runs the
// stored reward when the host reports a watched video through `callback_video`.

#include <functional>

#include "engine/SceneObject.h"

namespace game {

class adController : public engine::SceneObject {
 public:
  adController() : engine::SceneObject("adController") {}
  static adController* instance();

  using RewardCallBack = std::function<void()>;
  void banner();
  void remove_banner();
  void request_banner();
  void request_video(RewardCallBack callback);
  void request_FullVideo(RewardCallBack callback);
  void request_intel();
  void callback_video();

 protected:
  void awake() override;
  void start() override;

 private:
  RewardCallBack rewardCallBack_;
};

}  // namespace game
