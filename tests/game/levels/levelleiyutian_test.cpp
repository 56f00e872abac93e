// Level 5, the thunderstorm: the start's events with the rain between them, the luggage that
// opens once, the coconut that takes nothing while its stalk holds, the shuriken that cuts it,
// the good ending played released that no later tap can turn into a failure, the third
// coconut's ending that opens the win panel instead of leaving the level locked, the endings'
// records with no events of their own, items thrown away lying again where they were found, and
// the rain stopping on every way out of the level.

#include <functional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/MusicSource.h"
#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelleiyutian.h"
#include "game/ui/UIVeltrum/UI_UIQuestion.h"
#include "ui/UIVeltrum.h"

namespace game::test {
namespace {

constexpr double kIntro = 2.5;   // the level-intro panel has gone
// The tests wait this long before reading the lock. A released step has dropped it by then, while
// an ending played locked still holds it.
constexpr double kUnlock = 0.6;  // a released story step has let go of the input
constexpr double kStory = 3.0;   // a story step has played out
// Counted from the moment the ending's transition starts. A test that has already waited kUnlock
// can take it off (2.7 - 0.6 = 2.1 seconds), and kPanel comes on top, so a panel is looked for
// after 3.8 seconds.
constexpr double kEnding = 2.7;  // an ending's transition has reached its hook
constexpr double kPanel = 1.1;   // the win or lose panel is up

// Each test, or each case of a table, builds its own Level5, so nothing done in one carries over
// to the next. The content is fetched once, after the intro has gone, while the script is asked
// for again at every call.
struct Level5 {
  RealLevelFixture f;
  gui::Ref<Level_5::UI_contentleiyutian> c;

  Level5() {
    f.openLevel(5);
    f.seconds(kIntro);
    c = f.content<levelleiyutian>();
  }
  levelleiyutian& script() { return f.script<levelleiyutian>(); }
  // Rain is judged by music source 1 alone: it is silent before the level opens and playing right
  // after.
  bool raining() { return f.app().audio().music(1).isPlaying(); }
  std::string stalk() { return c->getController("stalk")->selectedPage(); }

