// Level 19, the giant octopus: tentacles that take no cut before the knife, the three-second count
// the knife starts, two cuts in any order (the same tentacle twice included) that drop the
// cut-off tentacle and lift the block once their step has played, the count that ends the level
// with fewer cuts and does nothing once the level has gone or an ending plays, the view held while
// the count runs, items thrown away lying again where they were found, and the two endings'
// records, panels and events.

#include <functional>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/leveldazhangyu.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_19::UI_contentdazhangyu>;
using Tentacle = gui::Ref<Level_19::UI_chushou1> Level_19::UI_contentdazhangyu::*;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown, a released step has let go of the input
constexpr double kEnding = 3.0;  // an ending's transition has reached its hook
constexpr double kPanel = 1.1;   // the ending's panel is up
constexpr double kCount = leveldazhangyu::kCountdown;
const std::vector<std::string> kKeys = {"dazhangyu_1", "dazhangyu_-1"};
const RealLevelFixture::EndingSeen kDragged = {
    "dazhangyu_-1", -1, "ui://fiachv01e19a", "大章鱼被惹毛了，用八条腿把主角卷进海里，逼他陪着玩了一整天翻花绳。"};
const std::vector<std::string> kFailure = {"analytics level event faillevel d19g", "analytics event sbrs19"};

struct Level19 {
  RealLevelFixture f;
  Content c;

  Level19() {
    f.openLevel(19);
    f.seconds(kIntro);
    c = f.content<leveldazhangyu>();
  }
  leveldazhangyu& script() { return f.script<leveldazhangyu>(); }
  // The knife from the crate on the left into the hero's hand; the count starts as it lands.
  void giveTheKnife() {
    f.goTo(0);
    f.pickUp(c->m_n174);
    f.goTo(1);
    ASSERT_TRUE(f.dragToProp("n174", *c->m_n184));
  }
  void cut(Tentacle tentacle, double wait = kFlight) {
    f.tap(*(c.get()->*tentacle));
    f.seconds(wait);
  }
  // The knife given and two cuts made, the second's step played out.
  void cutTwice() {
    giveTheKnife();
    f.seconds(kFlight);
    cut(&Level_19::UI_contentdazhangyu::m_n180);
    cut(&Level_19::UI_contentdazhangyu::m_n187);
  }
  bool arrowsShown() { return f.levelPanel()->m_BtnLeft->visible() && f.levelPanel()->m_BtnRight->visible(); }
  std::vector<gui::Ref<gui::Transition>> steps() {
    return {c->m_t0, c->m_t1, c->m_t2, c->m_t3, c->m_t4, c->m_t5, c->m_t6, c->m_t7};
  }
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& t : steps()) {
      if (t->playing()) names.push_back(t->name());
    }
    return names;
  }
};

TEST(leveldazhangyu, theStartSendsItsEventsWithTheKnifeOnTheCrateAndNoTentacleCut) {
  Level19 l;
  EXPECT_TRUE(l.f.app().log().contains("analytics level event startlevel d19g"));
  EXPECT_TRUE(l.f.app().log().contains("analytics event jrrs19"));
  EXPECT_EQ(l.script().index, 0);
  EXPECT_FALSE(l.script().isStart);
  EXPECT_TRUE(l.script().canover);
  EXPECT_TRUE(l.c->m_n174->visible());
  EXPECT_FALSE(l.c->m_n179->visible());
  EXPECT_TRUE(l.arrowsShown());
}

// Empty-handed, the hero cannot cut: a tap on any tentacle plays nothing and does not count.
TEST(leveldazhangyu, aTentacleTappedBeforeTheKnifeDoesNothingAndDoesNotCount) {
  using C = Level_19::UI_contentdazhangyu;
  for (const Tentacle tentacle : {&C::m_n180, &C::m_n186, &C::m_n187, &C::m_n188}) {
    Level19 l;
    SCOPED_TRACE((l.c.get()->*tentacle)->name());
    l.f.tap(*(l.c.get()->*tentacle));
    EXPECT_TRUE(l.playing().empty());
    EXPECT_FALSE(l.f.locked());
    EXPECT_EQ(l.script().index, 0);
    l.f.seconds(kCount + kFlight);
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0) << "no count runs before the knife";
  }
}

