#pragma once
// What the level fixtures share: a headless game with the long-lived controllers as the entry
// scene makes them (tables read, first-run store, stamina clock), the packages a fixture
// registers, Main and the comic scenes as empty stand-ins (a test sees the flow reach them by
// the active or pending scene's name), and every level scene of the level table built as the
// fixture builds it, beside its LevelController. The first-play guide is marked done unless a
// fixture asks for it.
//
// Time moves only when the test runs frames (60 a second of game and wall time); frames,
// seconds and the finger come from FingerOnGame.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/App.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "game/core/Prefs.h"
#include "game/economy/DataController.h"
#include "game/flow/GameController.h"
#include "game/level/LevelController.h"
#include "game/root/GameScenes.h"
#include "gui/Component.h"
#include "gui/List.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "support/FingerOnGame.h"
#include "support/HeadlessApp.h"
#include "ui/UIVeltrum.h"

namespace game::test {

class LevelHost : public test_support::FingerOnGame<LevelHost> {
 public:
  using RegisterPackages = std::function<void(gui::Toolkit&)>;
  // Spawns what a level scene holds beside its LevelController (spawned first).
  using BuildLevel = std::function<void(engine::SceneManager&, const LevelScenes&)>;

  LevelHost(engine::Platform platform, bool guide, const RegisterPackages& registerPackages, BuildLevel buildLevel)
      : app_(appOptions(platform)), toolkit_(app_.app()) {
    engine::App& a = app_.app();
    a.log().setStderrLevel(engine::Log::Level::Error);
    engine::SceneManager& scenes = a.scenes();
    spawnLongLivedControllers(scenes);
    registerPackages(toolkit_);
    data().InitGame(false);
    if (!guide) Prefs::setGuide(1);
    for (const char* name : {"Main", "ManHua01", "ManHua02", "EndScene", "Help"}) {
      scenes.registerScene(name, [](engine::SceneManager&) {});
    }
    for (const auto& record : game().mLevelScenesList) {
      scenes.registerScene(record.SceneName, [buildLevel, record](engine::SceneManager& s) {
        s.spawn<LevelController>();
        buildLevel(s, record);
      });
    }
  }
  // The scenes go first, while the toolkit their objects use still exists.
  ~LevelHost() { app_->scenes().shutdown(); }
  LevelHost(const LevelHost&) = delete;
  LevelHost& operator=(const LevelHost&) = delete;

  engine::App& app() { return app_.app(); }
  gui::Toolkit& toolkit() { return toolkit_; }
  gui::Root& root() { return toolkit_.root(); }
  GameController& game() { return *GameController::Instance(); }
  DataController& data() { return *DataController::Instance(); }
  const std::string& scene() { return app().scenes().activeName(); }
  // The scene waiting to be loaded, or empty.
  std::string pendingScene() {
    const auto& pending = app().scenes().pendingLoad();
    return pending ? *pending : std::string();
  }

  // Level n's scene, as the scene flow leaves it (the level is the current one), its first
  // frame run.
  void openLevel(int n = 1) {
    const LevelScenes& record = game().mLevelScenesList.at(static_cast<std::size_t>(n - 1));
    game().mLevelScenes = record;
    app().scenes().load(record.SceneName);
    frames(1);
  }
  LevelController& controller() { return *app().scenes().find<LevelController>(); }
  gui::Ref<UIVeltrum::UI_UILevel> levelPanel() { return controller().levelPanel(); }

  // The root's live child of this name as T, or null.
  template <class T>
  gui::Ref<T> onRoot(std::string_view name) {
    auto found = std::dynamic_pointer_cast<T>(root().getChild(name));
    return found && !found->isDisposed() ? found : nullptr;
  }
  // The root's topmost live child of class T (a win / lose panel ...), or null.
  template <class T>
  gui::Ref<T> topmost() {
    const auto& children = root().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (auto found = std::dynamic_pointer_cast<T>(*it); found && !found->isDisposed()) return found;
    }
    return nullptr;
  }
  // Host calls of this method so far.
  int hostCalls(std::string_view method) {
    int n = 0;
    for (const auto& call : app().host().calls()) n += call.method == method;
    return n;
  }

  // The backpack's entries, in order, and their names (the item's component name, "" if empty).
  std::vector<gui::Ref<gui::Object>> entries() {
    auto panel = levelPanel();
    return panel ? panel->m_BackPack->children() : std::vector<gui::Ref<gui::Object>>{};
  }
  std::vector<std::string> entryNames() {
    std::vector<std::string> names;
    for (const auto& e : entries()) names.push_back(e->name());
    return names;
  }

 private:
  static engine::AppOptions appOptions(engine::Platform platform) {
    engine::AppOptions a;
    a.platform = platform;
    a.seed = 1;
    return a;
  }

  test_support::HeadlessApp app_;
  gui::Toolkit toolkit_;
};

}  // namespace game::test
