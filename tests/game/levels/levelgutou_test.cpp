// Level 2, the dog and the hammock: the hammock before the bone ends badly, the haystack gives
// its bone on the first rummage only, the bone sends the dog away and the hammock then wins, a
// bone dropped anywhere but on the dog comes back, and a bone thrown into the trash lies again
// where it was found. Both endings' records.

#include <functional>
#include <string>
#include <vector>

#include "game/level/UI_compTrash.h"
#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelgutou.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_2::UI_contentgutou>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has landed in the backpack
constexpr double kStory = 2.5;   // a story step has played out (the bone landed, the dog left)

struct Level2 {
  RealLevelFixture f;
  Content c;

  Level2() {
    f.openLevel(2);
    f.seconds(kIntro);
    c = f.content<levelgutou>();
  }
  levelgutou& script() { return f.script<levelgutou>(); }

  // From the middle view: rummage in the haystack, pick up the bone, back to the dog.
  void fetchTheBone() {
    f.panRight();
    f.tap(*c->m_caodui);
    f.seconds(kStory);
    f.pickUp(c->m_gutou1);
    ASSERT_EQ(f.entryNames(), std::vector<std::string>{"gutou1"});
    f.panLeft();
  }
  void giveTheDogTheBone() {
    ASSERT_TRUE(f.dragToProp("gutou1", *c->m_equan));
    f.seconds(kStory);
  }
  // Taps the hammock and lets the ending reach its hook (2.4 s at most).
  void lieDown() {
    f.tap(*c->m_diaochuang);
    f.seconds(2.6);
  }
};

TEST(levelgutou, theHammockBeforeTheBoneEndsBadlyAndIsRecorded) {
  Level2 l;
  const auto levelsBefore = l.f.dict("LevelsState");
  l.f.tap(*l.c->m_diaochuang);
  EXPECT_EQ(l.f.game().currentAchievementIndex, -1);
  EXPECT_TRUE(l.c->m_t5->playing());
  EXPECT_FALSE(l.c->m_t4->playing());
  l.f.seconds(2.6);
  EXPECT_TRUE(l.f.locked()) << "an ending keeps the level locked";
  EXPECT_EQ(l.f.dict("AchievementsState")["gutou_-1"], 1);
  EXPECT_EQ(l.f.dict("AchievementsIsNew")["gutou_-1"], -1);
  EXPECT_EQ(l.f.dict("AchievementsState")["gutou_1"], 0);
  EXPECT_EQ(l.f.dict("LevelsState"), levelsBefore) << "a failure unlocks nothing";
  l.f.seconds(1.1);
  auto lose = l.f.topmost<UIVeltrum::UI_UILose>();
  ASSERT_TRUE(lose);
  EXPECT_EQ(lose->m_imgLoseContent->url(), "ui://fiachv01e02a");
  EXPECT_TRUE(lose->m_imgIsNew->visible());
}

TEST(levelgutou, theFirstRummageThrowsOutTheBoneAndLaterOnesOnlyRustle) {
  Level2 l;
  l.f.panRight();
  ASSERT_FALSE(l.c->m_gutou1->visible()) << "the bone hides in the hay";
  l.f.tap(*l.c->m_caodui);
  EXPECT_TRUE(l.c->m_t6->playing());
  EXPECT_TRUE(l.c->m_t2->playing());
  EXPECT_TRUE(l.f.locked()) << "the bone's step blocks input for its first half second";
  EXPECT_FALSE(l.script().isCanClick);
  l.f.seconds(kStory);
  EXPECT_FALSE(l.f.locked());
  ASSERT_TRUE(l.c->m_gutou1->visible());
  const auto landed = l.c->m_gutou1->position();

  for (int rummage = 2; rummage <= 3; ++rummage) {
    SCOPED_TRACE(rummage);
    l.f.tap(*l.c->m_caodui);
    EXPECT_TRUE(l.c->m_t6->playing());
    EXPECT_FALSE(l.c->m_t2->playing());
    EXPECT_FALSE(l.f.locked()) << "the rustle alone is no story step";
    l.f.seconds(kStory);
    EXPECT_EQ(l.c->m_gutou1->position(), landed);
  }
  EXPECT_EQ(l.script().mStoryState, GutouStory::init);
}