// The knife is used up and starts the count; the fight holds the view until it is decided.
TEST(leveldazhangyu, theKnifeStartsTheCountAndHoldsTheView) {
  Level19 l;
  l.giveTheKnife();
  EXPECT_TRUE(l.script().isStart);
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t0"});
  EXPECT_FALSE(l.f.levelPanel()->m_BtnLeft->visible());
  EXPECT_FALSE(l.f.levelPanel()->m_BtnRight->visible());
  l.f.seconds(kFlight);
  EXPECT_EQ(l.f.entriesNamed("n174"), 0);
  EXPECT_FALSE(l.f.locked());
}

// Two cuts within the count, on any tentacles and the same one twice: each plays its own cut; the
// second drops the cut-off tentacle, locked until its step has played, and the count does nothing.
TEST(leveldazhangyu, twoCutsInTimeDropTheTentacleAndStopTheCount) {
  using C = Level_19::UI_contentdazhangyu;
  struct Case {
    const char* way;
    Tentacle first, second;
    std::vector<std::string> firstStep, secondStep;
  };
  const std::vector<Case> cases = {
      {"n180 then n186", &C::m_n180, &C::m_n186, {"t4"}, {"t2", "t5"}},
      {"n187 then n188", &C::m_n187, &C::m_n188, {"t7"}, {"t2", "t6"}},
      {"n188 twice", &C::m_n188, &C::m_n188, {"t6"}, {"t2", "t6"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.way);
    Level19 l;
    l.giveTheKnife();
    l.f.seconds(kFlight);
    l.f.tap(*(l.c.get()->*k.first));
    EXPECT_EQ(l.script().index, 1);
    EXPECT_EQ(l.playing(), k.firstStep);
    EXPECT_FALSE(l.c->m_n179->visible());
    l.f.seconds(kFlight);
    l.f.tap(*(l.c.get()->*k.second));
    EXPECT_EQ(l.script().index, 2);
    EXPECT_FALSE(l.script().canover);
    EXPECT_TRUE(l.c->m_n179->visible());
    EXPECT_EQ(l.playing(), k.secondStep);
    EXPECT_TRUE(l.f.locked());
    EXPECT_TRUE(l.arrowsShown()) << "the fight is decided: the view is free again";
    l.f.seconds(l.c->m_t2->totalDuration() + 0.05);
    EXPECT_FALSE(l.f.locked()) << "the block goes once the cut has played";
    l.f.seconds(kCount);
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0) << "the count comes due and does nothing";
    EXPECT_FALSE(l.c->m_t1->playing());
    l.f.pickUp(l.c->m_n179);
    EXPECT_EQ(l.f.entriesNamed("n179"), 1);
  }
}

// The cut's step is played locked and lifts the block itself once it has played, not leaning on
// the half second of the tentacle's own step: called on its own, the level is still let go.
TEST(leveldazhangyu, theSecondCutsStepLetsGoOfTheBlockOnceItHasPlayed) {
  Level19 l;
  l.giveTheKnife();
  l.f.seconds(kFlight);
  l.script().index = 2;
  l.script().win();
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t2"});
  EXPECT_TRUE(l.f.locked());
  l.f.seconds(l.c->m_t2->totalDuration() - 0.1);
  EXPECT_TRUE(l.f.locked()) << "locked while it plays";
  l.f.seconds(0.2);
  EXPECT_FALSE(l.f.locked());
  l.f.pickUp(l.c->m_n179);
  EXPECT_EQ(l.f.entriesNamed("n179"), 1);
}

// A third cut is a cut like the others, but drops nothing more.
TEST(leveldazhangyu, aCutPastTheSecondCountsAndDropsNothingMore) {
  Level19 l;
  l.cutTwice();
  l.f.seconds(kFlight);
  l.cut(&Level_19::UI_contentdazhangyu::m_n186, 0);
  EXPECT_EQ(l.script().index, 3);
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t5"});
  l.f.seconds(kFlight);
  EXPECT_FALSE(l.f.locked());
}

