// The panel operations every component has: full screen on the root, hidden, taken off.
#include "game/level/UIInterface.h"

#include <gtest/gtest.h>

#include "support/GuiFixture.h"

namespace game {
namespace {

// Checks ShowUI, HideUI and RemoveUI on plain components, each test building its own GuiFixture
// for the root. Showing must put the panel on top at the root's size whatever size it had, hiding
// must only clear visibility, and removing must both detach and dispose. PanelSize feeds the
// starting sizes to the parameterised test.
struct PanelSize {
  float w, h;
};

class ShowUISizes : public ::testing::TestWithParam<PanelSize> {};

TEST_P(ShowUISizes, aShownPanelIsAsLargeAsTheRootAndFollowsIt) {
  test_support::GuiFixture ui;
  auto below = test_support::component("below", 0, 0, 10, 10);
  // Added first so the topmost check means something: on an empty root the panel would be last
  // anyway.
  ui.root().addChild(below);
  auto panel = test_support::component("panel", 30, 40, GetParam().w, GetParam().h);
  ShowUI(*panel);
  EXPECT_EQ(panel->parent(), &ui.root());
  EXPECT_EQ(ui.root().children().back(), panel) << "topmost";
  EXPECT_EQ(panel->home().lock().get(), &ui.root());
  EXPECT_EQ(panel->width(), 1280);
  EXPECT_EQ(panel->height(), 720);
  // Resizing after the show tells a lasting tie to the root from a size copied once.
  ui.root().setSize(1600, 900);
  EXPECT_EQ(panel->width(), 1600);
  EXPECT_EQ(panel->height(), 900);
}

// Against the expected 1280x720, a width of 0 or 400 must grow and 3840 must shrink.
INSTANTIATE_TEST_SUITE_P(Sizes, ShowUISizes,
                         ::testing::Values(PanelSize{0, 0}, PanelSize{400, 300}, PanelSize{1280, 720}, PanelSize{3840, 720}));

TEST(PanelOperations, hidingLeavesThePanelWhereItIs) {
  test_support::GuiFixture ui;
  auto panel = test_support::component("panel", 0, 0, 100, 100);
  ShowUI(*panel);
  HideUI(*panel);
  EXPECT_FALSE(panel->visible());
  EXPECT_EQ(panel->parent(), &ui.root());
  EXPECT_FALSE(panel->isDisposed());
}

TEST(PanelOperations, removingTakesThePanelOffTheRootAndDisposesIt) {
  test_support::GuiFixture ui;
  auto panel = test_support::component("panel", 0, 0, 100, 100);
  ShowUI(*panel);
  RemoveUI(*panel);
  EXPECT_EQ(ui.root().numChildren(), 0);
  EXPECT_TRUE(panel->isDisposed());
  RemoveUI(*panel);  // again: nothing
  ShowUI(*panel);    // a disposed panel stays off the root
  EXPECT_EQ(ui.root().numChildren(), 0);
}

TEST(PanelOperations, aComponentElsewhereIsDisposedAllTheSame) {
  test_support::GuiFixture ui;
  auto holder = test_support::component("holder", 0, 0, 100, 100);
  ui.root().addChild(holder);
  auto inner = test_support::component("inner", 0, 0, 10, 10);
  holder->addChild(inner);
  RemoveUI(*inner);
  EXPECT_TRUE(inner->isDisposed());
  EXPECT_EQ(holder->numChildren(), 0);
  // Has no parent, so disposal cannot hinge on there being one to leave.
  auto loose = test_support::component("loose", 0, 0, 10, 10);
  RemoveUI(*loose);
  EXPECT_TRUE(loose->isDisposed());
}

}  // namespace
}  // namespace game
