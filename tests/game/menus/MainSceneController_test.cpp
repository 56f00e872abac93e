// The main menu on the booted game, driven by taps: the red badge counts the endings marked new,
// a playable level is paid for, shown chosen and entered half a second later (the prologue
// first for a new player's level 1), a short stamina opens the shortage dialog and charges
// nothing, chapter 2 is coming soon, a return from a level opens the level lists once, the
// first-run guide hand follows the pages and stays away afterwards, and every panel closes
// without leaving anything on the root.
#include <string>

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "game/core/GameBoot.h"
#include "game/core/GameRules.h"
#include "game/core/Prefs.h"
#include "game/menus/MainSceneController.h"
#include "game/menus/UI_UIAchievement.h"
#include "game/menus/UI_UISeting.h"
#include "game/menus/UI_UIStorys.h"
#include "gui/Controller.h"
#include "gui/List.h"
#include "gui/TextField.h"
#include "gui/Transition.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::GameBoot;
using namespace UIVeltrum;

// The stamina the tests expect a fresh store to give. Prices are checked against it, so a level
// that costs 5 must leave 55.
constexpr int kStartStamina = 60;

// The booted game on the main menu, the boot's own hand-over cut short: UIMain alone on the root.
struct MainMenu : ::testing::Test {
  // Declared first because members are built in order of declaration: game and data below are
  // references taken out of boot and need it alive.
  GameBoot boot;
  GameController& game = boot.game();
  DataController& data = boot.data();

  MainMenu() { boot.openMenu(); }

  // Looked up afresh on each call, since reopen() and a scene change replace or remove the menu,
  // and a Ref kept from before still points at the old one. Null when no UIMain is on the root.
  gui::Ref<UI_UIMain> menu() { return boot.onRoot<UI_UIMain>("UIMain"); }
  // Dereferences what find gives back without a check, so call it only while the scene "Main" is
  // loaded.
  MainSceneController& controller() { return *boot.app().scenes().find<MainSceneController>(); }
  // The scene "Main" built again, as the scene flow would after a level or a story.
  void reopen() {
    // Whatever the menu reads while it is built has to be stored before this call.
    boot.app().scenes().load("Main");
    boot.frames(1);
  }
  int page() { return menu()->m_c1->selectedIndex(); }
  void showPage(int page) {
    menu()->m_c1->setSelectedIndex(page);
    boot.seconds(0.5);  // the page's slide
  }
  static gui::Ref<UI_btnLevelInGList> item(const gui::Ref<gui::List>& list, int position) {
    return std::dynamic_pointer_cast<UI_btnLevelInGList>(list->getChildAt(position));
  }
  gui::Ref<UI_btnLevelInGList> level(int n) {
    // Levels count from 1 and list children from 0, and chapter two's list starts over at 0. Level
    // 7 is child 6 of the first list; with chapter two starting at 21, level 24 is child 3 of the
    // second.
    return n >= rules::kFirstLevelOfChapterTwo ? item(menu()->m_glistLevels2, n - rules::kFirstLevelOfChapterTwo) : item(menu()->m_glistLevels, n - 1);
  }
  static int pageOf(const gui::Ref<UI_btnLevelInGList>& button) { return button->m_c1->selectedIndex(); }
  // Taps a level button on the level lists, after showing its chapter's list.
  void tapLevel(int n) {
    showPage(MainSceneController::kLevelsPage);
    // Chapter two's list is brought up by the callback itself. Nothing here switches back to
    // chapter one, so tapLevel(1) counts on the first list being the one on show.
    if (n >= rules::kFirstLevelOfChapterTwo) controller().OnClickedChapter2();
    boot.tap(*level(n));
  }
};

// ---- the red badge -------------------------------------------------------------------------------

struct BadgeCase {
  const char* newFlags;  // the stored "AchievementsIsNew"
  bool shown;
  const char* number;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test beside the one MainMenu already has.
struct RedBadge : MainMenu, ::testing::WithParamInterface<BadgeCase> {};

TEST_P(RedBadge, countsTheEndingsMarkedNewEitherWay) {
  Prefs::setAchievementsIsNew(GetParam().newFlags);
  controller().updateRedPoint();
  const auto& badge = menu()->m_RedPointTip;
  EXPECT_EQ(badge->visible(), GetParam().shown);
  if (GetParam().shown) EXPECT_EQ(badge->m_lblNum->text(), GetParam().number);
}

// A flag of 1 or -1 counts, whatever its ending; 0 and 2 do not. The third case has two 1s, one -1
// and a 0, which makes "3". The last case is valid JSON but an array, not a dictionary, and shows
// no badge.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, RedBadge,
    ::testing::Values(BadgeCase{"", false, ""}, BadgeCase{R"({"gutou_1":0,"gutou_-1":0,"yezi_1":2})", false, ""},
                      BadgeCase{R"({"gutou_1":1,"yezi_1":1,"yezi_-2":0,"gutou_-1":-1})", true, "3"},
                      BadgeCase{R"({"gutou_-1":-1})", true, "1"}, BadgeCase{"[1,1,1]", false, ""}));

