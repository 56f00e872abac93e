// Hints and the guide of a level: the question panel and its buttons, hints shown through the
// reward dispatch, the level skip after a watched video, the lose panel's next hint, and the
// first-play guide's step table.
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/Prefs.h"
#include "game/flow/UI_UIQuestion.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFixture.h"
#include "gui/Button.h"
#include "gui/TextField.h"
#include "gui/Transition.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::LevelFixture;
using UIVeltrum::UI_UIQuestion;
using UIVeltrum::UI_UIYes;

// Level 1's key in the store. Hint texts and the number of opened hints are looked up by it, and
// ending records add the ending's index, as in yasuobinggan_1. It has to belong to the level the
// tests open, which is level 1 wherever this key is used.
constexpr const char* kLevelKey = "yasuobinggan";

test::LevelOptions onAndroid() {
  test::LevelOptions o;
  o.platform = engine::Platform::Android;  // a video is watched only when the host says so
  return o;
}

// Opens level 1 on an Android host, so a video request stays open until the test itself plays the
// host's answer. The panels are looked up afresh at each call: question() and hintDialog() give
// null once their panel is disposed, so a test that wants to check the disposal keeps its own
// reference.
struct Hints : ::testing::Test {
  LevelFixture f{onAndroid()};
  Hints() { f.openLevel(1); }

  LevelController& c() { return f.controller(); }
  gui::Ref<UI_UIQuestion> question() { return f.onRoot<UI_UIQuestion>("UI_UIQuestion"); }
  gui::Ref<UI_UIYes> hintDialog() { return f.topmost<UI_UIYes>(); }
  // Plays the host's part: the message a phone sends when a video has been watched, then one frame
  // for what follows from it. Without this call a request made by a button has no effect on the
  // level.
  void watchVideo() {
    f.app().host().receive("adController", "callback_video");
    f.frames(1);
  }
  // The expected text comes from the same table the game reads, so the tests hold when a hint is
  // reworded.
  std::string tip(int n) { return f.data().getLevelTip(kLevelKey, n); }
};

TEST_F(Hints, theQuestionButtonOpensThePanelUnderTheNameTheRewardDispatchLooksFor) {
  f.tap(*c().levelPanel()->m_BtnQuestion);
  auto panel = question();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->width(), f.root().width());
  EXPECT_EQ(panel->x(), 0);
  f.tap(*panel->m_btnClose);
  // Asked of the kept reference, because question() filters out disposed panels and would only say
  // null here.
  EXPECT_TRUE(panel->isDisposed());
}

// Follows the stored hint count from 0 to 1. The buttons are set when a panel is built, so the
// test has to open a second panel to see the second button come alive.
TEST_F(Hints, theFirstHintUnlocksTheSecondButton) {
  c().configQuestion();
  auto panel = question();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->m_btnTip01->touchable());
  EXPECT_FALSE(panel->m_btnTip02->touchable());
  EXPECT_TRUE(panel->m_btnTip02->grayed());
  f.tap(*panel->m_btnTip01);
  EXPECT_TRUE(panel->isDisposed());
  EXPECT_TRUE(f.app().log().contains("analytics event tishi1"));
  // The hint does not come with the tap itself: the panel goes first, and the dialog is looked for
  // after a tenth of a second of frames.
  f.seconds(0.1);
  ASSERT_TRUE(hintDialog());
  EXPECT_EQ(hintDialog()->m_lblContent->text(), tip(1));
  EXPECT_EQ(f.data().getLevelTipsState(kLevelKey), 1);
  hintDialog()->dispose();
  // This builds a new panel from the stored count, now 1. The variable from above still refers to
  // the disposed one, hence the calls to question() below.
  c().configQuestion();
  EXPECT_TRUE(question()->m_btnTip02->touchable());
  EXPECT_FALSE(question()->m_btnTip02->grayed());
  EXPECT_EQ(question()->m_n43->text(), "已解锁");
  EXPECT_EQ(f.data().getTiLi(), 60) << "hints cost nothing";
}

TEST_F(Hints, aStaminaRewardLeftPendingDoesNotTurnAHintIntoStamina) {
  f.data().setLevelTipsState(kLevelKey, 1);
  // One dispatch hands out both kinds of reward, and this flag marks a stamina reward as due.
  // Asking for a hint has to win over a flag left set: hint 2 appears, the count goes from 1 to 2
  // and stamina stays at 60.
  f.game().isTiliReward = true;
  c().clickTips(2);
  f.seconds(0.1);
  ASSERT_TRUE(hintDialog());
  EXPECT_EQ(hintDialog()->m_lblContent->text(), tip(2));
  EXPECT_EQ(f.data().getTiLi(), 60);
  EXPECT_EQ(f.data().getLevelTipsState(kLevelKey), 2);
}

