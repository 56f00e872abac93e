// Level 18, the home-made bomb: the dog's round that runs from the start and is tested at its
// hook "over" each time, the explosives that wait in the box for the next hook, the blast that
// stops the round and pans to the boat 3 s later (never on a level that has gone, never under
// an ending), the hero caught while the dog patrols and safe after the blast, the butterfly's
// single answer, the props' taps, items laid back after the trash, and both endings' records,
// panels and events.

#include <functional>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/leveltuzhizhadan.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_18::UI_contenttuzhizhadan>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
constexpr double kRound = 4.0;   // the dog's round, from the box and back
constexpr double kStory = 3.0;   // the longest story step has played out
constexpr double kEnding = 2.4;  // an ending's transition has reached its hook
constexpr double kPanel = 1.1;   // the ending's panel is up
constexpr int kLeft = 0, kMiddle = 1, kRight = 2;

struct Level18 {
  RealLevelFixture f;
  Content c;

  Level18() {
    f.openLevel(18);
    f.seconds(kIntro);
    c = f.content<leveltuzhizhadan>();
  }
  leveltuzhizhadan& script() { return f.script<leveltuzhizhadan>(); }
  int shown() { return script().m_UI_LevelCurrent->m_sceneChange->selectedIndex(); }
  gui::Ref<gui::Object> dog() { return c->getChild("dog"); }

  // Runs frames until the dog's round starts again, just after its hook "over" has passed: the
  // dog turns back towards the dock at the start of every round.
  void untilTheRoundStarts() {
    const auto d = dog();
    ASSERT_TRUE(d);
    bool turnedHome = false;
    for (int frame = 0; frame < 3 * 60 * static_cast<int>(kRound); ++frame) {
      const bool facingDock = d->scaleX() > 0;
      if (turnedHome && facingDock) return;
      turnedHome = turnedHome || !facingDock;
      f.frames(1);
    }
    FAIL() << "the dog's round never came round";
  }
  void takeTheExplosives() {
    f.goTo(kRight);
    f.tap(*c->m_n157);
    f.seconds(0.4);
    f.pickUp(c->m_n167);
  }
  void takeTheKey() {
    f.goTo(kRight);
    f.tap(*c->m_n162);
    f.seconds(kStory);
    f.pickUp(c->m_n173);
  }
  void bombTheBox() {
    f.goTo(kMiddle);
    ASSERT_TRUE(f.dragToProp("n167", *c->m_n179));
  }
  // The explosives in the box and gone off under the dog at its next hook.
  void blowUpTheDog() {
    takeTheExplosives();
    bombTheBox();
    f.seconds(kRound + 0.2);
  }
  std::vector<gui::Ref<gui::Transition>> steps() { return {c->m_t1, c->m_t2, c->m_t7, c->m_t8}; }
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& t : steps()) {
      if (t->playing()) names.push_back(t->name());
    }
    return names;
  }
};

TEST(leveltuzhizhadan, theStartSendsItsEventsWithTheDogOnItsRound) {
  Level18 l;
  EXPECT_TRUE(l.f.app().log().contains("analytics level event startlevel d18g"));
  EXPECT_TRUE(l.f.app().log().contains("analytics event jrrs18"));
  EXPECT_FALSE(l.script().isDogDie);
  EXPECT_FALSE(l.script().isBoneReady);
  EXPECT_TRUE(l.script().isFirstClick);
  EXPECT_EQ(l.script().mStoryState, TuzhizhadanStory::init);
  EXPECT_TRUE(l.c->m_t0->playing()) << "the package plays the round from the start";
  EXPECT_FALSE(l.c->m_n167->visible());
  EXPECT_FALSE(l.c->m_n173->visible());
  EXPECT_TRUE(l.playing().empty());
  // Round after round: the script never starts it, and it never ends by itself.
  l.f.seconds(3 * kRound);
  EXPECT_TRUE(l.c->m_t0->playing());
  EXPECT_FALSE(l.script().isDogDie);
}

