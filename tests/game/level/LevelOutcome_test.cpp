// The endings of a level: the records written when the ending's hook fires, the win and lose
// panels a second later with the ending's picture and text, stamina given and charged, the
// ways out of the level, the pause panel, and the advertisements' chances on a phone.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Platform.h"
#include "engine/Random.h"
#include "game/core/Prefs.h"
#include "game/flow/UI_UILoadingWithBack.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFixture.h"
#include "game/level/detail/LevelExits.h"
#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/Loader.h"
#include "gui/TextField.h"
#include "gui/Transition.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::LevelFixture;
using UIVeltrum::UI_UILose;
using UIVeltrum::UI_UIPause;
using UIVeltrum::UI_UIWin;

// Opens a level on the default platform, level 1 unless told otherwise, and offers the two endings
// as shortcuts. Ending callbacks write their records at once, while the panel and the stamina
// follow a second later, so the tests look at the store and the screen at different times. The
// lookups give null for a disposed panel, so tests keep a reference when they check that one was
// closed.
struct Outcome : ::testing::Test {
  LevelFixture f;
  explicit Outcome(int level = 1) { f.openLevel(level); }

  LevelController& c() { return f.controller(); }
  GameController& game() { return f.game(); }
  DataController& data() { return f.data(); }

  gui::Ref<UI_UIWin> winPanel() { return f.onRoot<UI_UIWin>("m_UI_UIWin"); }
  gui::Ref<UI_UILose> losePanel() { return f.topmost<UI_UILose>(); }
  gui::Ref<UI_UIPause> pausePanel() { return f.onRoot<UI_UIPause>("m_UI_UIPause"); }
  gui::Ref<gui::Component> staminaDialog() { return f.onRoot<gui::Component>("m_UI_UITiLi"); }

  // The ending's index has to be set before the callback, since it becomes part of the record's
  // key: level 1 with ending 1 writes yasuobinggan_1. The 1.05 s carry the test just past the
  // panel's delay of one second.
  void win(int ending = 1) {
    game().currentAchievementIndex = ending;
    c().GameWinCallback();
    f.seconds(1.05);
  }
  void lose(int ending = -1) {
    game().currentAchievementIndex = ending;
    c().GameOverCallback();
    f.seconds(1.05);
  }
};

TEST_F(Outcome, aGoodEndingIsRecordedWhenItsHookFiresAndItsPanelShowsASecondLater) {
  auto ending = f.level().story("t8");
  ending->setHook("gamewin", [this] { c().GameWinCallback(); });
  game().currentAchievementIndex = 1;
  c().playTransIndex(ending, true);
  // The times add up along the story. The record is missing at 0.45 s and there at 0.55 s, so the
  // hook fires in between. The panel is missing at 1.45 s and there at 1.6 s, which is one second
  // after the hook.
  f.seconds(0.45);
  EXPECT_FALSE(data().getAchievementsState("yasuobinggan_1"));
  f.seconds(0.1);  // the hook has fired
  EXPECT_TRUE(data().getAchievementsState("yasuobinggan_1"));
  EXPECT_EQ(data().getAchievementsIsNew("yasuobinggan_1"), 1);
  EXPECT_EQ(data().getLevelState(2), 1) << "the next level is playable";
  EXPECT_FALSE(winPanel()) << "not shown yet";
  // The five points come with the panel and not with the record, so stamina is still 60 here and
  // 65 further down.
  EXPECT_EQ(data().getTiLi(), 60);
  f.seconds(0.9);
  EXPECT_FALSE(winPanel());
  f.seconds(0.15);
  auto panel = winPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->width(), f.root().width());
  EXPECT_EQ(panel->height(), f.root().height());
  EXPECT_EQ(data().getTiLi(), 65);
  const auto record = game().getAchievementsInfo("yasuobinggan_1");
  ASSERT_TRUE(record);
  EXPECT_EQ(panel->m_imgWinContent->url(), record->TipURL);
  EXPECT_EQ(panel->m_txtWinContent->text(), record->Content);
  EXPECT_TRUE(panel->m_imgIsNew->visible());
  EXPECT_TRUE(c().m_block().lock()->visible()) << "the ending was played locked";
}

