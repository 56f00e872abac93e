// The waiting pane: made on demand over everything, following the root's size, gone 3 s after
// each showLoading whatever happens meanwhile; hiding a pane that is not there does nothing.
#include "game/host/LoadingCanvasController.h"

#include <limits>

#include <gtest/gtest.h>

#include "game/core/GameBoot.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::GameBoot;

// The booted game on the main menu, its hand-over cut short.
struct WaitingPane : ::testing::Test {
  GameBoot boot;
  LoadingCanvasController& loading = *LoadingCanvasController::instance();

  WaitingPane() { boot.skipToMenu(); }
  gui::Ref<gui::Component> pane() { return boot.onRoot("UILoading"); }
};

TEST_F(WaitingPane, hidingBeforeAnyShowDoesNothing) {
  const int before = boot.root().numChildren();
  loading.hideLoading();
  EXPECT_EQ(boot.root().numChildren(), before);
  EXPECT_FALSE(gui::lockAlive(loading._modalWaitPane));
}

TEST_F(WaitingPane, thePaneCoversTheRootAboveEverythingAddedLater) {
  loading.showLoading();
  auto shown = pane();
  ASSERT_TRUE(shown);
  EXPECT_TRUE((std::dynamic_pointer_cast<UIVeltrum::UI_UILoading>(shown)));
  EXPECT_EQ(shown->sortingOrder(), std::numeric_limits<int>::max());
  EXPECT_EQ(shown->width(), boot.root().width());
  EXPECT_EQ(shown->home().lock().get(), &boot.root());
  boot.game().showMessage("notice", "ItemsMoreThanFour");
  EXPECT_EQ(boot.root().getChildIndex(*shown), boot.root().numChildren() - 1);
  boot.root().setSize(1000, 600);
  EXPECT_EQ(shown->width(), 1000);
  EXPECT_EQ(shown->height(), 600);
}

TEST_F(WaitingPane, eachShowRemovesThePaneThreeSecondsLaterWhateverCameBetween) {
  loading.showLoading();
  auto first = pane();
  boot.seconds(2);
  loading.showLoading();  // the pane is up: the same one stays
  EXPECT_EQ(pane(), first);
  EXPECT_EQ(boot.countOnRoot("UILoading"), 1);
  boot.seconds(0.98);
  EXPECT_FALSE(first->isDisposed());
  boot.seconds(0.04);  // 3.02 s after the first call
  EXPECT_TRUE(first->isDisposed());
  EXPECT_FALSE(pane());
  boot.seconds(2.1);  // the second call's removal finds nothing
  EXPECT_FALSE(pane());
}

TEST_F(WaitingPane, aHiddenPaneIsMadeAfreshByTheNextShow) {
  loading.showLoading();
  auto first = pane();
  loading.hideLoading();
  EXPECT_TRUE(first->isDisposed());
  loading.hideLoading();
  loading.showLoading();
  auto second = pane();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  boot.seconds(1);
  loading.hideLoading();
  boot.seconds(2.1);  // the removals of both calls come and find it gone
  EXPECT_FALSE(pane());
}

}  // namespace
}  // namespace game