TEST_F(MainMenu, theBadgeIsCountedWhenTheMenuIsBuilt) {
  Prefs::setAchievementsIsNew(R"({"gutou_1":1,"yezi_-1":1})");
  reopen();
  EXPECT_TRUE(menu()->m_RedPointTip->visible());
  EXPECT_EQ(menu()->m_RedPointTip->m_lblNum->text(), "2");
}

// ---- choosing a level ----------------------------------------------------------------------------

TEST_F(MainMenu, theListsAreNumberedAndShowEachLevelsState) {
  EXPECT_EQ(level(1)->m_txtLevelNum->text(), "1");
  EXPECT_EQ(level(7)->m_txtLevelNum2->text(), "7");
  EXPECT_EQ(level(21)->m_txtLevelNum->text(), "21");
  EXPECT_EQ(level(40)->m_txtLevelNum2->text(), "40");
  EXPECT_EQ(pageOf(level(1)), MainSceneController::kLevelPlayable);
  EXPECT_EQ(pageOf(level(2)), MainSceneController::kLevelLocked);
  EXPECT_EQ(pageOf(level(21)), MainSceneController::kLevelComingSoon);
  EXPECT_EQ(pageOf(level(40)), MainSceneController::kLevelComingSoon);
}

TEST_F(MainMenu, choosingLevel3PaysFiveShowsItChosenAndEntersItHalfASecondLater) {
  data.setLevelState(3, 1);
  reopen();
  // Put on the chosen page by hand, so that the tap on level 3 has something to undo. Level 24
  // must go back to coming soon, its own state, and not to playable.
  level(24)->m_c1->setSelectedIndex(MainSceneController::kLevelChosen);
  tapLevel(3);

  EXPECT_EQ(data.getTiLi(), kStartStamina - 5);
  EXPECT_EQ(pageOf(level(3)), MainSceneController::kLevelChosen);
  EXPECT_EQ(pageOf(level(1)), MainSceneController::kLevelPlayable);
  EXPECT_EQ(pageOf(level(2)), MainSceneController::kLevelLocked);
  EXPECT_EQ(pageOf(level(24)), MainSceneController::kLevelComingSoon) << "chosen buttons go back";
  // Held because menu() finds nothing once the scene has changed; the Ref keeps the object alive
  // so that isDisposed() can still be asked.
  auto shown = menu();

  boot.frames(26);  // 0.47 s after the tap
  EXPECT_FALSE(boot.onRoot<UI_UIWhichDay>("UIWhichDay"));
  boot.frames(4);
  auto intro = boot.onRoot<UI_UIWhichDay>("UIWhichDay");
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->m_lblTitle->text(), "3");
  EXPECT_TRUE(shown->isDisposed());
  EXPECT_EQ(boot.countOnRoot("UIMain"), 0);
  ASSERT_TRUE(game.mLevelScenes);
  EXPECT_EQ(game.mLevelScenes->Index, "3");
}

TEST_F(MainMenu, tooLittleStaminaOpensTheShortageDialogAndChargesNothing) {
  Prefs::setIsStory01Played(true);
  // The value is added, not set: 60 - 57 leaves 3, which is below the price of 5.
  data.setTiLi(-57, false);
  tapLevel(1);
  EXPECT_TRUE(boot.onRoot<UI_UITiLi>("m_UI_UITiLi"));
  EXPECT_EQ(data.getTiLi(), 3);
  EXPECT_EQ(pageOf(level(1)), MainSceneController::kLevelPlayable);
  boot.seconds(1);
  EXPECT_EQ(boot.scene(), "Main");
  EXPECT_FALSE(boot.onRoot<UI_UIWhichDay>("UIWhichDay"));
  EXPECT_TRUE(menu());
}

TEST_F(MainMenu, chapterTwoIsComingSoonAndCostsNothing) {
  tapLevel(21);
  auto message = boot.onRoot<UI_UIYes>("UIYes");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->m_lblContent->text(), data.getLocalValue("Chapter2IsComingSoon"));
  EXPECT_EQ(data.getTiLi(), kStartStamina);
  EXPECT_EQ(pageOf(level(21)), MainSceneController::kLevelComingSoon);
}