TEST_F(Outcome, anEndingReachedBeforeShowsNoBadgeAndIsMarkedNewAgain) {
  // The badge depends on whether the ending had been reached before, the stored mark on the ending
  // just played. Starting the mark at 0 shows that the win writes 1 again.
  data().setAchievementsState("yasuobinggan_1", 1);
  data().setAchievementsIsNew("yasuobinggan_1", 0);
  win();
  ASSERT_TRUE(winPanel());
  EXPECT_FALSE(winPanel()->m_imgIsNew->visible());
  EXPECT_TRUE(data().getAchievementsState("yasuobinggan_1"));
  EXPECT_EQ(data().getAchievementsIsNew("yasuobinggan_1"), 1);
}

// Whether the failure ending is in the store before the level is lost; the badge on the lose panel
// is the opposite of it.
struct LoseCase {
  bool reachedBefore;
};
void PrintTo(const LoseCase& l, std::ostream* os) { *os << (l.reachedBefore ? "reached before" : "new"); }

class Losing : public ::testing::TestWithParam<LoseCase> {};

// Uses level 2, whose failure ending has the key gutou_-1. The mark is -1 for a failure where a
// win writes 1, and it is put to 0 first so that the callback has to set it in both cases.
TEST_P(Losing, aFailureEndingIsRecordedOnceAndMarkedNewEveryTime) {
  LevelFixture f;
  f.openLevel(2);
  auto& data = f.data();
  if (GetParam().reachedBefore) data.setAchievementsState("gutou_-1", 1);
  data.setAchievementsIsNew("gutou_-1", 0);
  f.game().currentAchievementIndex = -1;
  f.controller().GameOverCallback();
  EXPECT_TRUE(data.getAchievementsState("gutou_-1"));
  EXPECT_EQ(data.getAchievementsIsNew("gutou_-1"), -1);
  EXPECT_EQ(data.getLevelState(3), 0) << "a failure unlocks nothing";
  // The records above are written within the callback; the panel still has its second to wait.
  EXPECT_FALSE(f.topmost<UI_UILose>());
  f.seconds(1.05);
  auto panel = f.topmost<UI_UILose>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->parent(), &f.root());
  EXPECT_EQ(panel->m_imgIsNew->visible(), !GetParam().reachedBefore);
  const auto record = f.game().getAchievementsInfo("gutou_-1");
  ASSERT_TRUE(record);
  EXPECT_EQ(panel->m_imgLoseContent->url(), record->TipURL);
  EXPECT_EQ(panel->m_txtLoseContent->text(), record->Content);
  EXPECT_EQ(data.getTiLi(), 60) << "losing gives no stamina";
}

INSTANTIATE_TEST_SUITE_P(Endings, Losing, ::testing::Values(LoseCase{false}, LoseCase{true}));

TEST_F(Outcome, anEndingWithoutARecordShowsNothingButIsRecorded) {
  // A panel nobody has filled in. Ending 7 has no entry in the table, so the win panel has to keep
  // these default contents, while the store records the ending all the same.
  const auto fresh = UI_UIWin::CreateInstance();
  win(7);
  ASSERT_TRUE(winPanel());
  EXPECT_EQ(winPanel()->m_imgWinContent->url(), fresh->m_imgWinContent->url());
  EXPECT_EQ(winPanel()->m_txtWinContent->text(), fresh->m_txtWinContent->text());
  EXPECT_TRUE(data().getAchievementsState("yasuobinggan_7"));
}

TEST_F(Outcome, aPanelDueAfterTheSceneChangedNeverShowsButTheRecordsStay) {
  game().currentAchievementIndex = 1;
  c().GameWinCallback();
  // Leaves the level while the panel is still waiting. The panel and its stamina are dropped with
  // the scene, but the record had already been written by the callback.
  f.app().scenes().load("Main");
  f.seconds(1.2);
  EXPECT_FALSE(winPanel());
  EXPECT_EQ(data().getTiLi(), 60);
  EXPECT_TRUE(data().getAchievementsState("yasuobinggan_1"));
}

// ---- stamina and the win panel by level -------------------------------------------------------------

