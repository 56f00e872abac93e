#pragma once
// The real game booted in-process, headless, as the command line would launch it: every scene,
// package and controller, on a store of its own, with the random seed of a script (1). Time
// moves only when the test runs frames (60 a second of game and wall time).
//
//   game::test::GameBoot boot;                 // first frame run: the logo is up
//   boot.seconds(1.1);                          // the hand-over to "Main" is done
//   boot.skipToMenu();                          // or: straight to "Main", nothing on the root
//   auto dialog = boot.onRoot<UIVeltrum::UI_UITiLi>("m_UI_UITiLi");

#include <memory>
#include <optional>
#include <string>

#include "app/GameEntry.h"
#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "game/economy/DataController.h"
#include "game/flow/GameController.h"
#include "gui/Component.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "support/FingerOnGame.h"
#include "support/HeadlessApp.h"
#include "tween/Manager.h"

namespace game::test {

struct BootOptions {
  std::optional<std::string> now;  // "YYYY-MM-DDTHH:MM:SS", local
  engine::Platform platform = engine::Platform::Desktop;
  bool openAll = false, clearStore = false, showFps = false;
  std::string assetDir;  // empty: the game's own assets
};

// Frames, seconds and a finger (tap, drag) come from FingerOnGame.
class GameBoot : public test_support::FingerOnGame<GameBoot> {
 public:
  // Boots on a store of its own.
  explicit GameBoot(BootOptions options = {}) : GameBoot(ownDevice_, std::move(options)) {}
  // Boots on `device`'s store: several boots in a row on one device are launches of one install.
  GameBoot(const test_support::TempDir& device, BootOptions options)
      : session_(launchOptions(device, options), app::gameHooks()) {
    app().log().setStderrLevel(engine::Log::Level::Error);
    frames(1);
  }

  app::GameSession& session() { return session_; }
  engine::App& app() { return session_.app(); }
  gui::Toolkit& toolkit() { return session_.toolkit(); }
  gui::Root& root() { return toolkit().root(); }
  engine::SettingsStore& store() { return app().store(); }
  GameController& game() { return *GameController::Instance(); }
  DataController& data() { return *DataController::Instance(); }
  const std::string& scene() { return app().scenes().activeName(); }

  // Cuts the boot's hand-over short for tests of what comes after it: its timed steps and the
  // intro lines are stopped, the logo is closed and "Main" is loaded directly; the menu it
  // shows is taken off again, so the root holds only what the test opens. (The logo's frames
  // are the costly ones to draw.)
  void skipToMenu() {
    openMenu();
    root().removeChildren(/*dispose=*/true);
  }
  // The same, with the main menu left on the root, as the player would see it.
  void openMenu() {
    toolkit().sequences().killAll();
    game().stopAllRoutines();
    root().removeChildren(/*dispose=*/true);
    app().scenes().load("Main");
    frames(1);
  }

  // The root's topmost live child of this name as T (null when none, or another class).
  template <class T = gui::Component>
  gui::Ref<T> onRoot(std::string_view name) {
    const auto& children = root().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if ((*it)->name() == name && !(*it)->isDisposed()) return std::dynamic_pointer_cast<T>(*it);
    }
    return nullptr;
  }
  int countOnRoot(std::string_view name) {
    int n = 0;
    for (const auto& child : root().children()) n += child->name() == name;
    return n;
  }

 private:
  static app::LaunchOptions launchOptions(const test_support::TempDir& device, const BootOptions& o) {
    app::LaunchOptions options;
    options.app.headless = true;
    options.app.storePath = device.file("store.db");
    options.app.dataDir = device.path().string();
    options.app.now = o.now;
    options.app.platform = o.platform;
    options.app.seed = 1;
    options.app.assetDir = o.assetDir;
    options.openAll = o.openAll;
    options.clearStore = o.clearStore;
    options.showFps = o.showFps;
    return options;
  }

  test_support::TempDir ownDevice_;  // first: outlives the session that writes into it
  app::GameSession session_;
};

}  // namespace game::test
