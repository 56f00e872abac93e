// Level 1, the hungry man: the biscuit feeds him whatever came before, the good ending's record
// and the guide's "Guide" entry, the guide's hands stepping on through a real first play, wrong
// drops that change nothing, and items thrown into the trash coming back.

#include <functional>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelyasuobinggan.h"
#include "game/ui/UIVeltrum/UI_compTrash.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_1::UI_contentyasuobinggan>;
using GuideField = gui::Ref<gui::Transition> UIVeltrum::UI_UILevel::*;

constexpr double kPan = 0.6;     // a pan's tween is over
constexpr double kFlight = 0.6;  // an item has landed in the backpack
constexpr double kStory = 1.3;   // a story step has shown what it reveals

void panLeft(RealLevelFixture& f) {
  f.controller().onBtnLeftClicked();
  f.seconds(kPan);
}
void panRight(RealLevelFixture& f) {
  f.controller().onBtnRightClicked();
  f.seconds(kPan);
}
void pickUp(RealLevelFixture& f, const gui::Ref<gui::Component>& item) {
  ASSERT_TRUE(item && item->visible());
  f.tap(*item);
  f.seconds(kFlight);
}

// Level 1 open past its intro, the branch fetched from the left view, back on the middle view.
Content openWithTheBranch(RealLevelFixture& f) {
  f.openLevel(1);
  f.seconds(2.5);
  const auto c = f.content<levelyasuobinggan>();
  panLeft(f);
  pickUp(f, c->m_shuzhi);
  panRight(f);
  return c;
}

// The man fed on the middle view; the biscuit made visible first when the box has not been
// opened, as a test's shortcut to the order the level itself never offers.
void feedTheMan(RealLevelFixture& f, const Content& c) {
  if (!c->m_yasuobinggan->visible()) c->m_yasuobinggan->setVisible(true);
  panRight(f);
  pickUp(f, c->m_yasuobinggan);
  panLeft(f);
  ASSERT_TRUE(f.dragToProp("yasuobinggan", *c->m_man_huangry));
}

TEST(levelyasuobinggan, theBiscuitBeforeTheBranchAndTheAxeStillWins) {
  RealLevelFixture f;
  f.openLevel(1);
  f.seconds(2.5);
  const auto c = f.content<levelyasuobinggan>();
  feedTheMan(f, c);
  EXPECT_EQ(f.game().currentAchievementIndex, 1);
  EXPECT_TRUE(c->m_t1->playing());
  EXPECT_TRUE(c->m_stone->visible()) << "the stone was never moved";
  f.seconds(2.5);  // the hook at 2.2 s records the ending
  EXPECT_EQ(f.dict("AchievementsState")["yasuobinggan_1"], 1);
  EXPECT_EQ(f.dict("AchievementsIsNew")["yasuobinggan_1"], 1);
  EXPECT_EQ(f.dict("LevelsState")["Level_gutou"], 1);
  f.seconds(1.1);
  EXPECT_TRUE(f.onRoot<gui::Component>("m_UI_UIWin"));
}

