// The level controller on a level scene: the level shown on its middle view, the pans and
// their buttons, the input block, and the story steps with their delayed tasks.
#include "game/level/LevelController.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/LevelFixture.h"
#include "gui/Button.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::LevelFixture;

// Level 1 is opened before each test. The helpers ask the controller anew at each call and do not
// keep pointers that a scene change would leave behind.
struct LevelViews : ::testing::Test {
  LevelFixture f;
  LevelViews() { f.openLevel(1); }

  LevelController& c() { return f.controller(); }
  gui::Ref<UIVeltrum::UI_UILevel> panel() { return c().levelPanel(); }
  // The level counts as locked exactly while the block component is visible.
  bool locked() { return c().m_block().lock()->visible(); }
  float contentX() { return f.level().content()->x(); }
};

TEST_F(LevelViews, opensOnItsMiddleViewUnlockedWithoutThePan) {
  auto root = c().m_UI_LevelCurrentView().lock();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->parent(), &f.root());
  EXPECT_EQ(c().m_sceneChange().lock()->selectedIndex(), 1);
  EXPECT_EQ(contentX(), -1280) << "the first page selection does not animate";
  // Tweens have to be back on once the level is open: left suppressed, later pans would jump and
  // not slide.
  EXPECT_FALSE(f.toolkit().gearTweensSuppressed());
  EXPECT_EQ(c().mSceneType(), SceneType::onMiddle);
  EXPECT_FALSE(locked());
  ASSERT_TRUE(panel());
  EXPECT_TRUE(panel()->m_BtnLeft->visible());
  EXPECT_TRUE(panel()->m_BtnRight->visible());
  // Choosing the first page while the level opens is not reported as a scene change; only pans
  // count.
  EXPECT_EQ(f.level().scenesChanged, 0);
}

TEST(LevelWithoutPanel, aPanelThatIsNotTheLevelPanelIsLeftOut) {
  test::LevelOptions options;
  options.rootName = "levelbare";
  LevelFixture f(options);
  f.openLevel(1);
  LevelController& c = f.controller();
  // levelPanel() gives null when the UI child is not the game's level panel, so code that reaches
  // for the buttons must allow for that.
  EXPECT_FALSE(c.levelPanel());
  EXPECT_EQ(c.mSceneType(), SceneType::onMiddle);
  EXPECT_FALSE(c.m_block().lock()->visible());
  c.onBtnRightClicked();  // no buttons to set: the pan still happens
  EXPECT_EQ(c.mSceneType(), SceneType::onRight);
}

// One pan in a walk across the views, from the middle one.
struct Pan {
  bool left;  // onBtnLeftClicked, else onBtnRightClicked
  SceneType view;
  SceneChangeType change;
  bool leftButton, rightButton;
  int scenesChanged;
};

// GoogleTest finds this by argument lookup, and the trace in the walk then names the failing step
// instead of dumping its bytes.
void PrintTo(const Pan& p, std::ostream* os) {
  *os << (p.left ? "left" : "right") << " to view " << static_cast<int>(p.view);
}

TEST_F(LevelViews, panningWalksTheViewsAndStopsAtEitherEnd) {
  // scenesChanged is a running total, 1, 1, 2, 3, 3, 4: a pan against either end adds nothing and
  // leaves the last change type as it was.
  const std::vector<Pan> walk = {
      {true, SceneType::onLeft, SceneChangeType::MiddleToLeft, false, true, 1},
      {true, SceneType::onLeft, SceneChangeType::MiddleToLeft, false, true, 1},  // the end: nothing
      {false, SceneType::onMiddle, SceneChangeType::LeftToMiddle, true, true, 2},
      {false, SceneType::onRight, SceneChangeType::MiddleToRight, true, false, 3},
      {false, SceneType::onRight, SceneChangeType::MiddleToRight, true, false, 3},  // the end: nothing
      {true, SceneType::onMiddle, SceneChangeType::RightToMiddle, true, true, 4},
  };
  for (const Pan& pan : walk) {
    SCOPED_TRACE(::testing::PrintToString(pan));
    if (pan.left) {
      c().onBtnLeftClicked();
    } else {
      c().onBtnRightClicked();
    }
    EXPECT_EQ(c().mSceneType(), pan.view);
    // The values of SceneType double as page indices of the sceneChange controller, so renumbering
    // either one breaks the pans.
    EXPECT_EQ(c().m_sceneChange().lock()->selectedIndex(), static_cast<int>(pan.view));
    EXPECT_EQ(c().mSceneChangeType(), pan.change);
    EXPECT_EQ(panel()->m_BtnLeft->visible(), pan.leftButton);
    EXPECT_EQ(panel()->m_BtnRight->visible(), pan.rightButton);
    EXPECT_EQ(f.level().scenesChanged, pan.scenesChanged);
  }
}