TEST_F(Hints, twoHintsOpenTheLevelSkipAfterAWatchedVideoFreeOfStamina) {
  f.data().setLevelTipsState(kLevelKey, 2);
  c().configQuestion();
  auto panel = question();
  ASSERT_TRUE(panel->m_btnTip03->touchable());
  // Held from before the skip, so that the disposal of this very level can still be checked once
  // the next one is on its way.
  const auto levelRoot = f.level().m_UI_LevelCurrent;
  f.tap(*panel->m_btnTip03);
  EXPECT_EQ(f.hostCalls("request_android_video"), 1);
  // A whole second without the host's answer shows that the request alone neither unlocks level 2
  // nor closes the panel.
  f.seconds(1.0);
  EXPECT_FALSE(panel->isDisposed()) << "nothing happens without the video";
  EXPECT_EQ(f.data().getLevelState(2), 0);
  watchVideo();
  EXPECT_EQ(f.data().getLevelState(2), 1);
  EXPECT_TRUE(levelRoot->isDisposed());
  EXPECT_TRUE(panel->isDisposed());
  auto intro = f.topmost<UIVeltrum::UI_UIWhichDay>();
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->m_lblTitle->text(), "2");
  // Stamina alone would not tell a skip from a win: winning and pressing next also ends at 60, by
  // 60 + 5 - 5. The missing ending record checked below makes the difference.
  EXPECT_EQ(f.data().getTiLi(), 60);
  EXPECT_FALSE(f.data().getAchievementsState("yasuobinggan_1")) << "a skip records no ending";
}

// One state of the lose panel's hint button: how many hints are open beforehand, and which one the
// tap has to show. In the rows used, that is the one after the last open hint, but never beyond
// the third.
struct NextTip {
  int unlocked;
  bool video;  // asked for first
  int shown;
};
// GoogleTest finds this overload by the parameter's type and prints it in place of the raw bytes
// when a case is listed or fails.
void PrintTo(const NextTip& t, std::ostream* os) { *os << t.unlocked << " unlocked"; }

class LoseHint : public ::testing::TestWithParam<NextTip> {};

// The tap picks the hint and asks for the video, the host's answer opens the question panel, and
// the hint dialog follows a moment later. With all three hints open the video is left out, and the
// rest runs the same way.
TEST_P(LoseHint, theLosePanelShowsTheNextHintAfterAVideoUnlessItIsOpenAlready) {
  LevelFixture f(onAndroid());
  f.openLevel(1);
  f.data().setLevelTipsState(kLevelKey, GetParam().unlocked);
  // Set on purpose, so that the check after the tap proves the button clears it. Left set, it
  // would mark the coming reward as stamina.
  f.game().isTiliReward = true;
  f.game().currentAchievementIndex = -1;
  f.controller().GameOverCallback();
  // The lose panel comes one second after the callback; the extra 0.05 s steps safely past that
  // moment.
  f.seconds(1.05);
  auto lose = f.topmost<UIVeltrum::UI_UILose>();
  ASSERT_TRUE(lose);
  f.tap(*lose->m_btnShowTips);
  EXPECT_FALSE(f.game().isTiliReward);
  EXPECT_EQ(f.game().tipsIndex, GetParam().shown);
  EXPECT_EQ(f.hostCalls("request_android_video"), GetParam().video ? 1 : 0);
  if (GetParam().video) {
    // Frames run before the answer is sent, so a question panel that opened too early would be
    // caught here.
    f.seconds(0.1);
    EXPECT_FALSE(f.onRoot<UI_UIQuestion>("UI_UIQuestion")) << "not before the video";
    f.app().host().receive("adController", "callback_video");
  }
  // Checked with no frame after the host's message: the panel opens while the message is being
  // handled.
  EXPECT_TRUE(f.onRoot<UI_UIQuestion>("UI_UIQuestion"));
  f.seconds(0.1);
  auto hint = f.topmost<UI_UIYes>();
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->m_lblContent->text(), f.data().getLevelTip(kLevelKey, GetParam().shown));
  // Showing a hint may raise the stored count but never lower it: 0 becomes 1, 2 becomes 3, and 3
  // stays 3.
  EXPECT_EQ(f.data().getLevelTipsState(kLevelKey), std::max(GetParam().unlocked, GetParam().shown));
  EXPECT_FALSE(lose->isDisposed()) << "the lose panel stays";
}

INSTANTIATE_TEST_SUITE_P(States, LoseHint,
                         ::testing::Values(NextTip{0, true, 1}, NextTip{2, true, 3}, NextTip{3, false, 3}));

// ---- the guide ----------------------------------------------------------------------------------------

using GuideField = gui::Ref<gui::Transition> UIVeltrum::UI_UILevel::*;