struct WinCase {
  int level;          // 40: a record of that index stands in for the current level
  int staminaAfter;   // from 60
  int page;           // of the win panel's m_c1
};
void PrintTo(const WinCase& w, std::ostream* os) { *os << "level " << w.level; }

class WinByLevel : public ::testing::TestWithParam<WinCase> {};

// Checks the stamina and the panel's page for one level. Each case needs a level of its own, so
// the fixture is built inside the test.
TEST_P(WinByLevel, givesStaminaExceptAtTheLastLevelOfTheChapter) {
  LevelFixture f;
  f.openLevel(GetParam().level == 40 ? 1 : GetParam().level);
  // Only the current record is replaced: the scene stays that of level 1, and the win code sees
  // index 40.
  if (GetParam().level == 40) f.game().mLevelScenes = LevelScenes{"40", "Level_yasuobinggan", "Test"};
  f.game().currentAchievementIndex = 1;
  f.controller().GameWinCallback();
  f.seconds(1.05);
  auto panel = f.onRoot<UI_UIWin>("m_UI_UIWin");
  ASSERT_TRUE(panel);
  EXPECT_EQ(f.data().getTiLi(), GetParam().staminaAfter);
  EXPECT_EQ(panel->m_c1->selectedIndex(), GetParam().page);
}

// Levels 19 and 20 sit on either side of the rule, with 65 and 60 points afterwards. Level 40
// gives stamina like an ordinary level, but turns the panel to page 1.
INSTANTIATE_TEST_SUITE_P(Levels, WinByLevel,
                         ::testing::Values(WinCase{1, 65, 0}, WinCase{19, 65, 0}, WinCase{20, 60, 0}, WinCase{40, 65, 1}));

// ---- the ways out ---------------------------------------------------------------------------------------

TEST_F(Outcome, backToTheMenuFromTheWinPanel) {
  win();
  // Kept before the tap, because winPanel() finds nothing once the panel is disposed.
  auto panel = winPanel();
  f.tap(*panel->m_btnReplay);
  EXPECT_TRUE(panel->isDisposed());
  EXPECT_EQ(f.level().disposals, 1);
  EXPECT_TRUE(data().isBack);
  EXPECT_TRUE(f.topmost<UIVeltrum::UI_UILoadingWithBack>()) << "on its way to the menu";
  f.seconds(0.6);
  EXPECT_EQ(f.scene(), "Main");
}

TEST_F(Outcome, playingAgainWithoutStaminaOpensTheDialogAndKeepsThePanel) {
  win();
  // Set after the win, which would otherwise add its five points on top. Three is less than the
  // price of five, so the game must refuse without charging, closing the panel or disposing the
  // level.
  Prefs::setTiLiNum(3);
  auto panel = winPanel();
  f.tap(*panel->m_btnReplay1);
  EXPECT_TRUE(staminaDialog());
  EXPECT_FALSE(panel->isDisposed());
  EXPECT_EQ(panel->parent(), &f.root());
  EXPECT_EQ(data().getTiLi(), 3);
  EXPECT_EQ(f.level().disposals, 0);
  EXPECT_FALSE(f.topmost<UIVeltrum::UI_UIWhichDay>()) << "no level is on its way";
  f.tap(*f.topmost<UIVeltrum::UI_UITiLi>()->m_btnNo);
  f.tap(*panel->m_btnReplay);  // the panel's buttons still work
  EXPECT_TRUE(panel->isDisposed());
}

TEST_F(Outcome, playingAgainPaysFiveAndLoadsTheLevelAfresh) {
  win();
  auto panel = winPanel();
  // A weak pointer, since a shared one would keep the old controller alive and hide whether the
  // reload let go of it.
  const std::weak_ptr<engine::SceneObject> before = c().weak();
  f.tap(*panel->m_btnReplay1);
  EXPECT_EQ(data().getTiLi(), 60);  // 65 after the win, less 5
  EXPECT_TRUE(panel->isDisposed());
  EXPECT_EQ(f.level().disposals, 1);
  auto intro = f.topmost<UIVeltrum::UI_UIWhichDay>();
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->m_lblTitle->text(), "1");
  // The level's intro is shown first; the level is loaded again when it is over.
  f.seconds(2.1);
  EXPECT_EQ(f.scene(), "Level_yasuobinggan");
  EXPECT_TRUE(before.expired());
  EXPECT_NE(f.app().scenes().find<LevelController>(), nullptr);
}

