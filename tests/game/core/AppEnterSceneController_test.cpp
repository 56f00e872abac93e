// The boot as the player sees it: the logo with the build's version at once, the loading panel
// over it at 0.5 s, the logo gone at 1.0 s and the main menu just after; input and frame rate
// fixed, the store ready and the clock running before the hand-over; the entry scene's
// switches; the long-lived controllers alive in every later scene.
#include "game/flow/AppEnterSceneController.h"

#include <string>

#include <gtest/gtest.h>

#include "game/core/GameBoot.h"
#include "game/core/Prefs.h"
#include "game/flow/UI_UILoadingWithBack.h"
#include "game/host/LoadingCanvasController.h"
#include "game/host/adController.h"
#include "game/host/analyticsController.h"
#include "game/host/exitController.h"
#include "game/host/soundController.h"
#include "game/root/GameScenes.h"
#include "gui/TextField.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::BootOptions;
using test::GameBoot;

// GameBoot's constructor has already run one frame, and the times noted below count from there at
// 60 frames a second: 28 / 60 = 0.47 s, then 32 / 60 = 0.53 s. Each timed event is caught between
// two such points, one before it and one after it.
TEST(Boot, theLogoShowsTheVersionAtOnceAndTheMenuFollowsTheHandOver) {
  GameBoot boot;
  EXPECT_EQ(boot.scene(), kEntryScene);
  auto logo = boot.onRoot<UIVeltrum::UI_UILogo>("UILogo");
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->m_LabelVersionNumber->text(), std::string("v ") + FI_VERSION);
  EXPECT_EQ(logo->width(), boot.root().width());
  EXPECT_EQ(logo->height(), boot.root().height());
  EXPECT_EQ(logo->x(), 0);
  ASSERT_NE(AppEnterSceneController::Instance(), nullptr);
  // The controller's reference is weak, so it is locked first; it must lead to the very panel on
  // the root, not to a second instance.
  EXPECT_EQ(AppEnterSceneController::Instance()->m_UI_UILogo.lock(), logo);

  boot.frames(28);  // 0.47 s
  EXPECT_FALSE(boot.onRoot("UILoadingWithBack"));
  boot.frames(4);  // 0.53 s: the loading panel, above the logo
  auto loading = boot.onRoot<UIVeltrum::UI_UILoadingWithBack>("UILoadingWithBack");
  ASSERT_TRUE(loading);
  // Children with a higher index lie on top, which is also why onRoot searches from the end.
  EXPECT_GT(boot.root().getChildIndex(*loading), boot.root().getChildIndex(*logo));
  EXPECT_FALSE(loading->m_lblTips->text().empty());
  EXPECT_EQ(boot.scene(), kEntryScene);

  boot.frames(26);  // 0.97 s
  // The test's own reference keeps the panel object alive after the root lets it go, so its
  // disposal can still be asked about.
  EXPECT_FALSE(logo->isDisposed());
  boot.frames(4);  // 1.03 s
  EXPECT_TRUE(logo->isDisposed());
  EXPECT_FALSE(boot.onRoot("UILogo"));
  EXPECT_EQ(boot.scene(), "Main");
  boot.frames(4);  // 1.1 s
  EXPECT_TRUE(loading->isDisposed());
  ASSERT_EQ(boot.root().numChildren(), 1) << "the main menu alone";
  EXPECT_EQ(boot.root().getChildAt(0)->name(), "UIMain");
}

TEST(Boot, theFirstFrameFixesInputFrameRateAndFontAndReadiesTheStore) {
  GameBoot boot;
  EXPECT_FALSE(boot.app().multiTouch());
  EXPECT_EQ(boot.app().targetFrameRate(), 60);
  EXPECT_EQ(boot.toolkit().defaultFont(), "站酷快乐体2016修订版");
  EXPECT_TRUE(Prefs::InitState());
  // 60 is the first-run value; the store is new for this boot, so no saved number can take its
  // place.
  EXPECT_EQ(Prefs::TiLiNum(), 60);
  EXPECT_EQ(boot.data().getLifeTime(), 2) << "the clock's first step runs within the boot";
}