TEST_F(MainMenu, aLevelWhoseGoodEndingWasReachedIsMarkedAndStillStarts) {
  Prefs::setIsStory01Played(true);
  // Levels 2 and 3 are opened so that they could show as cleared if the failure ending counted.
  data.setLevelState(2, 1);
  data.setLevelState(3, 1);
  data.setAchievementsState("yasuobinggan_1", 1);
  data.setAchievementsState("gutou_-1", 1);  // a failure ending marks nothing
  reopen();
  EXPECT_EQ(pageOf(level(1)), MainSceneController::kLevelCleared);
  EXPECT_EQ(pageOf(level(2)), MainSceneController::kLevelPlayable);
  EXPECT_EQ(pageOf(level(3)), MainSceneController::kLevelPlayable);
  tapLevel(1);
  EXPECT_EQ(data.getTiLi(), kStartStamina - 5);
  EXPECT_EQ(pageOf(level(1)), MainSceneController::kLevelChosen);
  boot.seconds(0.55);
  EXPECT_TRUE(boot.onRoot<UI_UIWhichDay>("UIWhichDay"));
}

TEST_F(MainMenu, lockedAndChosenButtonsIgnoreTaps) {
  tapLevel(2);
  // Forced by hand, with no entry under way, so an untouched stamina can only mean that the button
  // ignored the tap.
  level(1)->m_c1->setSelectedIndex(MainSceneController::kLevelChosen);
  boot.tap(*level(1));
  boot.seconds(1);
  EXPECT_EQ(data.getTiLi(), kStartStamina);
  EXPECT_FALSE(boot.onRoot<UI_UIWhichDay>("UIWhichDay"));
  EXPECT_EQ(boot.scene(), "Main");
}

TEST_F(MainMenu, aNewPlayersLevelOneStartsWithThePrologue) {
  // A fresh store has no record of the prologue, and that sends the tap to ManHua01 instead of the
  // level. The price of 5 is still taken.
  tapLevel(1);
  boot.seconds(0.55);
  EXPECT_EQ(boot.scene(), "ManHua01");
  EXPECT_FALSE(game.isFromStoryList);
  EXPECT_EQ(data.getTiLi(), kStartStamina - 5);
  EXPECT_EQ(boot.countOnRoot("UIMain"), 0);
}

TEST_F(MainMenu, aPlayerWhoHasSeenThePrologueGoesStraightToLevelOne) {
  Prefs::setIsStory01Played(true);
  tapLevel(1);
  boot.seconds(0.55);
  auto intro = boot.onRoot<UI_UIWhichDay>("UIWhichDay");
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->m_lblTitle->text(), "1");
}

TEST_F(MainMenu, leavingByAnotherRouteTakesTheMenuOffTheRoot) {
  // Goes round the level button and its callback, so the menu's removal has to come with the scene
  // change and not from the tap.
  game.ChangeSceneToLevel("2");
  boot.seconds(2.1);
  EXPECT_NE(boot.scene(), "Main");
  EXPECT_EQ(boot.countOnRoot("UIMain"), 0);
}

// ---- pages and the guide ------------------------------------------------------------------------

TEST_F(MainMenu, aReturnFromALevelOpensTheLevelListsOnce) {
  EXPECT_EQ(page(), 0);
  // A flag for one use: building the menu reads it, opens the level page and sets it back to
  // false, which is why the second reopen() lands on page 0.
  data.isBack = true;
  reopen();
  EXPECT_EQ(page(), MainSceneController::kLevelsPage);
  EXPECT_FALSE(data.isBack);
  reopen();
  EXPECT_EQ(page(), 0);
}

TEST_F(MainMenu, aFirstRunsGuideHandLeadsFromStartToChapterOneToLevelOne) {
  auto guide = menu()->m_n156;
  EXPECT_TRUE(guide->visible());
  boot.tap(*menu()->m_btnStart);
  EXPECT_TRUE(guide->m_t0->playing());
  boot.seconds(0.5);
  boot.tap(*menu()->m_btnStartChapter1);
  EXPECT_FALSE(guide->m_t0->playing());
  EXPECT_TRUE(guide->m_t1->playing());
  EXPECT_TRUE(menu()->m_glistLevels->visible());
  EXPECT_FALSE(menu()->m_glistLevels2->visible());

  // Back a page, the hand points at chapter 1 again; chapter 2's list has no level 1 to point at.
  boot.tap(*menu()->m_btnReturn2);
  EXPECT_TRUE(guide->m_t0->playing());
  EXPECT_FALSE(guide->m_t1->playing());
  boot.seconds(0.5);
  boot.tap(*menu()->m_btnStartChapter2);
  EXPECT_FALSE(guide->visible());
  boot.seconds(0.5);
  boot.tap(*menu()->m_btnReturn2);
  EXPECT_TRUE(guide->visible());
}