// What the next button costs and where it leads. After level 5 comes the intro of level 6 for five
// points; after level 20 comes a comic scene, free of charge.
struct NextCase {
  int level;
  int staminaAfter;  // 65 after the win
  const char* next;  // the level-intro title, or the scene loaded at once
};
void PrintTo(const NextCase& n, std::ostream* os) { *os << "from level " << n.level; }

class GoingOn : public ::testing::TestWithParam<NextCase> {};

TEST_P(GoingOn, theNextButtonPaysExceptAfterTheLastLevelOfTheChapter) {
  LevelFixture f;
  f.openLevel(GetParam().level);
  f.game().currentAchievementIndex = 1;
  f.controller().GameWinCallback();
  f.seconds(1.05);
  auto panel = f.onRoot<UI_UIWin>("m_UI_UIWin");
  ASSERT_TRUE(panel);
  // Levels 5 and 20 leave different amounts after a win, 65 and 60, so both are brought to the
  // same start before the price is measured.
  Prefs::setTiLiNum(65);
  const auto levelRoot = f.level().m_UI_LevelCurrent;
  f.tap(*panel->m_btnNext);
  EXPECT_EQ(f.data().getTiLi(), GetParam().staminaAfter);
  EXPECT_TRUE(panel->isDisposed());
  EXPECT_TRUE(levelRoot->isDisposed()) << "the script disposed its level";
  f.frames(1);
  // The two ways on show themselves differently: an ordinary level puts its intro on the root, and
  // the end of the chapter changes the active scene. The same expected string is compared with
  // whichever is found.
  if (auto intro = f.topmost<UIVeltrum::UI_UIWhichDay>()) {
    EXPECT_EQ(intro->m_lblTitle->text(), GetParam().next);
  } else {
    EXPECT_EQ(f.scene(), GetParam().next);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, GoingOn, ::testing::Values(NextCase{5, 60, "6"}, NextCase{20, 65, "ManHua02"}));

TEST_F(Outcome, theNextButtonWithoutStaminaKeepsThePanel) {
  win();
  // One point short of the price, so the refusal is tested right at the limit.
  Prefs::setTiLiNum(4);
  f.tap(*winPanel()->m_btnNext);
  EXPECT_TRUE(staminaDialog());
  EXPECT_TRUE(winPanel());
  EXPECT_EQ(data().getTiLi(), 4);
}

TEST_F(Outcome, theLosePanelLeadsBackOrPlaysAgainForFive) {
  lose();
  auto panel = losePanel();
  ASSERT_TRUE(panel);
  Prefs::setTiLiNum(2);
  f.tap(*panel->m_btnReplay);
  EXPECT_TRUE(staminaDialog());
  EXPECT_FALSE(panel->isDisposed());
  // Enough for the second try: 20 - 5 leaves 15. The single disposal counted at the end also shows
  // that the refused first try did not touch the level.
  Prefs::setTiLiNum(20);
  f.tap(*f.topmost<UIVeltrum::UI_UITiLi>()->m_btnNo);
  f.tap(*panel->m_btnReplay);
  EXPECT_EQ(data().getTiLi(), 15);
  EXPECT_TRUE(panel->isDisposed());
  EXPECT_EQ(f.level().disposals, 1);
}

TEST_F(Outcome, theLosePanelsBackButtonGoesToTheMenu) {
  lose();
  auto panel = losePanel();
  f.tap(*panel->m_btnBack);
  EXPECT_TRUE(panel->isDisposed());
  EXPECT_TRUE(data().isBack);
  EXPECT_EQ(f.level().disposals, 1);
  EXPECT_TRUE(f.topmost<UIVeltrum::UI_UILoadingWithBack>());
}

// ---- pause -------------------------------------------------------------------------------------------------

TEST_F(Outcome, thePauseButtonCoversTheLevelWhichGoesOnUnderIt) {
  auto story = f.level().story("t1");
  // A playing story locks the level, and the first tap on the pause button must be swallowed by
  // that lock. After 0.6 s the same tap opens the panel.
  c().playTransIndex(story, false);
  f.tap(*c().levelPanel()->m_BtnPause);
  auto panel = pausePanel();
  ASSERT_FALSE(panel) << "the level was locked: the button took no tap";
  f.seconds(0.6);
  f.tap(*c().levelPanel()->m_BtnPause);
  panel = pausePanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->m_lblTitle->text(), "1");
  EXPECT_EQ(panel->width(), f.root().width());
  EXPECT_EQ(panel->x(), 0);
  // Started under the open panel. The story is still playing 0.6 s later while the input block is
  // already gone, so both the story and the release of the lock ran on during the pause.
  c().playTransIndex(story, false);
  f.seconds(0.6);
  EXPECT_TRUE(story->playing()) << "nothing stops under the pause panel";
  EXPECT_FALSE(c().m_block().lock()->visible());
  f.tap(*panel->m_btnClose);
  EXPECT_TRUE(panel->isDisposed());
  EXPECT_FALSE(pausePanel());
}

