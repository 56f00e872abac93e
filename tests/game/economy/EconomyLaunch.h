#pragma once
// One launch of the game's long-lived controllers, headless, on a store that outlives it: the
// App and the toolkit with the game's dialog package, then GameController and DataController
// made as the entry scene makes them (tables read when created). Several launches in a row on
// one TempDir are the game started again on the same device.
//
//   test_support::TempDir device;
//   { EconomyLaunch first(device); first.data().InitGame(game::Prefs::InitState()); }
//   EconomyLaunch second(device);

#include <optional>
#include <string>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "game/economy/DataController.h"
#include "game/flow/GameController.h"
#include "gui/PackageRegistry.h"
#include "gui/Toolkit.h"
#include "support/HeadlessApp.h"
#include "ui/UIVeltrum.h"

namespace game::test {

struct LaunchSettings {
  std::optional<std::string> now;  // "YYYY-MM-DDTHH:MM:SS", local
  bool withControllers = true;
  std::string assetDir;  // empty: the game's own assets

  // Launched at a local date-time.
  static LaunchSettings at(std::string localTime) {
    LaunchSettings s;
    s.now = std::move(localTime);
    return s;
  }
  // Only the App and the toolkit, no controllers.
  LaunchSettings bare() const {
    auto s = *this;
    s.withControllers = false;
    return s;
  }
  LaunchSettings assets(std::string dir) const {
    auto s = *this;
    s.assetDir = std::move(dir);
    return s;
  }
};

class EconomyLaunch {
 public:
  explicit EconomyLaunch(const test_support::TempDir& device, LaunchSettings settings = {})
      : app_(options(device, settings)), toolkit_(app_) {
    app_.log().setStderrLevel(engine::Log::Level::Error);
    // The game's dialogs and popups (the stamina popup of every change) come from this package.
    if (settings.assetDir.empty() && toolkit_.packages().addPackage(UIVeltrum::UI_UITiLiEffect::PackageName)) {
      UIVeltrum::UIVeltrumBinder::BindAll();
    }
    if (!settings.withControllers) return;
    gc_ = app_.scenes().spawn<GameController>();
    dc_ = app_.scenes().spawn<DataController>();
  }

  // The scenes go first, while the toolkit that their objects may use still exists.
  ~EconomyLaunch() { app_.scenes().shutdown(); }
  EconomyLaunch(const EconomyLaunch&) = delete;
  EconomyLaunch& operator=(const EconomyLaunch&) = delete;

  engine::App& app() { return app_; }
  gui::Toolkit& toolkit() { return toolkit_; }
  GameController& game() { return *gc_; }
  DataController& data() { return *dc_; }
  engine::Log& log() { return app_.log(); }

  void frames(int count) {
    for (int i = 0; i < count; ++i) app_.runFrame();
  }
  // Frames until `seconds` of wall time have passed on the virtual clock (60 a second).
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

 private:
  static engine::AppOptions options(const test_support::TempDir& device, const LaunchSettings& settings) {
    engine::AppOptions o;
    o.headless = true;
    o.storePath = device.file("store.db");
    o.dataDir = device.path().string();
    o.now = settings.now;
    o.assetDir = settings.assetDir;
    return o;
  }

  engine::App app_;
  gui::Toolkit toolkit_;
  std::shared_ptr<GameController> gc_;
  std::shared_ptr<DataController> dc_;
};

}  // namespace game::test
