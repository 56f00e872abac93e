// Level 3, the fire and the fish: the box that gives its matches on the third knock and never
// again, the woodpile lit, the dead fish grilled on the fire, the man fed (the good ending) or
// knocked out by the raw fish (a failure played released, so the level takes input again while
// he keels over), the records of both endings, drops the story has no use for, and items thrown
// into the trash lying again where they were found.

#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelshenghuo.h"
#include "ui/UIVeltrum.h"

namespace game::test {
namespace {

constexpr double kPan = 0.6;     // a pan's tween is over
constexpr double kFlight = 0.6;  // an item has landed in the backpack
constexpr double kStory = 1.8;   // a story step has shown what it reveals
constexpr double kBoxOpen = 3;   // the box's opening has played to its end

// Level 3 opened past its intro panel, with the story's steps as the player takes them. Every
// step starts on the view the story left the player on and says where it ends.
struct Level3 {
  RealLevelFixture f;
  gui::Ref<Level_3::UI_contentshenghuo> c;

  Level3() {
    f.openLevel(3);
    f.seconds(2.5);
    c = f.content<levelshenghuo>();
  }
  levelshenghuo& script() { return f.script<levelshenghuo>(); }
  bool blocked() { return f.controller().m_block().lock()->visible(); }
  gui::Ref<gui::Transition> boxShake() { return c->m_woodbox->getTransition("t1"); }