TEST_F(Outcome, restartingFromPausePaysFiveOrOpensTheDialog) {
  c().onBtnPauseClicked();
  auto panel = pausePanel();
  ASSERT_TRUE(panel);
  // With nothing left the restart is refused and the pause panel stays. With 30 points the same
  // button goes through and leaves 25.
  Prefs::setTiLiNum(0);
  f.tap(*panel->m_btnRestart);
  EXPECT_TRUE(staminaDialog());
  EXPECT_FALSE(panel->isDisposed());
  f.tap(*f.topmost<UIVeltrum::UI_UITiLi>()->m_btnNo);
  Prefs::setTiLiNum(30);
  f.tap(*panel->m_btnRestart);
  EXPECT_EQ(data().getTiLi(), 25);
  EXPECT_TRUE(panel->isDisposed());
  EXPECT_EQ(f.level().disposals, 1);
  EXPECT_TRUE(f.topmost<UIVeltrum::UI_UIWhichDay>());
}

TEST_F(Outcome, backToTheMenuFromPause) {
  c().onBtnPauseClicked();
  f.tap(*pausePanel()->m_btnBack);
  EXPECT_FALSE(pausePanel());
  EXPECT_TRUE(data().isBack);
  EXPECT_EQ(f.level().disposals, 1);
  EXPECT_TRUE(f.topmost<UIVeltrum::UI_UILoadingWithBack>());
}

// ---- advertisements on a phone ---------------------------------------------------------------------------

// The game's random numbers, drawn as the ending draws them.
bool drawsBelow30(std::uint64_t seed) {
  // A generator with the same seed gives the same first number as the game's own after a reseed,
  // so the outcome is known without touching the game. The range and the limit must match those of
  // the ending code.
  engine::Random probe(seed);
  return probe.range(0, 100) < 30;
}
bool drawsUpToSix(std::uint64_t seed) {
  engine::Random probe(seed);
  // The upper bound is excluded, so the draw is 1 to 9, and six of the nine values qualify.
  return probe.range(1, 10) <= 6;
}
// The first seed from 1 on whose draw is (or is not) what `draws` looks for.
template <class Draw>
std::uint64_t seedWhere(Draw draws, bool wanted) {
  // Tries seeds in turn, so a given generator yields the same seed on each run. The wanted outcome
  // has to be possible for the draw, because nothing else ends the loop.
  std::uint64_t seed = 1;
  while (draws(seed) != wanted) ++seed;
  return seed;
}

// One chance at an advertisement: where the game runs, which level was played, how the draw falls,
// and whether a request is expected from the three together.
struct AdCase {
  engine::Platform platform;
  int level;
  bool luckyDraw;
  bool asks;
};
void PrintTo(const AdCase& a, std::ostream* os) {
  *os << engine::platformName(a.platform) << ", level " << a.level << (a.luckyDraw ? ", a draw below 30" : ", a draw of 30 or more");
}

class EndingAds : public ::testing::TestWithParam<AdCase> {};

