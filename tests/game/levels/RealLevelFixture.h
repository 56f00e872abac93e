#pragma once
// A real level of the running game for the level scripts' tests: the game's long-lived
// controllers as the entry scene makes them (tables read, first-run store, stamina clock), all
// the game's packages registered as the entry scene registers them, and every level scene of
// the level table built as the game builds it: a LevelController, then the level's own script
// (game::levelScriptFor). Main and the comic scenes are empty stand-ins: a test sees the flow
// reach them by the active or pending scene's name.
//
//   game::test::RealLevelFixture f;
//   f.openLevel(2);                                  // level 2, as the scene flow leaves it
//   auto c = f.content<game::levelgutou>();          // Level_2's content, typed members
//   f.seconds(2.5);                                  // the level-intro panel goes
//   f.tap(*c->m_caodui);                             // a finger on the haystack
//   f.seconds(1);
//   f.tap(*c->m_gutou1);                             // the bone flies into the backpack
//   f.seconds(0.6);
//   f.dragToProp("gutou1", *c->m_equan);             // ... and from there onto the dog
//   EXPECT_EQ(f.script<game::levelgutou>().mStoryState, game::GutouStory::dogisgone);
//   EXPECT_EQ(f.dict("AchievementsState")["gutou_1"], 1);   // after the hammock's ending
//
// Time moves only when the test runs frames (60 a second of game and wall time). The first-play
// guide is marked done unless the options ask for it.

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/HostBridge.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "game/core/GameController.h"
#include "game/core/GameScenes.h"
#include "game/core/GameRecords.h"
#include "game/core/Prefs.h"
#include "game/economy/DataController.h"
#include "game/level/LevelController.h"
#include "game/levels/LevelScripts.h"
#include "game/ui/PackageRegistration.h"
#include "game/ui/UIVeltrum/UI_compTrash.h"
#include "gui/Component.h"
#include "gui/List.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "support/FingerOnGame.h"
#include "support/HeadlessApp.h"
#include "ui/UIVeltrum.h"

namespace game::test {

struct RealLevelOptions {
  engine::Platform platform = engine::Platform::Desktop;
  bool guide = false;  // the first-play guide runs (the store's "Guide" stays 0)
};

class RealLevelFixture : public test_support::FingerOnGame<RealLevelFixture> {
 public:
  explicit RealLevelFixture(RealLevelOptions options = {}) : app_(appOptions(options)), toolkit_(app_.app()) {
    engine::App& a = app_.app();
    a.log().setStderrLevel(engine::Log::Level::Error);
    engine::SceneManager& scenes = a.scenes();
    // As the entry scene: the long-lived controllers register themselves and survive loads.
    spawnLongLivedControllers(scenes);
    game::ui::registerAllPackages(toolkit_);
    data().InitGame(false);
    if (!options.guide) Prefs::setGuide(1);
    for (const char* name : {"Main", "ManHua01", "ManHua02", "EndScene", "Help"}) {
      scenes.registerScene(name, [](engine::SceneManager&) {});
    }
    for (const auto& record : game().mLevelScenesList) {
      const SpawnLevelScript script = levelScriptFor(levelKeyOf(record.SceneName));
      scenes.registerScene(record.SceneName, [script](engine::SceneManager& s) {
        s.spawn<LevelController>();
        if (script) script(s);
      });
    }
  }
  // The scenes go first, while the toolkit their objects use still exists.
  ~RealLevelFixture() { app_->scenes().shutdown(); }
  RealLevelFixture(const RealLevelFixture&) = delete;
  RealLevelFixture& operator=(const RealLevelFixture&) = delete;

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

  // Level n's scene with its real script, as the scene flow leaves it (the level is the
  // current one), its first frame run. The level-intro panel is up for its ~2 s.
  void openLevel(int n) {
    const LevelScenes& record = game().mLevelScenesList.at(static_cast<std::size_t>(n - 1));
    game().mLevelScenes = record;
    app().scenes().load(record.SceneName);
    frames(1);
  }
  LevelController& controller() { return *app().scenes().find<LevelController>(); }
  // The level's input block is up: a story step's first half second, or an ending for good.
  bool locked() {
    auto block = controller().m_block.lock();
    return block && block->visible();
  }
  gui::Ref<UIVeltrum::UI_UILevel> levelPanel() { return controller().levelPanel(); }
  // One view left / right with the level panel's arrow, as a finger gives it, the pan's tween over.
  void panLeft() {
    tap(*levelPanel()->m_BtnLeft);
    seconds(0.6);
  }
  void panRight() {
    tap(*levelPanel()->m_BtnRight);
    seconds(0.6);
  }
  // Taps a scene item and lets its copy land in the backpack; a test failure when the item is not
  // there to be tapped.
  void pickUp(const gui::Ref<gui::Component>& item) {
    ASSERT_TRUE(item && !item->isDisposed() && item->visible()) << "nothing to pick up";
    tap(*item);
    seconds(0.6);
  }
  // The running level script, typed (levelgutou, ...).
  template <class Script>
  Script& script() {
    auto* found = app().scenes().find<Script>();
    EXPECT_NE(found, nullptr) << "no script of that class in the scene";
    return *found;
  }
  // The level root's content, with its typed members (m_caodui, m_t2, m_c1 ...).
  template <class Script>
  auto content() {
    return script<Script>().m_UI_LevelCurrent->m_Content;
  }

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

  // A store dictionary ("LevelsState", "AchievementsState", "AchievementsIsNew",
  // "LevelTipsState") as json; an empty object when missing or unreadable.
  nlohmann::ordered_json dict(std::string_view key) {
    auto parsed = nlohmann::ordered_json::parse(app().store().getString(key), nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::ordered_json::object();
  }
  int stamina() { return Prefs::TiLiNum(); }
  // Host calls of this method so far.
  int hostCalls(std::string_view method) {
    int n = 0;
    for (const auto& call : app().host().calls()) n += call.method == method;
    return n;
  }

  // Drags the backpack entry holding `item` onto the centre of `prop`; false (and a test
  // failure) when no entry holds it.
  bool dragToProp(std::string_view item, const gui::Object& prop) {
    for (const auto& e : entries()) {
      if (e->name() == item) {
        drag(centreOf(*e), centreOf(prop));
        return true;
      }
    }
    ADD_FAILURE() << "no backpack entry holds " << item;
    return false;
  }
  // Drags the backpack entry holding `item` onto the trash and answers the question: yes throws
  // it away for good, no sends it back. False (and a test failure) when either cannot be done.
  bool throwAway(std::string_view item, bool yes = true) {
    auto panel = levelPanel();
    if (!panel || !dragToProp(item, *panel->m_comTrash)) return false;
    seconds(0.2);
    auto question = topmost<UIVeltrum::UI_UIYesNo2>();
    if (!question) {
      ADD_FAILURE() << "no question on dropping " << item << " on the trash";
      return false;
    }
    tap(yes ? *question->m_btnYes : *question->m_btnNo);
    seconds(0.2);
    return true;
  }

 private:
  static engine::AppOptions appOptions(const RealLevelOptions& o) {
    engine::AppOptions a;
    a.platform = o.platform;
    a.seed = 1;
    return a;
  }

  test_support::HeadlessApp app_;
  gui::Toolkit toolkit_;
};

}  // namespace game::test