TEST(levelyasuobinggan, winningMarksTheGuideDoneOnlyWhenItWasNot) {
  struct Case {
    int before;
    int after;
  };
  for (const Case k : {Case{-2, 1}, Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
    SCOPED_TRACE(k.before);
    RealLevelFixture f;
    Prefs::setGuide(k.before);
    f.openLevel(1);
    f.seconds(2.5);
    feedTheMan(f, f.content<levelyasuobinggan>());
    EXPECT_EQ(Prefs::Guide(), k.after);
  }
}

TEST(levelyasuobinggan, theGuideStepsOnWithEachActionOfAFirstPlay) {
  RealLevelFixture f({.guide = true});
  ASSERT_EQ(Prefs::Guide(), 0);
  f.openLevel(1);
  f.seconds(2.5);
  const auto c = f.content<levelyasuobinggan>();
  const auto panel = f.levelPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(f.controller().GuideStep, 1);
  EXPECT_TRUE(panel->m_guide6->playing()) << "the first hand points at the left arrow";

  struct Action {
    const char* what;
    std::function<void()> act;
    GuideField shown;    // the step's hand, playing right after the action
    GuideField stopped;  // the hand before it
  };
  using L = UIVeltrum::UI_UILevel;
  const std::vector<Action> play = {
      {"pan left", [&] { f.controller().onBtnLeftClicked(); }, &L::m_guide1, &L::m_guide6},
      {"tap the branch", [&] { f.tap(*c->m_shuzhi); }, &L::m_guide7, &L::m_guide1},
      {"pan right", [&] { f.controller().onBtnRightClicked(); }, &L::m_guide2, &L::m_guide7},
      {"branch on the stone", [&] { f.dragToProp("shuzhi", *c->m_stone); }, &L::m_guide1, &L::m_guide2},
      {"tap the axe", [&] { f.tap(*c->m_axe); }, &L::m_guide7, &L::m_guide1},
      {"pan right", [&] { f.controller().onBtnRightClicked(); }, &L::m_guide3, &L::m_guide7},
      {"axe on the box", [&] { f.dragToProp("axe", *c->m_woodbox); }, &L::m_guide4, &L::m_guide3},
      {"tap the biscuit", [&] { f.tap(*c->m_yasuobinggan); }, &L::m_guide6, &L::m_guide4},
      {"pan left", [&] { f.controller().onBtnLeftClicked(); }, &L::m_guide5, &L::m_guide6},
      {"biscuit to the man", [&] { f.dragToProp("yasuobinggan", *c->m_man_huangry); }, &L::m_t9, &L::m_guide5},
  };
  std::int32_t step = 1;
  for (const auto& a : play) {
    SCOPED_TRACE(a.what);
    a.act();
    EXPECT_EQ(f.controller().GuideStep, ++step);
    EXPECT_TRUE(((*panel).*a.shown)->playing());
    EXPECT_FALSE(((*panel).*a.stopped)->playing());
    f.seconds(kStory);
  }
  EXPECT_EQ(Prefs::Guide(), 1);
  EXPECT_EQ(f.game().currentAchievementIndex, 1);
}

TEST(levelyasuobinggan, aDropNoBranchNamesChangesNothingAndTheItemComesBack) {
  struct Case {
    const char* prop;
    std::function<gui::Ref<gui::Component>(const Content&)> of;
  };
  for (const Case& k : {Case{"woodbox", [](const Content& c) { return c->m_woodbox; }},
                        Case{"man", [](const Content& c) { return c->m_man_huangry; }}}) {
    SCOPED_TRACE(k.prop);
    RealLevelFixture f;
    const auto c = openWithTheBranch(f);
    if (k.of(c) == c->m_woodbox) panRight(f);
    ASSERT_TRUE(f.dragToProp("shuzhi", *k.of(c)));
    f.seconds(kFlight);
    EXPECT_EQ(f.entryNames(), std::vector<std::string>{"shuzhi"});
    EXPECT_TRUE(c->m_stone->visible());
    EXPECT_FALSE(c->m_t3->playing());
    EXPECT_FALSE(c->m_t4->playing());
    EXPECT_EQ(f.game().currentAchievementIndex, 0);
  }
}

// A drop's line goes to the log file at debug level: kept for `expect log` and the file, not
// printed on the terminal at the default level.
TEST(levelyasuobinggan, everyDropIsLoggedAtDebugLevel) {
  RealLevelFixture f;
  const auto c = openWithTheBranch(f);
  const auto before = f.app().log().lines().size();
  ASSERT_TRUE(f.dragToProp("shuzhi", *c->m_man_huangry));
  const auto& lines = f.app().log().lines();
  std::vector<std::string> drops;
  for (auto i = before; i < lines.size(); ++i) {
    if (lines[i].find("arg1:") != std::string::npos) drops.push_back(lines[i]);
  }
  EXPECT_EQ(drops, std::vector<std::string>{"[DEBUG] arg1: shuzhi on arg2: man_huangry"});
}

// The block's picture is hidden (a clear full-screen fill costs a blend of every pixel each
// blocked frame); the pane itself must still take the touches while a step starts.
TEST(levelyasuobinggan, aStoryStepTakesNoTouchesForItsFirstHalfSecond) {
  RealLevelFixture f;
  const auto c = openWithTheBranch(f);
  ASSERT_TRUE(f.dragToProp("shuzhi", *c->m_stone));
  f.tap(*f.levelPanel()->m_BtnRight);
  EXPECT_EQ(f.controller().mSceneType, SceneType::onMiddle) << "the pan button was under the block";
  f.seconds(0.5);
  f.tap(*f.levelPanel()->m_BtnRight);
  f.seconds(kPan);
  EXPECT_EQ(f.controller().mSceneType, SceneType::onRight);
}

// Throws the backpack entry holding `item` into the trash and answers yes.
void throwAway(RealLevelFixture& f, const std::string& item) {
  ASSERT_TRUE(f.dragToProp(item, *f.levelPanel()->m_comTrash));
  f.seconds(0.2);
  auto question = f.onRoot<gui::Component>("UIYesNo2");
  ASSERT_TRUE(question);
  auto yes = question->getChild("btnYes");
  ASSERT_TRUE(yes);
  f.tap(*yes);
  f.seconds(0.2);
  EXPECT_TRUE(f.entryNames().empty()) << item << " thrown away for good";
}

TEST(levelyasuobinggan, anItemThrownIntoTheTrashLiesAgainWhereItWasFound) {
  RealLevelFixture f;
  f.openLevel(1);
  f.seconds(2.5);
  const auto c = f.content<levelyasuobinggan>();
  panLeft(f);
  pickUp(f, c->m_shuzhi);
  throwAway(f, "shuzhi");
  ASSERT_TRUE(c->m_shuzhi && !c->m_shuzhi->isDisposed() && c->m_shuzhi->visible());
  EXPECT_EQ(c->m_shuzhi->position(), (gui::Vec2{630, 420}));

  // The branch laid back is a real item: picked up again, it still moves the stone ...
  pickUp(f, c->m_shuzhi);
  panRight(f);
  ASSERT_TRUE(f.dragToProp("shuzhi", *c->m_stone));
  f.seconds(kStory);
  // ... and the axe under it, thrown away too, is back under the stone, and still opens the box.
  pickUp(f, c->m_axe);
  throwAway(f, "axe");
  pickUp(f, c->m_axe);
  panRight(f);
  ASSERT_TRUE(f.dragToProp("axe", *c->m_woodbox));
  f.seconds(kStory);
  pickUp(f, c->m_yasuobinggan);
  throwAway(f, "yasuobinggan");
  feedTheMan(f, c);
  f.seconds(2.5);
  EXPECT_EQ(f.dict("AchievementsState")["yasuobinggan_1"], 1);
}

}  // namespace
}  // namespace game::test