TEST_P(EndingAds, comeOnAPhoneFromLevelFourThreeTimesInTen) {
  test::LevelOptions options;
  options.platform = GetParam().platform;
  LevelFixture f(options);
  f.openLevel(GetParam().level);
  const std::uint64_t seed = seedWhere(drawsBelow30, GetParam().luckyDraw);
  // Done last, after the level is open: numbers drawn while it loads would shift the sequence, and
  // the draw would no longer be the one the probe saw.
  f.app().random().reseed(seed);
  EXPECT_EQ(detail::adAfterEnding(), GetParam().asks);
}

// Level 4 appears with both draws, so the draw alone decides there. The remaining refusals all
// have a lucky draw, which leaves the level (1 and 3) or the desktop as the reason.
INSTANTIATE_TEST_SUITE_P(
    Chances, EndingAds,
    ::testing::Values(AdCase{engine::Platform::Android, 4, true, true}, AdCase{engine::Platform::Android, 4, false, false},
                      AdCase{engine::Platform::IPhone, 12, true, true}, AdCase{engine::Platform::Android, 1, true, false},
                      AdCase{engine::Platform::Android, 3, true, false}, AdCase{engine::Platform::Desktop, 9, true, false}));

// A level on an Android host, left unopened so that each test chooses its level. The host only
// records the requests, and the tests count them by method name.
struct PhoneLevel : ::testing::Test {
  LevelFixture f{phone()};
  static test::LevelOptions phone() {
    test::LevelOptions o;
    o.platform = engine::Platform::Android;
    return o;
  }
};

TEST_F(PhoneLevel, aWinAsksForAnInterstitialASecondLater) {
  f.openLevel(5);
  f.app().random().reseed(seedWhere(drawsBelow30, true));
  // Forgets the requests made while the level opened, so the counts below belong to the ending
  // alone.
  f.app().host().clearCalls();
  f.game().currentAchievementIndex = 1;
  f.controller().GameWinCallback();
  // The request must not come with the callback: none after 0.9 s, one after 1.1 s.
  f.seconds(0.9);
  EXPECT_EQ(f.hostCalls("request_android_intel"), 0);
  f.seconds(0.2);
  EXPECT_EQ(f.hostCalls("request_android_intel"), 1);
}

TEST_F(PhoneLevel, aFailureAsksForAFullScreenVideoTwoSecondsLaterEvenAfterTheLevelIsLeft) {
  f.openLevel(5);
  f.app().random().reseed(seedWhere(drawsBelow30, true));
  f.app().host().clearCalls();
  f.game().currentAchievementIndex = -1;
  f.controller().GameOverCallback();
  // Changing the scene drops a waiting panel but not this request, which still goes out between
  // 1.9 s and 2.1 s.
  f.app().scenes().load("Main");
  f.seconds(1.9);
  EXPECT_EQ(f.hostCalls("request_android_FullVideo"), 0);
  f.seconds(0.2);
  EXPECT_EQ(f.hostCalls("request_android_FullVideo"), 1);
}

TEST_F(PhoneLevel, playingAgainAsksForAnInterstitialSixTimesInNine) {
  // Both draws run in one fixture, and the level is opened again for the second. The calls are
  // cleared in each pass, or the first request would be counted twice.
  for (const bool lucky : {true, false}) {
    SCOPED_TRACE(lucky ? "a draw up to 6" : "a draw above 6");
    f.openLevel(2);
    f.controller().onBtnPauseClicked();
    auto panel = f.onRoot<UI_UIPause>("m_UI_UIPause");
    ASSERT_TRUE(panel);
    f.app().host().clearCalls();
    f.app().random().reseed(seedWhere(drawsUpToSix, lucky));
    f.tap(*panel->m_btnRestart);
    // The banner is removed on every restart, whatever the draw; only the interstitial depends on
    // it. Level 2 is enough here, although an ending asks for nothing before level 4.
    EXPECT_EQ(f.hostCalls("remove_android_banner"), 1);
    EXPECT_EQ(f.hostCalls("request_android_intel"), lucky ? 1 : 0);
  }
}

}  // namespace
}  // namespace game