  void panLeft() {
    f.tap(*f.levelPanel()->m_BtnLeft);
    f.seconds(kPan);
  }
  void panRight() {
    f.tap(*f.levelPanel()->m_BtnRight);
    f.seconds(kPan);
  }
  void pick(const gui::Ref<gui::Component>& item) {
    ASSERT_TRUE(item && !item->isDisposed() && item->visible()) << "nothing to pick up";
    f.tap(*item);
    f.seconds(kFlight);
  }
  void give(const std::string& item, const gui::Object& prop, double wait = kStory) {
    ASSERT_TRUE(f.dragToProp(item, prop));
    f.seconds(wait);
  }
  void knock() {
    f.tap(*c->m_woodbox);
    f.seconds(0.6);
  }
  // Middle view -> middle view, the matches in the backpack.
  void fetchTheMatches() {
    panLeft();
    for (int i = 0; i < 3; ++i) knock();
    f.seconds(kBoxOpen);
    pick(c->m_huochai);
    panRight();
  }
  // Middle view -> middle view, the dead fish in the backpack.
  void fetchTheDeadFish() {
    panRight();
    pick(c->m_siyu);
    panLeft();
  }
  // Middle view: the fire lit, the fish grilled on it, the grilled fish in the backpack.
  void grillTheFish() {
    fetchTheMatches();
    give("huochai", *c->m_chaidui);
    fetchTheDeadFish();
    give("siyu", *c->m_fireeffect, 2.5);
    pick(c->m_kaoyu);
  }
  void throwAway(const std::string& item) {
    ASSERT_TRUE(f.throwAway(item));
    ASSERT_TRUE(f.entryNames().empty()) << item << " thrown away";
  }
};

TEST(levelshenghuo, theBoxRattlesTwiceAndOpensOnTheThirdKnock) {
  Level3 l;
  l.panLeft();
  struct Knock {
    int times;
    bool shakes;  // the box's own rattle
    bool opens;   // m_t1, the box opening
  };
  for (const Knock k : {Knock{1, true, false}, Knock{2, true, false}, Knock{3, false, true}}) {
    l.f.tap(*l.c->m_woodbox);
    EXPECT_EQ(l.script().clickedTimes, k.times);
    EXPECT_EQ(l.boxShake()->playing(), k.shakes) << "knock " << k.times;
    EXPECT_EQ(l.c->m_t1->playing(), k.opens) << "knock " << k.times;
    EXPECT_EQ(l.blocked(), k.opens) << "only the opening is a story step";
    l.f.seconds(1.3);  // the rattle is over
  }
  EXPECT_FALSE(l.blocked()) << "the opening plays released";
  EXPECT_TRUE(l.c->m_huochai->visible()) << "the matches jumped out";
  l.f.seconds(kBoxOpen);
  l.pick(l.c->m_huochai);
  EXPECT_EQ(l.f.entryNames(), std::vector<std::string>{"huochai"});
}

TEST(levelshenghuo, aFourthKnockDoesNothingNotEvenTheBoxsOwnRattle) {
  Level3 l;
  l.panLeft();
  for (int i = 0; i < 3; ++i) l.knock();
  l.f.seconds(kBoxOpen);
  ASSERT_FALSE(l.c->m_t1->playing());
  for (int times : {4, 5}) {
    l.f.tap(*l.c->m_woodbox);
    EXPECT_EQ(l.script().clickedTimes, times);
    EXPECT_FALSE(l.boxShake()->playing()) << "knock " << times;
    EXPECT_FALSE(l.c->m_t1->playing()) << "knock " << times;
    EXPECT_FALSE(l.blocked());
    l.f.seconds(0.6);
  }
}

TEST(levelshenghuo, theMatchesLightTheWoodpileAndTheDeadFishGrillsOnTheFire) {
  Level3 l;
  l.fetchTheMatches();
  ASSERT_FALSE(l.c->m_fireeffect->visible());
  // Dragged from the middle of its slot, where the matchbox's picture leaves a gap.
  l.give("huochai", *l.c->m_chaidui, 0.1);
  EXPECT_TRUE(l.c->m_t6->playing());
  EXPECT_TRUE(l.f.entryNames().empty()) << "the matches are used up";
  l.f.seconds(kStory);
  EXPECT_TRUE(l.c->m_fireeffect->visible());
  l.fetchTheDeadFish();
  ASSERT_FALSE(l.c->m_kaoyu->visible());
  l.give("siyu", *l.c->m_fireeffect, 0.1);
  EXPECT_TRUE(l.c->m_t2->playing());
  EXPECT_TRUE(l.f.entryNames().empty()) << "the dead fish is on the fire";
  l.f.seconds(2.5);
  EXPECT_TRUE(l.c->m_kaoyu->visible());
  l.pick(l.c->m_kaoyu);
  EXPECT_EQ(l.f.entryNames(), std::vector<std::string>{"kaoyu"});
}

TEST(levelshenghuo, theGrilledFishFeedsTheManAndWinsTheLevel) {
  Level3 l;
  l.grillTheFish();
  const int stamina = l.f.stamina();
  l.give("kaoyu", *l.c->m_man_huangry, 0.6);
  EXPECT_EQ(l.f.game().currentAchievementIndex, 1);
  EXPECT_TRUE(l.c->m_t4->playing());
  EXPECT_TRUE(l.blocked()) << "the good ending plays locked";
  l.f.seconds(2);  // the hook at 2.3 s records the ending
  EXPECT_EQ(l.f.dict("AchievementsState")["shenghuo_1"], 1);
  EXPECT_EQ(l.f.dict("AchievementsIsNew")["shenghuo_1"], 1);
  EXPECT_EQ(l.f.dict("LevelsState")["Level_yezi"], 1) << "level 4 unlocked";
  l.f.seconds(1.1);
  auto win = l.f.onRoot<UIVeltrum::UI_UIWin>("m_UI_UIWin");
  ASSERT_TRUE(win);
  EXPECT_EQ(win->m_imgWinContent->url(), "ui://fiachv01e03w");
  EXPECT_TRUE(win->m_imgIsNew->visible());
  EXPECT_EQ(l.f.stamina(), stamina + 5);
  EXPECT_TRUE(l.blocked());
}

TEST(levelshenghuo, theRawFishKnocksTheManOutAndTheLevelTakesInputWhileHeFalls) {
  Level3 l;
  const int level4 = l.f.dict("LevelsState").value("Level_yezi", 0);
  l.fetchTheDeadFish();
  l.give("siyu", *l.c->m_man_huangry, 0.1);
  EXPECT_EQ(l.f.game().currentAchievementIndex, -1);
  EXPECT_TRUE(l.c->m_t3->playing());
  EXPECT_TRUE(l.blocked());
  EXPECT_TRUE(l.f.entryNames().empty()) << "the fish went to the man";
  l.f.seconds(0.5);
  EXPECT_FALSE(l.blocked()) << "this failure plays released";
  EXPECT_TRUE(l.c->m_t3->playing()) << "he is still keeling over";
  EXPECT_EQ(l.f.dict("AchievementsState").value("shenghuo_-1", 0), 0) << "the hook has not come yet";
  l.f.seconds(2.1);  // the hook at 2.6 s records the ending
  EXPECT_EQ(l.f.dict("AchievementsState")["shenghuo_-1"], 1);
  EXPECT_EQ(l.f.dict("AchievementsIsNew")["shenghuo_-1"], -1);
  EXPECT_EQ(l.f.dict("LevelsState").value("Level_yezi", 0), level4) << "a failure unlocks nothing";
  l.f.seconds(1.1);
  auto lose = l.f.topmost<UIVeltrum::UI_UILose>();
  ASSERT_TRUE(lose);
  EXPECT_EQ(lose->m_imgLoseContent->url(), "ui://fiachv01e03a");
  EXPECT_TRUE(lose->m_imgIsNew->visible());
}

TEST(levelshenghuo, dropsTheStoryHasNoUseForFlyBack) {
  struct Case {
    const char* item;
    const char* prop;  // before the fire is lit
  };
  for (const Case k : {Case{"huochai", "man_huangry"}, Case{"siyu", "chaidui"}}) {
    Level3 l;
    if (std::string(k.item) == "huochai") l.fetchTheMatches();
    else l.fetchTheDeadFish();
    l.give(k.item, *l.c->getChild(k.prop), 1);
    EXPECT_EQ(l.f.entryNames(), std::vector<std::string>{k.item}) << k.item << " on " << k.prop;
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0) << k.item << " on " << k.prop;
    EXPECT_FALSE(l.blocked());
  }
}

// Each item has no second source: thrown into the trash it lies again where it was found, and the
// level can still be won with it.
TEST(levelshenghuo, anItemThrownIntoTheTrashLiesAgainWhereItWasFound) {
  Level3 l;
  l.fetchTheMatches();
  l.throwAway("huochai");
  l.panLeft();
  ASSERT_TRUE(l.c->m_huochai && !l.c->m_huochai->isDisposed() && l.c->m_huochai->visible());
  EXPECT_EQ(l.c->m_huochai->position(), (gui::Vec2{770, 480})) << "by the box, where it jumped out";
  l.pick(l.c->m_huochai);
  l.panRight();
  l.give("huochai", *l.c->m_chaidui);

  l.fetchTheDeadFish();
  l.throwAway("siyu");
  l.fetchTheDeadFish();
  l.give("siyu", *l.c->m_fireeffect, 2.5);

  l.pick(l.c->m_kaoyu);
  l.throwAway("kaoyu");
  l.pick(l.c->m_kaoyu);
  l.give("kaoyu", *l.c->m_man_huangry, 2.5);
  EXPECT_EQ(l.f.dict("AchievementsState")["shenghuo_1"], 1);
}

}  // namespace
}  // namespace game::test