// Ties a label to a member of the level panel. The pointer to member belongs to no particular
// panel, so one table serves whichever panel is current.
struct GuidePart {
  const char* name;
  GuideField field;
};
// Names the eight transitions the guide tests watch. A transition missing here would go unnoticed
// by playing() and looping(), even if it were left running, so a new guide part has to be added to
// this table as well.
const std::vector<GuidePart>& guideParts() {
  using L = UIVeltrum::UI_UILevel;
  static const std::vector<GuidePart> parts = {{"guide1", &L::m_guide1}, {"guide2", &L::m_guide2}, {"guide3", &L::m_guide3},
                                               {"guide4", &L::m_guide4}, {"guide5", &L::m_guide5}, {"guide6", &L::m_guide6},
                                               {"guide7", &L::m_guide7}, {"t9", &L::m_t9}};
  return parts;
}

// Opens level 1 with the guide still to be played; the other fixtures start with it marked done.
// The tests compare whole sets of names, so one check proves both that the right hint started and
// that the others stopped.
struct Guide : ::testing::Test {
  LevelFixture f{withGuide()};
  Guide() { f.openLevel(1); }
  // Static because it runs in the initializer of f, before the fixture itself is complete.
  static test::LevelOptions withGuide() {
    test::LevelOptions o;
    o.guide = true;
    return o;
  }
  LevelController& c() { return f.controller(); }
  std::set<std::string> playing() {
    std::set<std::string> names;
    auto panel = c().levelPanel();
    for (const auto& part : guideParts()) {
      // Reads as (*panel).*(part.field), which yields the panel's reference to that transition;
      // the arrow then goes through the reference.
      if ((*panel.*part.field)->playing()) names.insert(part.name);
    }
    return names;
  }
  // Reads the loop setting, not whether the transition is running. A hint that plays once is
  // therefore in playing() but not in here.
  std::set<std::string> looping() {
    std::set<std::string> names;
    auto panel = c().levelPanel();
    for (const auto& part : guideParts()) {
      if ((*panel.*part.field)->autoPlay()) names.insert(part.name);
    }
    return names;
  }
};

TEST_F(Guide, eachStepStopsTheLastHintAndStartsTheNext) {
  struct Row {
    std::set<std::string> playing;
    std::set<std::string> looping;
  };
  // The row's index is the step handed to the guide. Step 1 loops guide1 while step 4 plays it
  // once, so the loop setting from the earlier step must be gone by then. Steps 11 and 12 start
  // nothing and also stop nothing, so t9 from step 10 goes on.
  const std::vector<Row> steps = {
      {{"guide6"}, {"guide6"}},  // 0
      {{"guide1"}, {"guide1"}},  // 1
      {{"guide7"}, {"guide7"}},  // 2
      {{"guide2"}, {"guide2"}},  // 3
      {{"guide1"}, {}},          // 4: once
      {{"guide7"}, {}},          // 5: once
      {{"guide3"}, {"guide3"}},  // 6
      {{"guide4"}, {"guide4"}},  // 7
      {{"guide6"}, {}},          // 8: once
      {{"guide5"}, {"guide5"}},  // 9
      {{"t9"}, {"t9"}},          // 10
      {{"t9"}, {"t9"}},          // 11: nothing
      {{"t9"}, {"t9"}},          // 12: nothing
  };
  ASSERT_EQ(c().GuideStep(), 0);
  for (std::size_t s = 0; s < steps.size(); ++s) {
    SCOPED_TRACE("step " + std::to_string(s));
    // Handing in the current count walks the table in order, as each call moves the count on by
    // one: after step 0 it is 1, and after step 12 it is 13.
    c().GuideStepProcess(c().GuideStep());
    EXPECT_EQ(c().GuideStep(), static_cast<int>(s) + 1);
    EXPECT_EQ(playing(), steps[s].playing);
    EXPECT_EQ(looping(), steps[s].looping);
    f.frames(1);
  }
}

TEST_F(Guide, stepsOutsideTheTableStartNothingButStillCount) {
  for (const int s : {-1, 11, 40}) {
    c().GuideStepProcess(s);
    EXPECT_TRUE(playing().empty());
  }
  // The count goes up by one per call and is not taken from the argument: three calls from 0 give
  // 3, although the last one asked for step 40.
  EXPECT_EQ(c().GuideStep(), 3);
}

TEST_F(Guide, onceTheFirstLevelIsWonTheGuideNeitherPlaysNorCounts) {
  // Set after the level was opened, so this also shows that the guide looks at the mark on each
  // call and not just at the start.
  Prefs::setGuide(1);
  c().GuideStepProcess(0);
  EXPECT_EQ(c().GuideStep(), 0);
  EXPECT_TRUE(playing().empty());
}

