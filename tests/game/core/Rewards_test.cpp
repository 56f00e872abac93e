// The rewards and the stamina popup on the booted game: the dispatch grants 10 stamina or the
// requested hint 0.016 s after the call and closes what it finds by name only when it is the
// dialog it expects; the daily reward gives 20 at once; the popup shows the signed change from
// 0.05 s to 0.805 s after it was asked for.
#include <string>

#include <gtest/gtest.h>

#include "game/core/GameBoot.h"
#include "game/flow/GameController.h"
#include "game/flow/UI_UIQuestion.h"
#include "gui/TextField.h"
#include "support/GuiFixture.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::GameBoot;
using namespace UIVeltrum;

// The booted game on the main menu, its hand-over cut short.
struct Rewards : ::testing::Test {
  GameBoot boot;
  GameController& game = boot.game();
  DataController& data = boot.data();

  // Leaves the root empty, which the checks on numChildren further down rely on.
  Rewards() { boot.skipToMenu(); }

  // A plain component standing on the root under a dialog's name.
  gui::Ref<gui::Component> impostor(const char* name) {
    // A bare component has the dialog's name but not its class, so a lookup by name alone would
    // take it for the dialog.
    auto c = test_support::component(name, 0, 0, 10, 10);
    boot.root().addChild(c);
    return c;
  }
};

TEST_F(Rewards, aStaminaRewardComesAStepAfterTheCallAndClosesTheShortageDialog) {
  game.ShowTiLINotEnough();
  auto dialog = boot.onRoot<UI_UITiLi>("m_UI_UITiLi");
  ASSERT_TRUE(dialog);
  game.isTiliReward = true;
  game.callback_Reward();
  EXPECT_FALSE(game.isTiliReward) << "cleared at the call";
  // The grant waits 0.016 s, a little less than one frame of 1/60 s. The stock is therefore still
  // the first-run 60 here, and a single frame brings both the 10 and the closing.
  EXPECT_EQ(data.getTiLi(), 60);
  EXPECT_FALSE(dialog->isDisposed());
  boot.frames(1);
  EXPECT_EQ(data.getTiLi(), 70);
  EXPECT_TRUE(dialog->isDisposed());
}

TEST_F(Rewards, aStaminaRewardWithoutItsDialogIsStillGranted) {
  game.isTiliReward = true;
  game.callback_Reward();
  boot.frames(1);
  EXPECT_EQ(data.getTiLi(), 70);
}

TEST_F(Rewards, somethingElseUnderTheDialogsNameIsLeftAlone) {
  auto stranger = impostor("m_UI_UITiLi");
  game.isTiliReward = true;
  game.callback_Reward();
  boot.frames(1);
  EXPECT_EQ(data.getTiLi(), 70);
  EXPECT_FALSE(stranger->isDisposed());
  EXPECT_TRUE(stranger->onStage());
}

TEST_F(Rewards, aHintRewardShowsTheRequestedHintOfTheRunningLevel) {
  const std::string scene = game.getLevelScenesName("2");
  boot.app().scenes().load(scene);
  boot.frames(1);
  const std::string key = levelKeyOf(scene);
  // Set to 1 beforehand, so that the 2 expected below can come only from the hint reward.
  data.setLevelTipsState(key, 1);
  game.tipsIndex = 2;
  game.callback_Reward();
  EXPECT_FALSE(boot.onRoot("UIYes"));
  boot.frames(1);
  auto hint = boot.onRoot<UI_UIYes>("UIYes");
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->m_lblContent->text(), data.getLevelTip(key, 2));
  EXPECT_EQ(data.getLevelTipsState(key), 2);
  // One callback serves both rewards: with isTiliReward left false it takes the hint branch and
  // the stock stays at 60.
  EXPECT_EQ(data.getTiLi(), 60);
}

TEST_F(Rewards, aHintRewardRefreshesTheOpenQuestionPanelAndNothingElseOfItsName) {
  auto stranger = impostor("UI_UIQuestion");
  game.tipsIndex = 1;
  game.callback_Reward();
  boot.frames(1);
  EXPECT_TRUE(boot.onRoot("UIYes"));
  EXPECT_FALSE(stranger->isDisposed());
  auto question = UI_UIQuestion::CreateInstance();
  ASSERT_TRUE(question);
  // Named by hand because the reward looks the panel up by this name.
  question->setName("UI_UIQuestion");
  boot.root().addChild(question);
  game.callback_Reward();
  boot.frames(1);
  // The first reward's hint is still up; the second adds its own instead of reusing it.
  EXPECT_EQ(boot.countOnRoot("UIYes"), 2);
  EXPECT_FALSE(question->isDisposed());
}