// The props that only show or hide something: the barrel's lid comes off and goes back, the
// tool bag shows the explosives (and again, harmlessly), and the butterfly answers its first
// tap only. None of them touches the dog's story.
TEST(leveltuzhizhadan, thePropsTapsShowAndHideWhatTheyHold) {
  Level18 l;
  l.f.tap(*l.c->m_n163);
  EXPECT_FALSE(l.c->m_n163->m_n164->visible()) << "the lid is off";
  l.f.tap(*l.c->m_n163);
  EXPECT_TRUE(l.c->m_n163->m_n164->visible()) << "and back on";
  EXPECT_FALSE(l.f.locked());

  l.f.goTo(kRight);
  for (int tap = 1; tap <= 2; ++tap) {
    SCOPED_TRACE(tap);
    l.f.tap(*l.c->m_n157);
    EXPECT_TRUE(l.c->m_n167->visible());
    EXPECT_TRUE(l.playing().empty());
    EXPECT_FALSE(l.f.locked());
  }

  l.f.tap(*l.c->m_n162);
  EXPECT_TRUE(l.c->m_n173->visible());
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t8"});
  EXPECT_FALSE(l.script().isFirstClick);
  EXPECT_TRUE(l.f.locked()) << "played as a story step";
  l.f.seconds(kStory);
  EXPECT_FALSE(l.f.locked());
  l.f.tap(*l.c->m_n162);
  EXPECT_TRUE(l.playing().empty()) << "the butterfly has flown";
  EXPECT_FALSE(l.f.locked());
  EXPECT_FALSE(l.script().isBoneReady);
  EXPECT_FALSE(l.script().isDogDie);
  EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
}

// Put in the box at any moment of the dog's round, the explosives are used up at once and go
// off at the round's next hook: not before, and the round stops there.
TEST(leveltuzhizhadan, theExplosivesInTheBoxGoOffAtTheNextHook) {
  struct Case {
    const char* when;
    double intoTheRound;  // seconds after the round started again
  };
  const std::vector<Case> cases = {{"early in the round", 0.3}, {"half way", 1.8}, {"just before the hook", 3.2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.when);
    Level18 l;
    l.takeTheExplosives();
    l.f.goTo(kMiddle);
    l.untilTheRoundStarts();
    l.f.seconds(k.intoTheRound);
    ASSERT_TRUE(l.f.dragToProp("n167", *l.c->m_n179));
    EXPECT_TRUE(l.script().isBoneReady);
    EXPECT_TRUE(l.f.locked()) << "half a second's block, as a story step";
    l.f.seconds(kFlight);
    EXPECT_EQ(l.f.entriesNamed("n167"), 0) << "the explosives are used up";
    EXPECT_FALSE(l.f.locked());
    EXPECT_TRUE(l.playing().empty()) << "nothing goes off before the hook";
    EXPECT_TRUE(l.c->m_t0->playing());
    EXPECT_FALSE(l.script().isDogDie);

    // The drag itself takes a few frames: the hook is at most a round away from the drop.
    for (int frame = 0; frame < 60 * static_cast<int>(kRound) && !l.c->m_t7->playing(); ++frame) l.f.frames(1);
    ASSERT_TRUE(l.c->m_t7->playing()) << "the blast at the hook";
    EXPECT_FALSE(l.c->m_t0->playing()) << "the round stops for good";
    EXPECT_TRUE(l.script().isDogDie);
    EXPECT_EQ(l.shown(), kMiddle);
    l.f.seconds(kStory + kRound);
    EXPECT_FALSE(l.c->m_t0->playing()) << "and does not start again by itself";
    EXPECT_FALSE(l.f.locked());
  }
}