  // A failed ASSERT_TRUE leaves this helper only, not the calling test, so the checks after the
  // call still run and may fail as well. The default wait lets the step play out; pass a shorter
  // one to look at the scene earlier.
  void give(const std::string& item, const gui::Object& prop, double wait = kStory) {
    ASSERT_TRUE(f.dragToProp(item, prop));
    f.seconds(wait);
  }
  // Middle view -> middle view, the shuriken in the backpack.
  void fetchTheShuriken() {
    // The shuriken shows only once the luggage's step has played, so the wait must come between
    // the tap and the pick-up. Panning back keeps the promise to end in the middle view, which
    // lets the fetch helpers be called one after the other in either order.
    f.panLeft();
    f.tap(*c->m_xingli);
    f.seconds(kStory);
    f.pickUp(c->m_shoulijian);
    f.panRight();
  }
  // Middle view -> middle view, the long pole in the backpack.
  void fetchThePole() {
    f.panRight();
    f.pickUp(c->m_changmugan);
    f.panLeft();
  }
  // Middle view: the coconut's stalk cut, the long pole in the backpack.
  void cutTheStalk() {
    // Both items must be fetched before the drop, since the tree is used from the middle view
    // where the helpers end. The shuriken is used up by the cut, which leaves only the pole, and
    // the default wait means the stalk is already cut on return.
    fetchTheShuriken();
    fetchThePole();
    give("shoulijian", *c->m_yezishu);
  }
  // The log lines written since `from` that contain `word`.
  std::vector<std::string> logSince(std::size_t from, const std::string& word) {
    std::vector<std::string> found;
    const auto& lines = f.app().log().lines();
    for (auto i = from; i < lines.size(); ++i) {
      // Whatever stands before the word is dropped, so callers can compare whole strings: a line
      // ending in "arg1: shoulijian on arg2: yezishu" comes back as just that part when the word
      // is "arg1:".
      if (lines[i].find(word) != std::string::npos) found.push_back(lines[i].substr(lines[i].find(word)));
    }
    return found;
  }
};

TEST(levelleiyutian, theStartSendsItsEventsWithTheRainStartedBetweenThem) {
  // The bare fixture is used because Level5 would already have opened the level, and this test
  // needs the silence and the log's length from before that.
  RealLevelFixture f;
  EXPECT_FALSE(f.app().audio().music(1).isPlaying());
  const auto before = f.app().log().lines().size();
  f.openLevel(5);
  const auto& lines = f.app().log().lines();
  std::vector<std::string> events;
  for (auto i = before; i < lines.size(); ++i) {
    if (lines[i].find("analytics") != std::string::npos) events.push_back(lines[i].substr(lines[i].find("analytics")));
  }
  // Comparing the whole list fixes the order too, and a further analytics line from the opening
  // would fail it.
  EXPECT_EQ(events, (std::vector<std::string>{"analytics level event startlevel d5g", "analytics event jrrs5"}));
  EXPECT_TRUE(f.app().audio().music(1).isPlaying()) << "rain and thunder from the level's start";
  auto& script = f.script<levelleiyutian>();
  EXPECT_FALSE(script.isshoulijian);
  EXPECT_TRUE(script.isClickOne);
  EXPECT_EQ(script.mStoryState, LeiyutianStory::init);
  const auto c = script.m_UI_LevelCurrent->m_Content;
  EXPECT_FALSE(c->m_shoulijian->visible()) << "the shuriken is in the luggage";
  EXPECT_FALSE(c->m_yezi3->visible()) << "the third coconut is never in reach";
  EXPECT_TRUE(c->m_yezi1->visible());
}

TEST(levelleiyutian, theLuggageOpensOnTheFirstTapOnly) {
  Level5 l;
  l.f.panLeft();
  l.f.tap(*l.c->m_xingli);
  EXPECT_TRUE(l.c->m_t2->playing());
  EXPECT_FALSE(l.script().isClickOne);
  l.f.seconds(kUnlock);
  EXPECT_FALSE(l.f.locked()) << "opening the luggage is a released step";
  l.f.seconds(kStory);
  EXPECT_TRUE(l.c->m_shoulijian->visible());
  // By now 3.6 seconds have passed since the first tap, so a playing m_t2 could only come from
  // this second one.
  l.f.tap(*l.c->m_xingli);
  EXPECT_FALSE(l.c->m_t2->playing()) << "an opened luggage gives nothing more";
  EXPECT_FALSE(l.f.locked());
}

TEST(levelleiyutian, theCoconutTakesNothingWhileItsStalkHolds) {
  for (const char* item : {"changmugan", "shoulijian"}) {
    SCOPED_TRACE(item);
    Level5 l;
    // Both items are fetched in each round, so the backpack holds two. Finding two again after the
    // drop shows that the refused item came back and the other stayed.
    l.fetchThePole();
    l.fetchTheShuriken();
    // Taken after the fetching, so that only lines written by the drop itself are searched.
    const auto before = l.f.app().log().lines().size();
    // The shuriken is refused here as well: it cuts the stalk when dropped on the tree, not on the
    // coconut.
    l.give(item, *l.c->m_yezi1, kUnlock);
    EXPECT_EQ(l.f.entryNames().size(), 2u) << "the item flies back";
    EXPECT_TRUE(l.logSince(before, "arg1:").empty()) << "not even the drop's log line";
    EXPECT_FALSE(l.c->m_t4->playing());
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    EXPECT_EQ(l.script().mStoryState, LeiyutianStory::init);
  }
}

TEST(levelleiyutian, theShurikenOnTheTreeCutsTheStalkAndIsUsedUp) {
  Level5 l;
  l.fetchTheShuriken();
  const auto before = l.f.app().log().lines().size();
  ASSERT_TRUE(l.f.dragToProp("shoulijian", *l.c->m_yezishu));
  // The flag is set by the drop itself, before the step has played out, whereas the stalk's page
  // is read only after the waits below.
  EXPECT_TRUE(l.script().isshoulijian);
  EXPECT_TRUE(l.c->m_t3->playing());
  EXPECT_EQ(l.logSince(before, "arg1:"), std::vector<std::string>{"arg1: shoulijian on arg2: yezishu"});
  l.f.seconds(kUnlock);
  EXPECT_FALSE(l.f.locked());
  l.f.seconds(kStory);
  EXPECT_TRUE(l.f.entryNames().empty());
  EXPECT_EQ(l.stalk(), "cut");
  EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
}

// The good ending is played released: the input comes back while the coconut falls, and a tap
// on the coconut or a drop on the tree then must not start the lightning over it.
TEST(levelleiyutian, theGoodEndingPlaysReleasedAndNothingAfterItStartsAnotherEnding) {
  Level5 l;
  l.cutTheStalk();
  const auto before = l.f.app().log().lines().size();
  ASSERT_TRUE(l.f.dragToProp("changmugan", *l.c->m_yezi1));
  EXPECT_EQ(l.logSince(before, "arg1:"), std::vector<std::string>{"arg1: changmugan on arg2: yezi1"});
  EXPECT_TRUE(l.f.locked());
  l.f.seconds(kUnlock);
  EXPECT_FALSE(l.f.locked()) << "the good ending is not played locked";
  EXPECT_TRUE(l.c->m_t4->playing());
  // The handlers are called directly, because the third coconut is not visible and a tap that
  // missed would prove nothing. What is tested is that the handlers themselves refuse once the
  // story state is gamewin.
  l.script().onClicked_m_yezi1();
  l.script().onDropOn_m_yezishu("changmugan", "yezishu");
  l.script().onClicked_m_yezi3();
  EXPECT_FALSE(l.c->m_t5->playing());
  EXPECT_FALSE(l.c->m_t1->playing());
  EXPECT_EQ(l.f.game().currentAchievementIndex, 1);
  EXPECT_EQ(l.script().mStoryState, LeiyutianStory::gamewin);
  l.f.seconds(kEnding);
  // A record that was never written reads as 0 through the default, so the second check holds only
  // if the failure was not recorded alongside the win.
  EXPECT_EQ(l.f.dict("AchievementsState").value("leiyutian_1", 0), 1);
  EXPECT_EQ(l.f.dict("AchievementsState").value("leiyutian_-1", 0), 0);
  l.f.seconds(kPanel);
  EXPECT_TRUE(l.f.onRoot<UIVeltrum::UI_UIWin>("m_UI_UIWin"));
  EXPECT_FALSE(l.f.topmost<UIVeltrum::UI_UILose>());
}

TEST(levelleiyutian, eachEndingIsRecordedAndShownWithItsPictureAndNoEventsOfItsOwn) {
  // The transition is a pointer to member because the table is built before any level exists; the
  // loop applies it to the content of that round's Level5. The locked field is what the lock must
  // read kUnlock after the ending began.
  struct Case {
    const char* why;
    const char* key;
    int index;
    std::function<void(Level5&)> play;
    gui::Ref<gui::Transition> Level_5::UI_contentleiyutian::*transition;
    bool locked;
  };
  // Four ways lead to two records: the pole on the cut coconut and the third coconut share
  // leiyutian_1, the pole on the tree and the tap share leiyutian_-1. Each play stops at the
  // trigger without waiting, so the loop can see the transition start.
  const std::vector<Case> cases = {
      {"the long pole on the cut coconut", "leiyutian_1", 1,
       [](Level5& l) {
         l.cutTheStalk();
         ASSERT_TRUE(l.f.dragToProp("changmugan", *l.c->m_yezi1));
       },
       &Level_5::UI_contentleiyutian::m_t4, false},
      {"the long pole on the tree", "leiyutian_-1", -1,
       [](Level5& l) {
         l.fetchThePole();
         ASSERT_TRUE(l.f.dragToProp("changmugan", *l.c->m_yezishu));
       },
       &Level_5::UI_contentleiyutian::m_t5, true},
      {"a tap on the coconut", "leiyutian_-1", -1, [](Level5& l) { l.f.tap(*l.c->m_yezi1); },
       &Level_5::UI_contentleiyutian::m_t5, true},
      // Never in the player's reach; its ending opens the win panel all the same.
      {"the third coconut", "leiyutian_1", 1, [](Level5& l) { l.script().onClicked_m_yezi3(); },
       &Level_5::UI_contentleiyutian::m_t1, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.why);
    Level5 l;
    // The states are copied before the ending is played, so the checks below measure only what the
    // ending changed. The log mark also leaves out the two analytics lines of the level's start.
    const auto levelsBefore = l.f.dict("LevelsState");
    const int staminaBefore = l.f.stamina();
    const auto linesBefore = l.f.app().log().lines().size();
    k.play(l);
    EXPECT_EQ(l.f.game().currentAchievementIndex, k.index);
    EXPECT_TRUE(((*l.c).*(k.transition))->playing());
    l.f.seconds(kUnlock);
    EXPECT_EQ(l.f.locked(), k.locked);
    EXPECT_TRUE(l.raining()) << "the storm goes on while the ending plays";
    // Only the rest of the time is waited, 2.1 seconds, so the checks fall 2.7 seconds after the
    // trigger.
    l.f.seconds(kEnding - kUnlock);
    EXPECT_FALSE(l.raining()) << "the storm is over where the ending lands";
    EXPECT_EQ(l.f.dict("AchievementsState").value(k.key, 0), 1);
    // The mark tells the two kinds apart: 1 for a new good ending, -1 for a new failure.
    EXPECT_EQ(l.f.dict("AchievementsIsNew").value(k.key, 0), k.index > 0 ? 1 : -1);
    EXPECT_TRUE(l.logSince(linesBefore, "analytics").empty()) << "level 5 reports no ending events";
    l.f.seconds(kPanel);
    if (k.index > 0) {
      // One key is changed in the copy and the whole dictionary compared, so an ending that opened
      // some other level as well would fail.
      auto levels = levelsBefore;
      levels["Level_pangxie"] = 1;
      EXPECT_EQ(l.f.dict("LevelsState"), levels) << "level 6 opens";
      auto win = l.f.onRoot<UIVeltrum::UI_UIWin>("m_UI_UIWin");
      ASSERT_TRUE(win);
      EXPECT_EQ(win->m_imgWinContent->url(), "ui://fiachv01e05w");
      EXPECT_EQ(l.f.stamina(), staminaBefore + 5);
    } else {
      EXPECT_EQ(l.f.dict("LevelsState"), levelsBefore);
      auto lose = l.f.topmost<UIVeltrum::UI_UILose>();
      ASSERT_TRUE(lose);
      EXPECT_EQ(lose->m_imgLoseContent->url(), "ui://fiachv01e05a");
      EXPECT_EQ(l.f.stamina(), staminaBefore);
    }
  }
}

TEST(levelleiyutian, anItemThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level5&)> reach;  // plays until the item lies in view
  };
  const std::vector<Case> cases = {
      {"shoulijian",
       [](Level5& l) {
         l.f.panLeft();
         l.f.tap(*l.c->m_xingli);
         l.f.seconds(kStory);
         return gui::Ref<gui::Component>(l.c->m_shoulijian);
       }},
      {"changmugan",
       [](Level5& l) {
         l.f.panRight();
         return gui::Ref<gui::Component>(l.c->m_changmugan);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level5 l;
    const auto found = k.reach(l);
    ASSERT_TRUE(found && found->parent());
    // Place and scale must be read before the pick-up, while the item still lies in the scene as
    // it was found.
    const auto at = found->position();
    const auto scale = found->scaleX();
    l.f.pickUp(found);
    ASSERT_TRUE(l.f.throwAway(k.item));
    EXPECT_TRUE(l.f.entryNames().empty());
    const auto c = l.c;
    // The member is read again instead of reusing `found`, since the item laid back may be another
    // object than the one picked up.
    const gui::Ref<gui::Component> laid =
        std::string(k.item) == "shoulijian" ? gui::Ref<gui::Component>(c->m_shoulijian) : c->m_changmugan;
    ASSERT_TRUE(laid && !laid->isDisposed()) << "the member holds the piece laid back";
    EXPECT_NEAR(laid->position().x, at.x, 0.5);
    EXPECT_NEAR(laid->position().y, at.y, 0.5);
    EXPECT_FLOAT_EQ(laid->scaleX(), scale);
    EXPECT_TRUE(laid->visible());
    l.f.pickUp(laid);
    EXPECT_EQ(l.f.entryNames(), std::vector<std::string>{k.item}) << "and it can be picked up again";
  }
}

// Rain and thunder end with the level however it is left; a replay starts them again.
TEST(levelleiyutian, theRainStopsOnEveryWayOutOfTheLevel) {
  struct Case {
    const char* way;
    std::function<void(Level5&)> leave;
    bool rainsAgain;  // the way leads into level 5 again
  };
  // The button comes as a pointer to member, so one helper serves each button of the panel. The
  // wait of 3.8 seconds is needed because the panel does not exist until the ending has landed.
  const auto loseThen = [](Level5& l, auto button) {
    l.f.tap(*l.c->m_yezi1);
    l.f.seconds(kEnding + kPanel);
    auto lose = l.f.topmost<UIVeltrum::UI_UILose>();
    ASSERT_TRUE(lose);
    l.f.tap(*((*lose).*button));
  };
  const auto winThen = [](Level5& l, auto button) {
    l.cutTheStalk();
    ASSERT_TRUE(l.f.dragToProp("changmugan", *l.c->m_yezi1));
    l.f.seconds(kEnding + kPanel);
    auto win = l.f.onRoot<UIVeltrum::UI_UIWin>("m_UI_UIWin");
    ASSERT_TRUE(win);
    l.f.tap(*((*win).*button));
  };
  // The win panel's button names mislead: m_btnReplay goes back to the menu, and m_btnReplay1 is
  // the one that plays the level again.
  const std::vector<Case> cases = {
      {"the pause panel's menu button",
       [](Level5& l) {
         l.f.controller().onBtnPauseClicked();
         auto pause = l.f.onRoot<UIVeltrum::UI_UIPause>("m_UI_UIPause");
         ASSERT_TRUE(pause);
         l.f.tap(*pause->m_btnBack);
       },
       false},
      {"the pause panel's restart",
       [](Level5& l) {
         l.f.controller().onBtnPauseClicked();
         auto pause = l.f.onRoot<UIVeltrum::UI_UIPause>("m_UI_UIPause");
         ASSERT_TRUE(pause);
         l.f.tap(*pause->m_btnRestart);
       },
       true},
      {"the lose panel's menu button", [=](Level5& l) { loseThen(l, &UIVeltrum::UI_UILose::m_btnBack); }, false},
      {"the lose panel's replay", [=](Level5& l) { loseThen(l, &UIVeltrum::UI_UILose::m_btnReplay); }, true},
      {"the win panel's menu button", [=](Level5& l) { winThen(l, &UIVeltrum::UI_UIWin::m_btnReplay); }, false},
      {"the win panel's replay", [=](Level5& l) { winThen(l, &UIVeltrum::UI_UIWin::m_btnReplay1); }, true},
      {"the win panel's next level", [=](Level5& l) { winThen(l, &UIVeltrum::UI_UIWin::m_btnNext); }, false},
      {"the level skip",
       [](Level5& l) {
         // The tips state is set before the question panel is configured. The test then plays the
         // host's part by sending the video callback itself, and runs a frame before the loop
         // looks at the rain.
         l.f.data().setLevelTipsState("leiyutian", 2);
         l.f.controller().configQuestion();
         auto question = l.f.onRoot<UIVeltrum::UI_UIQuestion>("UI_UIQuestion");
         ASSERT_TRUE(question);
         l.f.tap(*question->m_btnTip03);
         l.f.app().host().receive("adController", "callback_video");
         l.f.frames(1);
       },
       false},
      {"another scene loaded without the level's exits", [](Level5& l) { l.f.app().scenes().load("Main"); }, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.way);
    Level5 l;
    // Without this check a level that never rained would pass the test for stopping.
    ASSERT_TRUE(l.raining());
    k.leave(l);
    l.f.frames(1);
    // This holds for the restarts too: one frame after leaving, the old rain is off and the new
    // one has not begun. On the ways through a win or lose panel the rain had already ended with
    // the ending.
    EXPECT_FALSE(l.raining()) << "the rain stops as the level is left";
    // 3.5 seconds leave time for the next scene to load, so a replay has its rain back and the
    // other ways have had time to show any that wrongly returned.
    l.f.seconds(kIntro + 1);
    EXPECT_EQ(l.raining(), k.rainsAgain) << "now in " << l.f.scene();
  }
}

}  // namespace
}  // namespace game::test