TEST_F(Rewards, theDailyRewardGivesTwentyAtOnceAndClosesItsDialogAStepLater) {
  game.ShowNewDayReward();
  auto dialog = boot.onRoot<UI_UITiLiNewDay>("m_UI_UITiLiNewDay");
  game.callback_Reward2();
  EXPECT_EQ(data.getTiLi(), 80);
  EXPECT_FALSE(dialog->isDisposed());
  boot.frames(1);
  EXPECT_TRUE(dialog->isDisposed());
  auto stranger = impostor("m_UI_UITiLiNewDay");
  game.callback_Reward2();
  boot.frames(1);
  // 80 + 20 reaches 100, the top of the stock's range, so a further reward here could not show its
  // full amount.
  EXPECT_EQ(data.getTiLi(), 100);
  EXPECT_FALSE(stranger->isDisposed());
}

// ---- the stamina popup -----------------------------------------------------------------------

TEST_F(Rewards, thePopupShowsTheSignedChangeFromAFiftiethOfASecondOn) {
  const std::pair<int, const char*> cases[] = {{-5, "-5"}, {5, "+5"}, {20, "+20"}, {-100, "-100"}};
  for (const auto& [num, shown] : cases) {
    game.effectTiLi(num);
    // Two frames are 0.033 s and four are 0.067 s, one on each side of the 0.05 s at which the
    // popup appears.
    boot.frames(2);
    EXPECT_FALSE(boot.onRoot("UITiLiEffect")) << "not on the root before 0.05 s";
    boot.frames(2);
    auto popup = boot.onRoot<UI_UITiLiEffect>("UITiLiEffect");
    ASSERT_TRUE(popup) << num;
    EXPECT_EQ(popup->m_ntili->text(), shown);
    EXPECT_EQ(popup->width(), boot.root().width());
    EXPECT_EQ(popup->x(), 0);
    // 47 frames in all, still short of 0.805 s; the three that follow make 50 and pass it.
    boot.frames(43);  // 0.78 s
    EXPECT_FALSE(popup->isDisposed());
    boot.frames(3);  // 0.83 s
    EXPECT_TRUE(popup->isDisposed());
    EXPECT_FALSE(boot.onRoot("UITiLiEffect"));
  }
}

TEST_F(Rewards, noChangeMakesNoPopup) {
  game.effectTiLi(0);
  // Ten frames are 0.167 s, long past the moment a popup would have appeared.
  boot.frames(10);
  EXPECT_EQ(boot.root().numChildren(), 0);
}

TEST_F(Rewards, everyStoredChangeOfTheStockShowsItsPopup) {
  // The stock goes from 60 to 55 and back to 60. Each change asks for its own popup, and the two
  // stand side by side because neither replaces the other.
  data.setTiLi(-5, false);
  data.setTiLi(5, false);
  boot.frames(4);
  EXPECT_EQ(boot.countOnRoot("UITiLiEffect"), 2);
  // 60 - 500 would fall below zero. The two earlier popups are only 0.13 s old at the next check,
  // so a third would raise the count.
  data.setTiLi(-500, false);  // refused: nothing shown
  boot.frames(4);
  EXPECT_EQ(boot.countOnRoot("UITiLiEffect"), 2);
}

TEST_F(Rewards, aPopupClosedEarlyIsLeftAloneByItsTimedSteps) {
  game.effectTiLi(5);
  boot.frames(4);
  auto popup = boot.onRoot("UITiLiEffect");
  ASSERT_TRUE(popup);
  // Closed by hand at 0.067 s, while the popup's own closing at 0.805 s is still to come; that
  // step must cope with a popup already disposed.
  popup->removeFromParent();
  popup->dispose();
  boot.seconds(1);
  EXPECT_EQ(boot.root().numChildren(), 0);
}

TEST_F(Rewards, theGameCanEndWhileRewardsAndPopupsAreOnTheirWay) {
  game.effectTiLi(5);
  game.isTiliReward = true;
  game.callback_Reward();
  game.ShowNewDayReward();
  game.callback_Reward2();
  // The popup, the stamina grant and the closing of the daily dialog are all still waiting at this
  // point, and none of them may reach the new session's root.
  boot.session().restart();  // ends everything as a kill would, then boots again
  boot.seconds(1.2);
  EXPECT_EQ(boot.scene(), "Main");
  ASSERT_EQ(boot.root().numChildren(), 1) << "the main menu alone";
  EXPECT_EQ(boot.root().getChildAt(0)->name(), "UIMain");
}

}  // namespace
}  // namespace game