// Three seconds after the blast the view pans to the boat; after it the hero may step out.
TEST(leveltuzhizhadan, theBlastPansToTheBoatAndFreesTheHero) {
  Level18 l;
  l.takeTheExplosives();
  l.bombTheBox();
  for (int frame = 0; frame < 60 * static_cast<int>(kRound + 1) && !l.c->m_t7->playing(); ++frame) l.f.frames(1);
  ASSERT_TRUE(l.script().isDogDie);
  l.f.seconds(leveltuzhizhadan::kPanDelay - 0.1);
  EXPECT_EQ(l.shown(), kMiddle);
  l.f.seconds(0.2);
  EXPECT_EQ(l.shown(), kLeft);
  EXPECT_EQ(static_cast<int>(l.f.controller().mSceneType()), kLeft);
  l.f.seconds(kStory);
  l.f.goTo(kMiddle);
  l.f.tap(*l.c->m_n168);
  l.f.seconds(kEnding);
  EXPECT_TRUE(l.playing().empty()) << "the dog is out of the way";
  EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  EXPECT_EQ(l.script().mStoryState, TuzhizhadanStory::init);
  EXPECT_FALSE(l.f.locked());
}

// The caught ending stops the dog's round where it was: it does not come back at the hero.
TEST(leveltuzhizhadan, theHeroCaughtStopsTheRound) {
  Level18 l;
  l.f.tap(*l.c->m_n168);
  EXPECT_EQ(l.script().mStoryState, TuzhizhadanStory::gameover);
  EXPECT_FALSE(l.c->m_t0->playing());
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t1"});
  l.f.seconds(kRound);
  EXPECT_FALSE(l.c->m_t0->playing());
}

// Left, replayed or with its scene changed before the pan, the level sees no pan: neither the
// old level (gone, or disposed while its scene lingers behind the loading panel) nor the one
// that comes after, whose dog is on its round from the start again.
TEST(leveltuzhizhadan, thePanDoesNothingOnceTheLevelHasGone) {
  struct Case {
    const char* way;
    std::function<void(Level18&)> leave;
    bool sameLevelAgain;
  };
  const auto pauseThen = [](Level18& l, auto button) {
    l.f.controller().onBtnPauseClicked();
    auto pause = l.f.onRoot<UIVeltrum::UI_UIPause>("m_UI_UIPause");
    ASSERT_TRUE(pause);
    l.f.tap(*((*pause).*button));
  };
  const std::vector<Case> cases = {
      {"the pause panel's menu button", [=](Level18& l) { pauseThen(l, &UIVeltrum::UI_UIPause::m_btnBack); }, false},
      {"the pause panel's restart", [=](Level18& l) { pauseThen(l, &UIVeltrum::UI_UIPause::m_btnRestart); }, true},
      {"another scene loaded without the level's exits", [](Level18& l) { l.f.app().scenes().load("Main"); }, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.way);
    Level18 l;
    l.takeTheExplosives();
    l.bombTheBox();
    for (int frame = 0; frame < 60 * static_cast<int>(kRound + 1) && !l.c->m_t7->playing(); ++frame) l.f.frames(1);
    ASSERT_TRUE(l.script().isDogDie);
    const gui::Ref<gui::Transition> round = l.c->m_t0;
    l.f.seconds(leveltuzhizhadan::kPanDelay - 0.3);
    k.leave(l);
    l.f.seconds(0.4);
    EXPECT_FALSE(round->playing()) << "nothing of the old level runs on";
    if (l.f.app().scenes().find<LevelController>()) {
      EXPECT_EQ(static_cast<int>(l.f.controller().mSceneType()), kMiddle) << "no pan";
    }
    l.f.seconds(kIntro + leveltuzhizhadan::kPanDelay);
    if (!k.sameLevelAgain) continue;
    ASSERT_EQ(l.f.scene(), "Level_tuzhizhadan");
    const auto again = l.f.content<leveltuzhizhadan>();
    EXPECT_TRUE(again->m_t0->playing()) << "the dog is on its round again";
    EXPECT_FALSE(l.f.script<leveltuzhizhadan>().isBoneReady) << "replayed from the start";
    EXPECT_FALSE(l.f.script<leveltuzhizhadan>().isDogDie);
    EXPECT_EQ(static_cast<int>(l.f.controller().mSceneType()), kMiddle);
    EXPECT_FALSE(l.f.locked());
  }
}

