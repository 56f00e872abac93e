#pragma once
// The one place the game asks for advertisements: forwards requests to the host activity
// (Android), simulates a completed video after 2 s on the development desktop, and runs the
// stored reward when the host reports a watched video through `callback_video`.

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/SceneObject.h"

namespace game {

class adController : public engine::SceneObject {
 public:
  adController() : engine::SceneObject("adController") {}
  static adController* instance();

  // The name the host addresses the bridge by: "host adController callback_video".
  static constexpr const char* kHostObject = "adController";

  // Kept after it has run; replaced only by the next video request. Capture weak references.
  using RewardCallBack = std::function<void()>;
  void banner();
  void remove_banner();
  // Asks for the banner now and again every 30 s for as long as the bridge lives.
  void request_banner();
  // Waiting pane, the callback stored, the platform's request, the music paused.
  void request_video(RewardCallBack callback);
  void request_FullVideo(RewardCallBack callback);
  // The platform's request only.
  void request_intel();
  // A watched video: the waiting pane goes, the stored reward runs, the music is asked for.
  // Safe from the reward itself (which may make a new request).
  void callback_video();

  // The random seed the bridge starts the game's generator with: the low 32 bits of the local
  // date-time `now` counted in 100-ns ticks from 0001-01-01 00:00 local.
  static std::uint32_t localTimeSeed(std::chrono::system_clock::time_point now);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  // The platform's request for a video or an interstitial (`androidMethod` on Android).
  void requestFromPlatform(const char* androidMethod);
  // The development desktop's stand-in for the host: a completion 2 s later.
  void simulateCompletion();

  RewardCallBack rewardCallBack_;
  bool registered_ = false;  // the registered instance, whose host receiver is live
};

}  // namespace game
