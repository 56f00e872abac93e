#pragma once
// The host bridges and the sound owner as the entry scene makes them, on a headless game with
// the UI toolkit and the UIVeltrum package bound (the waiting pane is made from it), on the
// platform a test names. Time moves by real frames, 10 a second: every frame is drawn, and the
// bridges' waits (2 s, 30 s) would cost thousands of them at the game's own rate.
//
//   game::test::HostLaunch game(engine::Platform::Android);
//   game.ads().request_video([&] { ++rewards; });
//   game.app().host().receive("adController", "callback_video");

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "game/host/LoadingCanvasController.h"
#include "game/host/adController.h"
#include "game/host/soundController.h"
#include "gui/Object.h"
#include "gui/PackageRegistry.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "support/GuiFixture.h"
#include "ui/UIVeltrum.h"

namespace game::test {

struct HostLaunchSettings {
  engine::Platform platform = engine::Platform::Desktop;
  std::optional<std::uint64_t> seed = 7;  // none: the game's own choice
  std::optional<std::string> now = "2025-03-01T09:00:00";
  bool withAds = true;  // the ads bridge (and the waiting pane's owner)
};

class HostLaunch {
 public:
  static constexpr int kFramesPerSecond = 10;

  explicit HostLaunch(engine::Platform platform) : HostLaunch(HostLaunchSettings{platform}) {}
  explicit HostLaunch(HostLaunchSettings settings = {}) : ui_(options(settings)) {
    app().log().setStderrLevel(engine::Log::Level::Error);
    app().setTargetFrameRate(kFramesPerSecond);
    ui_.toolkit().packages().addPackage("UIVeltrum");
    UIVeltrum::UIVeltrumBinder::BindAll();
    sound_ = spawn<soundController>();
    if (!settings.withAds) return;
    loading_ = spawn<LoadingCanvasController>();
    ads_ = spawn<adController>();
  }

  engine::App& app() { return ui_.app(); }
  gui::Toolkit& toolkit() { return ui_.toolkit(); }
  test_support::GuiFixture& ui() { return ui_; }
  soundController& sound() { return *sound_; }
  adController& ads() { return *ads_; }
  LoadingCanvasController& loading() { return *loading_; }

  template <class T>
  std::shared_ptr<T> spawn() {
    return app().scenes().spawn<T>();
  }

  // Frames covering `s` seconds (the first one also runs start() of what was spawned).
  void seconds(double s) {
    const int frames = std::max(1, static_cast<int>(std::lround(s * kFramesPerSecond)));
    for (int i = 0; i < frames; ++i) app().runFrame();
  }

  // How often the host activity's `method` was called so far.
  int hostCalls(const std::string& method) {
    const auto& calls = app().host().calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const engine::HostCall& c) { return c.method == method; }));
  }
  std::vector<engine::HostCall> hostCallList() { return app().host().calls(); }

  bool waitingPaneShown() {
    auto pane = gui::lockAlive(loading_->_modalWaitPane);
    return pane && pane->onStage();
  }

 private:
  static engine::AppOptions options(const HostLaunchSettings& settings) {
    engine::AppOptions o;
    o.platform = settings.platform;
    o.seed = settings.seed;
    o.now = settings.now;
    return o;
  }

  test_support::GuiFixture ui_;
  std::shared_ptr<soundController> sound_;
  std::shared_ptr<LoadingCanvasController> loading_;
  std::shared_ptr<adController> ads_;
};

}  // namespace game::test