// Left with the explosives waiting in the box, the level's round ends with it: no blast and no
// pan comes from the old level, and a replayed level starts with its dog walking and its box
// empty.
TEST(leveltuzhizhadan, theRoundEndsWithTheLevelItsExplosivesUnfired) {
  struct Case {
    const char* way;
    bool restart;  // else the pause panel's menu button
  };
  for (const Case& k : std::vector<Case>{{"the pause panel's menu button", false}, {"the pause panel's restart", true}}) {
    SCOPED_TRACE(k.way);
    Level18 l;
    l.takeTheExplosives();
    l.f.goTo(kMiddle);
    l.untilTheRoundStarts();
    ASSERT_TRUE(l.f.dragToProp("n167", *l.c->m_n179));
    l.f.seconds(kFlight);
    ASSERT_TRUE(l.script().isBoneReady);
    const gui::Ref<gui::Transition> round = l.c->m_t0;
    const gui::Ref<gui::Transition> blast = l.c->m_t7;
    l.f.controller().onBtnPauseClicked();
    auto pause = l.f.onRoot<UIVeltrum::UI_UIPause>("m_UI_UIPause");
    ASSERT_TRUE(pause);
    l.f.tap(k.restart ? *pause->m_btnRestart : *pause->m_btnBack);
    l.f.seconds(kRound);
    EXPECT_FALSE(round->playing()) << "the old level's round has ended";
    EXPECT_FALSE(blast->playing()) << "its explosives never go off";
    l.f.seconds(kIntro + leveltuzhizhadan::kPanDelay);
    if (!k.restart) continue;
    ASSERT_EQ(l.f.scene(), "Level_tuzhizhadan");
    const auto again = l.f.content<leveltuzhizhadan>();
    EXPECT_TRUE(again->m_t0->playing());
    EXPECT_FALSE(again->m_t7->playing());
    EXPECT_TRUE(again->m_n179->visible()) << "the box stands";
    EXPECT_FALSE(again->m_n179->m_n2->visible()) << "and holds no explosives";
    EXPECT_FALSE(l.f.script<leveltuzhizhadan>().isBoneReady);
    EXPECT_EQ(static_cast<int>(l.f.controller().mSceneType()), kMiddle);
  }
}

// The key in the boat before the dog's next round: the blast still goes off at the hook, behind
// the ending, but keeps the ending's lock and does not pan away from it.
TEST(leveltuzhizhadan, aBlastUnderTheEndingKeepsItsLockAndItsView) {
  Level18 l;
  l.takeTheKey();
  l.takeTheExplosives();
  l.f.goTo(kMiddle);
  l.untilTheRoundStarts();
  ASSERT_TRUE(l.f.dragToProp("n167", *l.c->m_n179));
  l.f.seconds(kFlight);
  l.f.goTo(kLeft);
  ASSERT_TRUE(l.f.dragToProp("n173", *l.c->m_n165));
  EXPECT_EQ(l.f.game().currentAchievementIndex, 1);
  for (int frame = 0; frame < 60 * static_cast<int>(kRound) && !l.c->m_t7->playing(); ++frame) l.f.frames(1);
  ASSERT_TRUE(l.c->m_t7->playing()) << "the blast still goes off";
  l.f.seconds(leveltuzhizhadan::kPanDelay + 0.5);
  EXPECT_TRUE(l.f.locked()) << "the ending keeps the level locked";
  EXPECT_EQ(l.shown(), kLeft);
  EXPECT_EQ(l.f.dict("AchievementsState").value("tuzhizhadan_1", 0), 1);
  EXPECT_EQ(l.f.dict("AchievementsState").value("tuzhizhadan_-1", 0), 0);
}