TEST_F(LevelViews, aPanMovesTheSceneWithTheLevelsOwnAnimation) {
  c().onBtnRightClicked();
  // Six frames are 0.1 s, when the content must be strictly between the middle view at -1280 and
  // the right one at -2560. The further half second brings it to rest.
  f.frames(6);
  EXPECT_LT(contentX(), -1280);
  EXPECT_GT(contentX(), -2560);
  f.seconds(0.5);
  EXPECT_EQ(contentX(), -2560);
}

TEST_F(LevelViews, thePanButtonsPanWhenTapped) {
  f.tap(*panel()->m_BtnLeft);
  EXPECT_EQ(c().mSceneType(), SceneType::onLeft);
  EXPECT_FALSE(panel()->m_BtnLeft->visible());
  // Gives the first pan time to finish before the other button is tapped.
  f.seconds(0.6);
  f.tap(*panel()->m_BtnRight);
  EXPECT_EQ(c().mSceneType(), SceneType::onMiddle);
}

TEST_F(LevelViews, aPageSelectedDirectlyMovesTheViewButNotThePansRecord) {
  c().m_sceneChange().lock()->setSelectedIndex(0);
  EXPECT_EQ(c().mSceneType(), SceneType::onMiddle);
  EXPECT_EQ(f.level().scenesChanged, 0);
  EXPECT_TRUE(panel()->m_BtnLeft->visible());
  c().onBtnRightClicked();  // from the middle, as the record says
  // The page shown was 0, yet the pan goes to 2 and not to 1: pans step from the controller's
  // recorded view, not from the page selected.
  EXPECT_EQ(c().m_sceneChange().lock()->selectedIndex(), 2);
  EXPECT_EQ(c().mSceneType(), SceneType::onRight);
}

TEST_F(LevelViews, theBlockCatchesEveryTapWhileTheLevelIsLocked) {
  c().lockLevel();
  // The visible block lies over the button and takes the tap, so the button's handler is not
  // reached.
  f.tap(*panel()->m_BtnLeft);
  EXPECT_EQ(c().mSceneType(), SceneType::onMiddle);
  c().unlockLevel();
  f.tap(*panel()->m_BtnLeft);
  EXPECT_EQ(c().mSceneType(), SceneType::onLeft);
}

TEST_F(LevelViews, theButtonVisibilityOperationsSetTheirButtonOnly) {
  c().leftButtonVisiable(false);
  EXPECT_FALSE(panel()->m_BtnLeft->visible());
  EXPECT_TRUE(panel()->m_BtnRight->visible());
  c().rightButtonVisiable(false);
  c().leftButtonVisiable(true);
  EXPECT_TRUE(panel()->m_BtnLeft->visible());
  EXPECT_FALSE(panel()->m_BtnRight->visible());
}

// ---- story steps -------------------------------------------------------------------------------

enum class Variant { TransReleased, TransLocked, TransForOneSecond, StoryBare, StoryReleased, StoryLocked, PageReleased };

// Expected results for one variant. A step may lock the level at once, and its delayed task may or
// may not release it, independently of whether a transition plays.
struct StoryCase {
  Variant variant;
  bool lockedAtOnce;
  bool lockedAfterHalfASecond;
  bool lockedAfterASecondAndAHalf;
  bool plays;  // the transition t0 (three seconds) is started
};

void PrintTo(const StoryCase& s, std::ostream* os) { *os << "variant " << static_cast<int>(s.variant); }

class StorySteps : public ::testing::TestWithParam<StoryCase> {};