TEST_F(MainMenu, withTheGuideDoneTheHandStaysAwayAndItsTransitionsStayStill) {
  Prefs::setGuide(1);
  reopen();
  auto guide = menu()->m_n156;
  EXPECT_FALSE(guide->visible());
  boot.tap(*menu()->m_btnStart);
  boot.seconds(0.5);
  boot.tap(*menu()->m_btnStartChapter1);
  // The buttons tapped above start the hand's transitions in a first run, so their staying still
  // here comes from the guide being done.
  for (const auto& t : {guide->m_t0, guide->m_t1, guide->m_t2}) EXPECT_FALSE(t->playing()) << t->name();
}

TEST_F(MainMenu, theChapterReturnButtonPlaysTheTitleAnimationAgain) {
  boot.tap(*menu()->m_btnStart);
  // Shows that leaving the title page stops the animation; without this, the last check would also
  // pass on one that had kept playing.
  EXPECT_FALSE(menu()->m_t0->playing());
  boot.seconds(0.5);
  boot.tap(*menu()->m_btnReturn1);
  EXPECT_EQ(page(), 0);
  EXPECT_TRUE(menu()->m_t0->playing());
}

// ---- the panels ---------------------------------------------------------------------------------

TEST_F(MainMenu, theSettingsAboutAndStoryPanelsCloseWithoutATrace) {
  // Taken before the first panel opens, so a panel left behind by any of the three makes the last
  // count too high.
  const int before = boot.root().numChildren();
  controller().OnBtnSettingCallback();
  auto settings = boot.onRoot<UI_UISeting>("UISeting");
  ASSERT_TRUE(settings);
  boot.tap(*settings->m_btnClose);
  EXPECT_TRUE(settings->isDisposed());

  boot.tap(*menu()->m_btnAbout);
  auto about = boot.onRoot<UI_UIAbout>("UIAbout");
  ASSERT_TRUE(about);
  boot.seconds(0.4);  // its pop-in
  boot.tap(*about->m_btnNo);
  EXPECT_TRUE(about->isDisposed());

  boot.tap(*menu()->m_btnStory);
  auto stories = boot.onRoot<UI_UIStorys>("UI_UIStorys");
  ASSERT_TRUE(stories);
  EXPECT_EQ(stories->x(), (boot.root().width() - stories->width()) / 2);
  boot.tap(*stories->m_btnClose);
  EXPECT_TRUE(stories->isDisposed());
  EXPECT_EQ(boot.root().numChildren(), before);
}

TEST_F(MainMenu, theHowToPlayOverlayLoopsAtHalfSpeedUntilClosed) {
  boot.tap(*menu()->m_btnHowToPlay);
  auto overlay = boot.onRoot<UI_story>("story");
  ASSERT_TRUE(overlay);
  EXPECT_FLOAT_EQ(overlay->m_t6->timeScale(), 0.5f);
  // At half speed one play takes twice its totalDuration. A transition of 4 s would end after 8,
  // and the check comes at 9, so it can be playing only if it has started again.
  boot.seconds(overlay->m_t6->totalDuration() * 2 + 1);  // past the end of one play, at half speed
  EXPECT_TRUE(overlay->m_t6->playing());
  boot.tap(*overlay->m_n78);
  EXPECT_TRUE(overlay->isDisposed());
}

TEST_F(MainMenu, theBookIsNamedFilledAndItsReturnRecountsTheBadge) {
  boot.tap(*menu()->m_btnAchieve);
  auto book = boot.onRoot<UI_UIAchievement>("UI_UIAchievement");
  ASSERT_TRUE(book);
  boot.seconds(0.1);
  EXPECT_FALSE(book->AchievementsListOfClear.empty()) << "filled by its Init";
  // Written while the book is open and after the menu last counted, so the "1" below proves a
  // recount on return.
  Prefs::setAchievementsIsNew(R"({"gutou_1":1})");
  boot.tap(*book->m_btnReturn);
  EXPECT_TRUE(book->isDisposed());
  EXPECT_TRUE(menu()->m_RedPointTip->visible());
  EXPECT_EQ(menu()->m_RedPointTip->m_lblNum->text(), "1");
}

}  // namespace
}  // namespace game