TEST(Boot, theLongLivedControllersAndTheSwitchesOutliveTheEntryScene) {
  BootOptions options;
  options.openAll = true;
  GameBoot boot(options);
  // 1.1 s is past the hand-over at 1.0 s, so the instances checked below have survived the change
  // of scene.
  boot.seconds(1.1);
  ASSERT_EQ(boot.scene(), "Main");
  EXPECT_NE(GameController::Instance(), nullptr);
  EXPECT_NE(DataController::Instance(), nullptr);
  EXPECT_NE(soundController::instance(), nullptr);
  EXPECT_NE(adController::instance(), nullptr);
  EXPECT_NE(LoadingCanvasController::instance(), nullptr);
  EXPECT_NE(analyticsController::instance(), nullptr);
  EXPECT_NE(exitController::instance(), nullptr);
  ASSERT_NE(AppEnterSceneController::Instance(), nullptr);
  EXPECT_TRUE(AppEnterSceneController::Instance()->IsOpenAll);
  EXPECT_FALSE(AppEnterSceneController::Instance()->needClear);
}

TEST(Boot, withoutTheSwitchesNothingIsOpenedOrCleared) {
  GameBoot boot;
  ASSERT_NE(AppEnterSceneController::Instance(), nullptr);
  EXPECT_FALSE(AppEnterSceneController::Instance()->IsOpenAll);
}

TEST(Boot, clearingTheStoreStartsEveryLaunchFromTheFirstRunDefaults) {
  // One folder for three boots makes them launches of the same install. Each of the first two sits
  // in its own block, so its session is closed before the next one opens the same store file.
  test_support::TempDir device;
  {
    GameBoot first(device, {});
    first.store().setInt("TiLiNum", 5);
    // The first-run defaults do not write this key, so its absence after the third boot shows that
    // the store was emptied and not just overwritten.
    first.store().setString("Marker", "kept?");
  }
  {
    GameBoot second(device, {});
    EXPECT_EQ(Prefs::TiLiNum(), 5) << "a plain launch keeps the store";
  }
  BootOptions clear;
  clear.clearStore = true;
  GameBoot third(device, clear);
  EXPECT_EQ(Prefs::TiLiNum(), 60);
  EXPECT_FALSE(third.store().hasKey("Marker"));
  EXPECT_EQ(third.data().getLevelState(1), 1);
  EXPECT_EQ(third.data().getLevelState(2), 0);
}

TEST(Boot, aRestartInTheSameProcessBootsTheGameAgain) {
  GameBoot boot;
  boot.seconds(1.1);
  boot.store().setInt("TiLiNum", 42);
  // GameBoot's accessors ask the session anew on each call, so the test holds no reference to the
  // app or the root across the restart.
  boot.session().restart();
  boot.frames(1);
  EXPECT_EQ(boot.scene(), kEntryScene);
  EXPECT_TRUE(boot.onRoot("UILogo"));
  EXPECT_EQ(Prefs::TiLiNum(), 42);
  boot.seconds(1.1);
  EXPECT_EQ(boot.scene(), "Main");
}

TEST(Boot, theLevelCommandStartsALevelThroughTheSceneFlowChargingNothing) {
  GameBoot boot;
  boot.seconds(1.1);
  const auto& hooks = boot.session().hooks();
  ASSERT_TRUE(hooks.startLevel);
  // The hook answers with a message when it refuses and with an empty text when the level starts.
  EXPECT_EQ(hooks.startLevel(boot.app(), boot.toolkit(), 21), "no level 21 in the level table");
  EXPECT_EQ(hooks.startLevel(boot.app(), boot.toolkit(), 0), "no level 0 in the level table");
  EXPECT_EQ(hooks.startLevel(boot.app(), boot.toolkit(), 2), "");
  EXPECT_TRUE(boot.onRoot("UIWhichDay"));
  // UIWhichDay is up as soon as the hook returns, while the level scene becomes active only later,
  // within these 2.1 s.
  boot.seconds(2.1);
  EXPECT_EQ(boot.scene(), boot.game().getLevelScenesName("2"));
  EXPECT_EQ(Prefs::TiLiNum(), 60);
}

}  // namespace
}  // namespace game