// A drop no rule names flies back and changes nothing.
TEST(leveltuzhizhadan, aDropNoRuleNamesFliesBack) {
  struct Case {
    const char* item;
    bool onBoat;  // else on the box
  };
  for (const Case& k : std::vector<Case>{{"n167", true}, {"n173", false}}) {
    SCOPED_TRACE(std::string(k.item) + (k.onBoat ? " on the boat" : " on the box"));
    Level18 l;
    l.takeTheKey();
    l.takeTheExplosives();
    l.f.goTo(k.onBoat ? kLeft : kMiddle);
    const gui::Object& prop = k.onBoat ? static_cast<const gui::Object&>(*l.c->m_n165) : *l.c->m_n179;
    ASSERT_TRUE(l.f.dragToProp(k.item, prop));
    l.f.seconds(kFlight);
    EXPECT_EQ(l.f.entriesNamed(k.item), 1);
    EXPECT_FALSE(l.script().isBoneReady);
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    EXPECT_FALSE(l.f.locked());
  }
}

// Thrown away, an item the story needs lies again where it was found, and can be picked up.
TEST(leveltuzhizhadan, anItemThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level18&)> reach;
  };
  const std::vector<Case> cases = {
      {"n167",
       [](Level18& l) {
         l.f.goTo(kRight);
         l.f.tap(*l.c->m_n157);
         return gui::Ref<gui::Component>(l.c->m_n167);
       }},
      {"n173",
       [](Level18& l) {
         l.f.goTo(kRight);
         l.f.tap(*l.c->m_n162);
         l.f.seconds(kStory);
         return gui::Ref<gui::Component>(l.c->m_n173);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level18 l;
    const auto found = k.reach(l);
    l.f.expectLaidBack(k.item, found, "without it the good ending could not be reached");
  }
}

TEST(leveltuzhizhadan, eachEndingIsRecordedAndShownWithItsPictureAndEvents) {
  struct Case {
    const char* way;
    const char* key;
    int index;
    std::function<void(Level18&)> play;
    const char* picture;
    const char* text;
    std::vector<std::string> events;  // in the order sent
  };
  const auto keyInTheBoat = [](Level18& l) {
    l.takeTheKey();
    l.f.goTo(kLeft);
    ASSERT_TRUE(l.f.dragToProp("n173", *l.c->m_n165));
  };
  const char* win = "钥匙一拧，快艇突突突冲向大海，看门狗只能在岸边干瞪眼。";
  const std::vector<std::string> winEvents = {"analytics event tgrs18", "analytics level event sucesslevel d18g"};
  const std::vector<Case> cases = {
      {"the key in the boat", "tuzhizhadan_1", 1, keyInTheBoat, "ui://fiachv01e18w", win, winEvents},
      {"the key in the boat after the blast", "tuzhizhadan_1", 1,
       [=](Level18& l) {
         l.blowUpTheDog();
         keyInTheBoat(l);
       },
       "ui://fiachv01e18w", win, winEvents},
      {"the hero steps out", "tuzhizhadan_-1", -1, [](Level18& l) { l.f.tap(*l.c->m_n168); }, "ui://fiachv01e18a",
       "看门狗还在巡逻你就冲了出去，它一口叼住你的裤腿，把你拖回窝里当了新玩具。",
       {"analytics event sbrs18", "analytics level event faillevel d18g"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.way);
    Level18 l;
    l.f.expectEndingPlays([&] { k.play(l); }, {k.key, k.index, k.picture, k.text}, k.events,
                          {"tuzhizhadan_1", "tuzhizhadan_-1"}, "Level_dazhangyu", kEnding + kPanel);
  }
}

TEST(leveltuzhizhadan, theStoryTheExplorerSeesNamesTheFlags) {
  Level18 l;
  EXPECT_EQ(l.script().storyState(), "0 bone 0 dog 0 butterfly 1");
  l.takeTheExplosives();
  l.bombTheBox();
  EXPECT_EQ(l.script().storyState(), "0 bone 1 dog 0 butterfly 1");
  l.f.seconds(kRound + 0.2);
  EXPECT_EQ(l.script().storyState(), "0 bone 1 dog 1 butterfly 1");
}

}  // namespace
}  // namespace game::test