TEST(levelgutou, theBoneSendsTheDogAwayAndTheHammockThenWins) {
  Level2 l;
  const int staminaBefore = l.f.stamina();
  l.fetchTheBone();
  ASSERT_TRUE(l.f.dragToProp("gutou1", *l.c->m_equan));
  EXPECT_EQ(l.script().mStoryState, GutouStory::dogisgone);
  EXPECT_TRUE(l.c->m_t3->playing());
  l.f.seconds(kStory);
  EXPECT_TRUE(l.f.entryNames().empty()) << "the dog keeps the bone";
  EXPECT_FALSE(l.c->m_equan->visible()) << "the dog has trotted off";

  l.f.tap(*l.c->m_diaochuang);
  EXPECT_EQ(l.f.game().currentAchievementIndex, 1);
  EXPECT_TRUE(l.c->m_t4->playing());
  EXPECT_FALSE(l.c->m_t5->playing());
  l.f.seconds(2.6);
  EXPECT_EQ(l.f.dict("AchievementsState")["gutou_1"], 1);
  EXPECT_EQ(l.f.dict("AchievementsIsNew")["gutou_1"], 1);
  EXPECT_EQ(l.f.dict("LevelsState")["Level_shenghuo"], 1) << "level 3 opens";
  EXPECT_EQ(l.f.dict("AchievementsState")["gutou_-1"], 0);
  l.f.seconds(1.1);
  auto win = l.f.onRoot<UIVeltrum::UI_UIWin>("m_UI_UIWin");
  ASSERT_TRUE(win);
  EXPECT_EQ(win->m_imgWinContent->url(), "ui://fiachv01e02w");
  EXPECT_EQ(l.f.stamina(), staminaBefore + 5);
}

TEST(levelgutou, theHammockWinsAsSoonAsTheDogHasTheBoneEvenWhileItTrotsOff) {
  Level2 l;
  l.fetchTheBone();
  ASSERT_TRUE(l.f.dragToProp("gutou1", *l.c->m_equan));
  l.f.seconds(0.6);  // the block is gone, the dog still on its way
  ASSERT_TRUE(l.c->m_t3->playing());
  l.lieDown();
  EXPECT_EQ(l.f.game().currentAchievementIndex, 1);
  EXPECT_EQ(l.f.dict("AchievementsState")["gutou_1"], 1);
}

TEST(levelgutou, theBoneDroppedAnywhereButOnTheDogComesBack) {
  struct Case {
    const char* where;
    std::function<engine::Vec2(Level2&)> at;
  };
  const std::vector<Case> cases = {
      {"on the hammock", [](Level2& l) { return RealLevelFixture::centreOf(*l.c->m_diaochuang); }},
      {"on the sky", [](Level2&) { return engine::Vec2{640, 120}; }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.where);
    Level2 l;
    l.fetchTheBone();
    const auto entries = l.f.entries();
    ASSERT_EQ(entries.size(), 1u);
    l.f.drag(RealLevelFixture::centreOf(*entries.front()), k.at(l));
    l.f.seconds(kFlight);
    EXPECT_EQ(l.f.entryNames(), std::vector<std::string>{"gutou1"});
    EXPECT_EQ(l.script().mStoryState, GutouStory::init);
    EXPECT_TRUE(l.c->m_equan->visible());
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  }
}

TEST(levelgutou, aBoneThrownIntoTheTrashLiesAgainWhereItWasFound) {
  Level2 l;
  l.f.panRight();
  l.f.tap(*l.c->m_caodui);
  l.f.seconds(kStory);
  const auto found = l.c->m_gutou1->position();
  l.f.pickUp(l.c->m_gutou1);

  ASSERT_TRUE(l.f.dragToProp("gutou1", *l.f.levelPanel()->m_comTrash));
  l.f.seconds(0.2);
  auto question = l.f.topmost<UIVeltrum::UI_UIYesNo2>();
  ASSERT_TRUE(question);
  l.f.tap(*question->m_btnYes);
  l.f.seconds(0.2);
  EXPECT_TRUE(l.f.entryNames().empty());

  const auto bone = l.c->m_gutou1;
  ASSERT_TRUE(bone && !bone->isDisposed() && bone->visible()) << "without it the level could only be lost";
  EXPECT_EQ(bone->position(), found);
  EXPECT_EQ(bone->name(), "gutou1");
  // The haystack still gives no second bone: the rummage only rustles.
  l.f.tap(*l.c->m_caodui);
  EXPECT_FALSE(l.c->m_t2->playing());
  l.f.seconds(kFlight);

  l.f.pickUp(bone);
  ASSERT_EQ(l.f.entryNames(), std::vector<std::string>{"gutou1"});
  l.f.panLeft();
  l.giveTheDogTheBone();
  EXPECT_EQ(l.script().mStoryState, GutouStory::dogisgone);
  l.lieDown();
  EXPECT_EQ(l.f.dict("AchievementsState")["gutou_1"], 1);
}

}  // namespace
}  // namespace game::test