TEST_F(Guide, aPanBeforeAnyStepHasShownAdvancesTheGuide) {
  c().onBtnLeftClicked();
  EXPECT_EQ(c().GuideStep(), 1);
  // With the count still at 0 the pan runs step 0 itself, so the left arrow is what plays, even
  // though the player has just moved left.
  EXPECT_EQ(playing(), std::set<std::string>{"guide6"});
}

TEST_F(Guide, thePanAStepAsksForAdvancesTheGuide) {
  c().GuideStepProcess(c().GuideStep());  // 0: the left arrow, on the middle view
  f.tap(*c().levelPanel()->m_BtnLeft);
  EXPECT_EQ(c().mSceneType(), SceneType::onLeft);
  // The count was 1 after the line that ran step 0. The pan to the left is what that step asked
  // for, so step 1 runs and the count becomes 2.
  EXPECT_EQ(c().GuideStep(), 2);
  EXPECT_EQ(playing(), std::set<std::string>{"guide1"});
  EXPECT_FALSE(c().guidePointsBack());
}

// Step 1 shows the branch on the left view. Panning away points at the arrow back there,
// whichever view the player is on, and the step shows again when the player is back.
TEST_F(Guide, awayFromTheStepsViewTheRingPointsAtThePanBackAndTheStepReturnsWithThePlayer) {
  c().GuideStepProcess(c().GuideStep());
  c().onBtnLeftClicked();
  ASSERT_EQ(c().GuideStep(), 2);
  struct Pan {
    bool left;
    SceneType view;
    std::set<std::string> playing;
  };
  // Starts on the left view with step 1 showing. The left arrow, guide6, stands in for guide1 on
  // both other views, since left is the way back from either.
  const std::vector<Pan> pans = {
      {false, SceneType::onMiddle, {"guide6"}},
      {false, SceneType::onRight, {"guide6"}},
      {true, SceneType::onMiddle, {"guide6"}},
      {true, SceneType::onLeft, {"guide1"}},
      {true, SceneType::onLeft, {"guide1"}},  // on the last view: no pan, the step stays
  };
  for (std::size_t i = 0; i < pans.size(); ++i) {
    SCOPED_TRACE("pan " + std::to_string(i));
    if (pans[i].left) {
      c().onBtnLeftClicked();
    } else {
      c().onBtnRightClicked();
    }
    EXPECT_EQ(c().mSceneType(), pans[i].view);
    EXPECT_EQ(c().GuideStep(), 2) << "a pan the step does not ask for does not move the guide on";
    EXPECT_EQ(playing(), pans[i].playing);
    EXPECT_EQ(looping(), pans[i].playing);
    // The flag has to agree with the view after each pan: it is set exactly while the player is
    // off the left view, where step 1 belongs.
    EXPECT_EQ(c().guidePointsBack(), pans[i].view != SceneType::onLeft);
    f.frames(1);
  }
}

TEST_F(Guide, theNextStepTakesOverFromTheArrowBack) {
  c().GuideStepProcess(c().GuideStep());
  c().onBtnLeftClicked();
  c().onBtnRightClicked();  // away from the branch: the arrow back
  ASSERT_TRUE(c().guidePointsBack());
  // Step 2 runs while guide6 is only the way back to step 1. The guide has to stop that arrow and
  // drop the flag, or guide6 would show up beside guide7 in the sets.
  c().GuideStepProcess(c().GuideStep());  // 2: the right arrow
  EXPECT_EQ(playing(), std::set<std::string>{"guide7"});
  EXPECT_EQ(looping(), std::set<std::string>{"guide7"});
  EXPECT_FALSE(c().guidePointsBack());
}

TEST_F(Guide, theRightArrowLeadsBackWhenTheStepLiesToTheRight) {
  // Runs steps 0 to 6 without a pan, so the player is still on the middle view while the step
  // showing belongs to the right one. Panning left moves further away, and the way back is the
  // right arrow, guide7.
  for (int s = 0; s < 7; ++s) c().GuideStepProcess(c().GuideStep());  // 6: the axe onto the box, right view
  c().onBtnLeftClicked();  // middle → left
  EXPECT_EQ(playing(), std::set<std::string>{"guide7"});
  EXPECT_TRUE(c().guidePointsBack());
}

TEST_F(Guide, aTapOnAnItemAdvancesTheGuideEvenWhenTheBackpackIsFull) {
  // Four items fill the backpack, and each tap counts one step. The wait lets an item arrive
  // before the next tap.
  for (const char* name : {"axe", "shuzhi", "yezi", "shell"}) {
    f.tap(*f.item(name));
    f.seconds(0.55);
  }
  EXPECT_EQ(c().GuideStep(), 4);
  f.tap(*f.item("gem"));
  // The fifth tap still counts, from 4 to 5, though the gem finds no place and stays in the scene.
  EXPECT_EQ(c().GuideStep(), 5);
  EXPECT_FALSE(f.item("gem")->isDisposed());
}

}  // namespace
}  // namespace game
