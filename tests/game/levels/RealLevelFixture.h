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
// guide is marked done unless the options ask for it. What both level fixtures share is in
// tests/game/level/LevelHost.h.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "game/core/GameRecords.h"
#include "game/core/Prefs.h"
#include "game/level/LevelHost.h"
#include "game/level/UI_compTrash.h"
#include "game/levels/LevelScripts.h"
#include "game/ui/PackageRegistration.h"
#include "gui/Component.h"
#include "ui/UIVeltrum.h"

namespace game::test {

struct RealLevelOptions {
  engine::Platform platform = engine::Platform::Desktop;
  bool guide = false;  // the first-play guide runs (the store's "Guide" stays 0)
};

class RealLevelFixture : public LevelHost {
 public:
  explicit RealLevelFixture(RealLevelOptions options = {})
      : LevelHost(options.platform, options.guide, &game::ui::registerAllPackages,
                  [](engine::SceneManager& s, const LevelScenes& record) {
                    if (const SpawnLevelScript script = levelScriptFor(levelKeyOf(record.SceneName))) script(s);
                  }) {}

  // openLevel(n) gives level n with its real script; the level-intro panel is up for its ~2 s.

  // The level's input block is up: a story step's first half second, or an ending for good.
  bool locked() {
    auto block = controller().m_block().lock();
    return block && block->visible();
  }
  // One view left / right with the level panel's arrow, as a finger gives it, the pan's tween over.
  void panLeft() {
    tap(*levelPanel()->m_BtnLeft);
    seconds(0.6);
  }
  void panRight() {
    tap(*levelPanel()->m_BtnRight);
    seconds(0.6);
  }
  // Pans with the arrows to the left (0), middle (1) or right (2) view, from wherever the level is.
  void goTo(int view) {
    const auto views = controller().m_sceneChange().lock();
    ASSERT_TRUE(views) << "the level has no views";
    for (int guard = 0; guard < 3 && views->selectedIndex() > view; ++guard) panLeft();
    for (int guard = 0; guard < 3 && views->selectedIndex() < view; ++guard) panRight();
    ASSERT_EQ(views->selectedIndex(), view) << "the arrows did not reach the view";
  }
  // Taps a scene item and lets its copy land in the backpack; a test failure when the item is not
  // there to be tapped.
  void pickUp(const gui::Ref<gui::Component>& item) {
    ASSERT_TRUE(item && !item->isDisposed() && item->visible()) << "nothing to pick up";
    tap(*item);
    seconds(0.6);
  }
  // How many backpack entries hold `item`.
  int entriesNamed(std::string_view item) {
    int n = 0;
    for (const auto& name : entryNames()) n += name == item;
    return n;
  }
  // The live child of `parent` named `name` (the last one drawn), or null: an item laid back
  // after the trash is a new child, not the member that named the old one.
  static gui::Ref<gui::Component> liveChild(const gui::Component& parent, std::string_view name) {
    gui::Ref<gui::Component> found;
    for (const auto& child : parent.children()) {
      if (child->name() == name && !child->isDisposed()) found = std::dynamic_pointer_cast<gui::Component>(child);
    }
    return found;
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

  // A store dictionary ("LevelsState", "AchievementsState", "AchievementsIsNew",
  // "LevelTipsState") as json; an empty object when missing or unreadable.
  nlohmann::ordered_json dict(std::string_view key) {
    auto parsed = nlohmann::ordered_json::parse(app().store().getString(key), nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::ordered_json::object();
  }
  int stamina() { return Prefs::TiLiNum(); }

  // The analytics lines ("analytics event sbrs8", "analytics level event faillevel d8g") logged
  // from log line `from` on, in the order sent.
  std::vector<std::string> analyticsSince(std::size_t from) {
    std::vector<std::string> events;
    const auto& lines = app().log().lines();
    for (auto i = from; i < lines.size(); ++i) {
      if (const auto at = lines[i].find("analytics"); at != std::string::npos) events.push_back(lines[i].substr(at));
    }
    return events;
  }
  // The ending panel on the screen: whether it is the win panel, its picture's url and its text;
  // nothing when neither panel shows.
  struct EndingPanel {
    bool win = false;
    std::string picture;
    std::string text;
  };
  std::optional<EndingPanel> endingPanel() {
    if (auto win = onRoot<UIVeltrum::UI_UIWin>("m_UI_UIWin")) {
      return EndingPanel{true, win->m_imgWinContent->url(), win->m_txtWinContent->text()};
    }
    if (auto lose = topmost<UIVeltrum::UI_UILose>()) {
      return EndingPanel{false, lose->m_imgLoseContent->url(), lose->m_txtLoseContent->text()};
    }
    return std::nullopt;
  }

  // What an ending leaves once its panel is up: the ending `key` recorded and new (1 for a win,
  // -1 for a failure), none other of the level's `keys` recorded, the panel of its kind with its
  // picture and text, the level `next` (a scene name) opened and 5 stamina given by a win only.
  struct EndingSeen {
    std::string key;
    int index = 0;
    std::string picture;
    std::string text;
  };
  void expectEndingShown(const EndingSeen& e, const std::vector<std::string>& keys, const std::string& next,
                         const nlohmann::ordered_json& levelsBefore, int staminaBefore) {
    EXPECT_EQ(dict("AchievementsState")[e.key], 1);
    EXPECT_EQ(dict("AchievementsIsNew")[e.key], e.index > 0 ? 1 : -1);
    for (const auto& other : keys) {
      if (other != e.key) {
        EXPECT_EQ(dict("AchievementsState").value(other, 0), 0) << other;
      }
    }
    const auto panel = endingPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->win, e.index > 0);
    EXPECT_EQ(panel->picture, e.picture);
    EXPECT_EQ(panel->text, e.text);
    auto levels = levelsBefore;
    if (e.index > 0) levels[next] = 1;
    EXPECT_EQ(dict("LevelsState"), levels) << "a win opens " << next << ", a failure nothing";
    EXPECT_EQ(stamina(), staminaBefore + (e.index > 0 ? 5 : 0));
  }

  // Plays an ending from here and checks everything it leaves: `play` reaches it, the ending's
  // index is set at once and the level stays locked while it plays, exactly `events` are sent (in
  // that order; empty for a level that reports nothing), and `settle` seconds on its panel is up
  // with all that expectEndingShown checks. The records before are read before `play` runs.
  void expectEndingPlays(const std::function<void()>& play, const EndingSeen& e, const std::vector<std::string>& events,
                         const std::vector<std::string>& keys, const std::string& next, double settle) {
    const auto levelsBefore = dict("LevelsState");
    const int staminaBefore = stamina();
    const auto linesBefore = app().log().lines().size();
    play();
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(game().currentAchievementIndex, e.index);
    EXPECT_TRUE(locked()) << "an ending locks the level";
    seconds(0.6);
    EXPECT_TRUE(locked()) << "an ending keeps the level locked";
    EXPECT_EQ(analyticsSince(linesBefore), events);
    seconds(settle - 0.6);
    expectEndingShown(e, keys, next, levelsBefore, staminaBefore);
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
  // An item the story cannot do without, thrown away: `found` (the scene item named `item`, on
  // the view shown) is picked up and thrown into the trash, which leaves the backpack as it was;
  // a fresh copy lies where it was found (the same parent, place and scale), shows, and is picked
  // up again. `why` is what the level would lose without it.
  void expectLaidBack(std::string_view item, const gui::Ref<gui::Component>& found, std::string_view why) {
    ASSERT_TRUE(found && found->parent() && found->visible()) << item << " is not there to be picked up";
    const gui::Component* parent = found->parent();
    const auto at = found->position();
    const float scale = found->scaleX();
    const int before = entriesNamed(item);
    pickUp(found);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(throwAway(item));
    EXPECT_EQ(entriesNamed(item), before) << "the trash keeps it";

    const auto laid = liveChild(*parent, item);
    ASSERT_TRUE(laid) << why;
    EXPECT_NEAR(laid->position().x, at.x, 0.5);  // where a tween left it, too
    EXPECT_NEAR(laid->position().y, at.y, 0.5);
    EXPECT_FLOAT_EQ(laid->scaleX(), scale);
    EXPECT_TRUE(laid->visible());
    pickUp(laid);
    EXPECT_EQ(entriesNamed(item), before + 1) << "and it can be picked up again";
  }
};

}  // namespace game::test