TEST_P(StorySteps, lockAtOnceAndClearTheMarkHalfASecondLater) {
  LevelFixture f;
  f.openLevel(1);
  LevelController& c = f.controller();
  auto t0 = f.level().story("t0");
  auto c1 = f.level().content()->getController("c1");
  auto locked = [&c] { return c.m_block().lock()->visible(); };
  // Set by hand, so that the delayed task can be seen to clear it together with the answered mark.
  c.setDragEndFlag(true);
  switch (GetParam().variant) {
    case Variant::TransReleased: c.playTransIndex(t0, false); break;
    case Variant::TransLocked: c.playTransIndex(t0, true); break;
    // The float literal picks the overload that takes a duration; true or false in its place would
    // choose the one that takes a flag and keep the half-second delay.
    case Variant::TransForOneSecond: c.playTransIndex(t0, 1.0f); break;
    case Variant::StoryBare: c.playStoryIndex(); break;
    case Variant::StoryReleased: c.playStoryIndex(false); break;
    case Variant::StoryLocked: c.playStoryIndex(true); break;
    case Variant::PageReleased: c.playStoryIndex(2, c1, false); break;
  }
  const float markFor = GetParam().variant == Variant::TransForOneSecond ? 1.0f : 0.5f;
  EXPECT_TRUE(c.isObj1AndObj2HaveEvent());
  EXPECT_EQ(locked(), GetParam().lockedAtOnce);
  if (GetParam().variant == Variant::PageReleased) {
    EXPECT_EQ(c1->selectedIndex(), 2);
  }
  // The checks stand 0.05 s either side of the delay: at 0.45 s and 0.55 s for the usual half
  // second, at 0.95 s and 1.05 s for the one-second variant.
  f.seconds(markFor - 0.05);
  EXPECT_TRUE(c.isObj1AndObj2HaveEvent());
  EXPECT_TRUE(c.bDragEndFlag());
  EXPECT_EQ(locked(), GetParam().lockedAtOnce);
  f.seconds(0.1);
  EXPECT_FALSE(c.isObj1AndObj2HaveEvent());
  EXPECT_FALSE(c.bDragEndFlag());
  // The one-second variant is already at 1.05 s here, so its half-second column does not apply.
  if (markFor == 0.5f) {
    EXPECT_EQ(locked(), GetParam().lockedAfterHalfASecond);
  }
  EXPECT_EQ(t0->playing(), GetParam().plays) << "a three-second animation goes on after the unlock";
  f.seconds(1.0);
  // Reached at 1.55 s, or 2.05 s for the one-second variant. A level still locked now was locked
  // to stay so.
  EXPECT_EQ(locked(), GetParam().lockedAfterASecondAndAHalf);
}

INSTANTIATE_TEST_SUITE_P(Variants, StorySteps,
                         ::testing::Values(StoryCase{Variant::TransReleased, true, false, false, true},
                                           StoryCase{Variant::TransLocked, true, true, true, true},
                                           StoryCase{Variant::TransForOneSecond, true, true, false, true},
                                           StoryCase{Variant::StoryBare, false, false, false, false},
                                           StoryCase{Variant::StoryReleased, true, false, false, false},
                                           StoryCase{Variant::StoryLocked, true, true, true, false},
                                           StoryCase{Variant::PageReleased, true, false, false, false}));

TEST_F(LevelViews, aBareStepNeverUnlocksALevelLockedBeforeIt) {
  c().lockLevel();
  c().playStoryIndex();
  f.seconds(0.6);
  // A bare step does not lock, so its delayed task must not unlock either, or it would release a
  // lock that someone else holds.
  EXPECT_TRUE(locked());
}

TEST_F(LevelViews, eachStepsDelayedTaskActsAloneWhateverStartedMeanwhile) {
  c().playTransIndex(f.level().story("t1"), false);
  f.seconds(0.2);
  c().playTransIndex(f.level().story("t8"), true);  // an ending, locked for good
  // The second step's own task is due at 0.7 s, so the unlock and the cleared mark seen here are
  // the first step's doing. The last check comes at 0.85 s, after both tasks.
  f.seconds(0.35);                                   // 0.55 s after the first step
  EXPECT_FALSE(locked()) << "the first step unlocks at its own time, while the second plays";
  EXPECT_FALSE(c().isObj1AndObj2HaveEvent());
  EXPECT_TRUE(f.level().story("t8")->playing());
  f.seconds(0.3);
  EXPECT_FALSE(locked()) << "the locked step's task leaves the block as it finds it";
}

TEST_F(LevelViews, aDelayedTaskAfterTheSceneChangedDoesNothing) {
  // These locked references keep the root and the block alive after the scene has gone, so their
  // state can be checked.
  auto root = c().m_UI_LevelCurrentView().lock();
  auto block = c().m_block().lock();
  c().playTransIndex(f.level().story("t1"), false);
  f.app().scenes().load("Main");
  f.frames(1);
  EXPECT_EQ(f.scene(), "Main");
  EXPECT_EQ(f.app().scenes().find<LevelController>(), nullptr);
  f.seconds(1.0);
  // The step had locked the level and would have hidden the block after 0.5 s, so a visible block
  // after a second shows that its task did not act.
  EXPECT_TRUE(block->visible()) << "the level was left as it was; no task of it ran";
  EXPECT_FALSE(root->isDisposed());
}

TEST_F(LevelViews, theCurrentControllerIsTheLevelScenesOwn) {
  EXPECT_EQ(currentLevelController(), &c());
  f.app().scenes().load("Main");
  f.frames(1);
  // Callers get null outside a level scene and have to check for it.
  EXPECT_EQ(currentLevelController(), nullptr);
}

}  // namespace
}  // namespace game