// With fewer than two cuts when the count is out, the octopus takes the hero: not a frame before.
TEST(leveldazhangyu, theCountEndsTheLevelWithFewerThanTwoCuts) {
  for (const int cuts : {0, 1}) {
    SCOPED_TRACE(cuts);
    Level19 l;
    l.f.expectEndingPlays(
        [&] {
          l.giveTheKnife();
          double spent = 0;
          if (cuts == 1) {
            l.f.seconds(kFlight);
            l.cut(&Level_19::UI_contentdazhangyu::m_n186, 0);
            spent = kFlight;
          }
          l.f.seconds(kCount - spent - 0.1);
          EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
          EXPECT_FALSE(l.c->m_t1->playing());
          l.f.seconds(0.2);
          EXPECT_EQ(l.playing(), std::vector<std::string>{"t1"});
        },
        kDragged, kFailure, kKeys, "Level_wangyuanjing", kEnding + kPanel);
  }
}

// A poke at the head ends the level at once, knife or not.
TEST(leveldazhangyu, thePokedHeadTakesTheHeroIntoTheSea) {
  for (const bool knife : {false, true}) {
    SCOPED_TRACE(knife ? "during the count" : "before the knife");
    Level19 l;
    if (knife) {
      l.giveTheKnife();
      l.f.seconds(kFlight);
    }
    const auto linesBefore = l.f.app().log().lines().size();
    l.f.expectEndingPlays(
        [&] {
          l.f.tap(*l.c->m_n197);
          EXPECT_EQ(l.playing(), std::vector<std::string>{"t1"});
        },
        kDragged, kFailure, kKeys, "Level_wangyuanjing", kEnding + kPanel);
    // The count of a poked level comes due during the ending, or behind its panel: nothing is
    // played or sent again.
    l.f.seconds(kCount);
    EXPECT_EQ(l.f.analyticsSince(linesBefore), kFailure);
  }
}

// The cut-off tentacle handed to the hero: the octopus flees, the good ending.
TEST(leveldazhangyu, theCutOffTentacleForTheHeroIsTheGoodEnding) {
  Level19 l;
  l.cutTwice();
  l.f.pickUp(l.c->m_n179);
  l.f.expectEndingPlays(
      [&] {
        ASSERT_TRUE(l.f.dragToProp("n179", *l.c->m_n184));
        EXPECT_EQ(l.playing(), std::vector<std::string>{"t3"});
      },
      {"dazhangyu_1", 1, "ui://fiachv01e19w", "大章鱼丢下两根触手逃走了，主角把它们烤成章鱼烧，香得海鸥都来排队。"},
      {"analytics level event sucesslevel d19g", "analytics event tgrs19"}, kKeys, "Level_wangyuanjing",
      kEnding + kPanel);
}

// A cut just before the count is out: the count's ending starts while the cut's half second still
// runs, and that half second lets the block go. The level takes nothing more: no cut counts, no
// second ending starts, only the first is recorded.
TEST(leveldazhangyu, anEndingThatStartedKeepsTheLevelAsItIs) {
  Level19 l;
  l.giveTheKnife();
  l.f.seconds(kCount - 0.3);
  l.cut(&Level_19::UI_contentdazhangyu::m_n180, 0);
  l.f.seconds(0.35);
  ASSERT_TRUE(l.c->m_t1->playing()) << "the count is out";
  const auto linesBefore = l.f.app().log().lines().size();
  l.f.seconds(0.3);
  l.cut(&Level_19::UI_contentdazhangyu::m_n186, 0);
  l.f.tap(*l.c->m_n197);
  EXPECT_EQ(l.script().index, 1);
  EXPECT_FALSE(l.c->m_n179->visible());
  EXPECT_TRUE(l.f.analyticsSince(linesBefore).empty());
  l.f.seconds(kEnding + kPanel);
  EXPECT_EQ(l.f.dict("AchievementsState").value("dazhangyu_-1", 0), 1);
  EXPECT_EQ(l.f.dict("AchievementsState").value("dazhangyu_1", 0), 0);
}

// Left, replayed or with its scene changed before the count is out, the level sees no ending:
// neither the old level (gone, or disposed while its scene lingers behind the loading panel) nor
// the one that comes after.
TEST(leveldazhangyu, theCountDoesNothingOnceTheLevelHasGone) {
  struct Case {
    const char* way;
    std::function<void(Level19&)> leave;
    bool sameLevelAgain;
  };
  const auto pauseThen = [](Level19& l, auto button) {
    l.f.controller().onBtnPauseClicked();
    auto pause = l.f.onRoot<UIVeltrum::UI_UIPause>("m_UI_UIPause");
    ASSERT_TRUE(pause);
    l.f.tap(*((*pause).*button));
  };
  const std::vector<Case> cases = {
      {"the pause panel's menu button", [=](Level19& l) { pauseThen(l, &UIVeltrum::UI_UIPause::m_btnBack); }, false},
      {"the pause panel's restart", [=](Level19& l) { pauseThen(l, &UIVeltrum::UI_UIPause::m_btnRestart); }, true},
      {"another scene loaded without the level's exits", [](Level19& l) { l.f.app().scenes().load("Main"); }, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.way);
    Level19 l;
    l.giveTheKnife();
    // Left just before the count is out: it comes due while the old scene lingers behind the
    // loading panel (half a second for the menu, two for a level), its level disposed.
    l.f.seconds(kCount - 0.3);
    const gui::Ref<gui::Transition> taken = l.c->m_t1;
    k.leave(l);
    l.f.seconds(0.4);
    EXPECT_FALSE(taken->playing()) << "nothing happens on a level that has gone";
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    l.f.seconds(kIntro + kCount);
    EXPECT_EQ(l.f.dict("AchievementsState").value("dazhangyu_-1", 0), 0);
    if (!k.sameLevelAgain) continue;
    ASSERT_EQ(l.f.scene(), "Level_dazhangyu");
    const auto again = l.f.content<leveldazhangyu>();
    EXPECT_FALSE(again->m_t1->playing());
    EXPECT_FALSE(l.f.locked());
    EXPECT_FALSE(l.f.script<leveldazhangyu>().isStart) << "replayed from the start";
    EXPECT_TRUE(again->m_n174->visible());
  }
}

// Thrown into the trash, the knife and the cut-off tentacle lie again where they were found, and
// still do what they did.
TEST(leveldazhangyu, itemsThrownAwayLieAgainWhereTheyWereFound) {
  struct Case {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level19&)> reach;
  };
  const std::vector<Case> cases = {
      {"n174",
       [](Level19& l) {
         l.f.goTo(0);
         return gui::Ref<gui::Component>(l.c->m_n174);
       }},
      {"n179",
       [](Level19& l) {
         l.cutTwice();
         return gui::Ref<gui::Component>(l.c->m_n179);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level19 l;
    l.f.expectLaidBack(k.item, k.reach(l), "without it the good ending could not be reached");
    l.f.goTo(1);
    ASSERT_TRUE(l.f.dragToProp(k.item, *l.c->m_n184));
    EXPECT_FALSE(l.playing().empty()) << "the hero takes it as before";
  }
}

// The count's time left is part of where the story stands: the same scene a few frames later
// plays on differently. Once the cuts have decided it, the time left is no longer told.
TEST(leveldazhangyu, theStoryTellsTheCountsTimeLeftWhileItDecidesAnything) {
  Level19 l;
  l.giveTheKnife();
  l.f.seconds(kFlight);
  const std::string early = l.script().storyState();
  l.f.seconds(0.1);
  EXPECT_NE(l.script().storyState(), early);
  l.cut(&Level_19::UI_contentdazhangyu::m_n180);
  l.cut(&Level_19::UI_contentdazhangyu::m_n186);
  const std::string decided = l.script().storyState();
  l.f.seconds(0.5);
  EXPECT_EQ(l.script().storyState(), decided);
}

}  // namespace
}  // namespace game::test
