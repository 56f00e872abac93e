// Every change of scene on the booted game: the level-intro panel with the title as passed and
// the level's name, the level's scene 2 s later and the panel gone a step after; the order of
// levels, comics and the ending; the loading panel's intro lines in a fresh order, never one
// twice; the daily-reward check 2.5 s after the change to the menu; a drag cut off by a change.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/GameBoot.h"
#include "game/flow/GameController.h"
#include "game/flow/UI_UILoadingWithBack.h"
#include "gui/DragDropManager.h"
#include "gui/Loader.h"
#include "gui/TextField.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::GameBoot;
using UIVeltrum::UI_UILoadingWithBack;
using UIVeltrum::UI_UIWhichDay;

// The booted game on the main menu, the boot's own hand-over cut short.
struct SceneFlow : ::testing::Test {
  GameBoot boot;
  GameController& game = boot.game();

  SceneFlow() { boot.skipToMenu(); }

  // Levels count from 1 and the list from 0, so level(3) is element 2; at() throws for a number
  // outside the table.
  const LevelScenes& level(int n) { return game.mLevelScenesList.at(static_cast<std::size_t>(n - 1)); }
  gui::Ref<UI_UIWhichDay> intro() { return boot.onRoot<UI_UIWhichDay>("UIWhichDay"); }
  const std::string& pending() {
    // Static, so that the reference returned when no load is pending stays valid after the call.
    static const std::string none;
    const auto& p = boot.app().scenes().pendingLoad();
    return p ? *p : none;
  }
};

TEST_F(SceneFlow, aLevelStartShowsItsTitleAsPassedAndItsNameThenLoadsAfterTwoSeconds) {
  game.ChangeSceneToLevel("3");
  auto panel = intro();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->m_lblTitle->text(), "3");
  EXPECT_EQ(panel->m_lblLevelName->text(), level(3).Name);
  EXPECT_EQ(panel->width(), boot.root().width());
  EXPECT_EQ(panel->height(), boot.root().height());
  EXPECT_EQ(panel->x(), 0);
  ASSERT_TRUE(game.mLevelScenes);
  EXPECT_EQ(game.mLevelScenes->Index, "3");

  // 118 frames are 1.97 s at 60 frames a second, just short of the 2 s wait; three more make 121
  // and pass it.
  boot.frames(118);
  EXPECT_EQ(boot.scene(), "Main");
  boot.frames(3);  // 2.02 s
  EXPECT_EQ(boot.scene(), level(3).SceneName);
  EXPECT_FALSE(panel->isDisposed()) << "the panel covers the level's first frames";
  boot.frames(4);  // 2.08 s
  EXPECT_TRUE(panel->isDisposed());
  EXPECT_FALSE(intro());
  EXPECT_TRUE(boot.app().log().contains("level scene: " + levelKeyOf(level(3).SceneName)));
}

TEST_F(SceneFlow, theTitleIsTheTextPassedNotAFormattedNumber) {
  game.ChangeSceneToLevel("07");  // no such record: the name stays empty, no scene follows
  ASSERT_TRUE(intro());
  EXPECT_EQ(intro()->m_lblTitle->text(), "07");
  // Records are found by the index as text: "7" is in the table and "07" is not, so no level
  // becomes current.
  EXPECT_FALSE(game.mLevelScenes);
  boot.seconds(2.2);
  EXPECT_EQ(boot.scene(), "Main");
  // The intro panel goes away on time even though no scene load followed it.
  EXPECT_FALSE(intro());
}

TEST_F(SceneFlow, theReplayShowsTheSameLevelAgainAndLoadsItsScene) {
  game.ChangeSceneToLevel("7");
  boot.seconds(2.2);
  ASSERT_EQ(boot.scene(), level(7).SceneName);
  // The replay takes no argument: it works from the level record left by the earlier
  // ChangeSceneToLevel, so a level has to be started first.
  game.ChangeSceneToReplayLevel();
  ASSERT_TRUE(intro());
  EXPECT_EQ(intro()->m_lblTitle->text(), "7");
  EXPECT_EQ(intro()->m_lblLevelName->text(), level(7).Name);
  boot.seconds(2.1);
  EXPECT_EQ(boot.scene(), level(7).SceneName);
  EXPECT_EQ(game.getCurrentLevelIndex(), 7);
}

// One step of the order: the level being left, then what must follow it, either an intro panel for
// the next level or a scene requested directly.
struct NextCase {
  const char* current;
  const char* introTitle;  // null: no level-intro panel
  const char* loads;       // the scene asked for at once, or empty
};

TEST_F(SceneFlow, theNextLevelFollowsTheFixedOrderOfLevelsComicsAndTheEnding) {
  // The rows sit on the borders: 19 still leads to a level, 20 to the comic, 40 to the ending, and
  // 41, past the last level, to nothing.
  const NextCase cases[] = {
      {"1", "2", ""},       {"19", "20", ""},      {"20", nullptr, "ManHua02"},
      {"39", "40", ""},     {"40", nullptr, "EndScene"}, {"41", nullptr, ""},
  };
  for (const auto& c : cases) {
    // The scene and name are dummies, so the step has to be chosen by the index alone.
    game.mLevelScenes = LevelScenes{c.current, "Level_x", "x"};
    // Raised before each row so that a reset can be seen; leaving level 20 for the comic is the
    // one step that clears it.
    game.isFromStoryList = true;
    game.ChangeSceneToNextLevel();
    if (c.introTitle) {
      ASSERT_TRUE(intro()) << c.current;
      EXPECT_EQ(intro()->m_lblTitle->text(), c.introTitle);
    } else {
      EXPECT_FALSE(intro()) << c.current;
    }
    // Read before any frame runs, because a requested scene is loaded on the next frame. For a
    // level this is empty: its load is asked for only after the 2 s intro.
    EXPECT_EQ(pending(), c.loads) << c.current;
    EXPECT_EQ(game.isFromStoryList, std::string(c.current) != "20") << c.current;
    boot.seconds(2.2);  // whatever it started is over
  }
}

TEST_F(SceneFlow, theNextLevelAfterNineteenIsTwentyByTheTable) {
  game.ChangeSceneToLevel("19");
  boot.seconds(2.2);
  game.ChangeSceneToNextLevel();
  ASSERT_TRUE(game.mLevelScenes);
  EXPECT_EQ(game.mLevelScenes->Index, "20");
  // The record comes from the table this time, so its name can be checked, unlike the made-up
  // records of the test above.
  EXPECT_EQ(intro()->m_lblLevelName->text(), level(20).Name);
  boot.seconds(2.1);
  EXPECT_EQ(boot.scene(), level(20).SceneName);
  game.ChangeSceneToNextLevel();
  boot.frames(1);
  EXPECT_EQ(boot.scene(), "ManHua02");
  EXPECT_FALSE(game.isFromStoryList);
  EXPECT_EQ(game.getCurrentLevelIndex(), 20) << "the comic keeps the level last started";
}

TEST_F(SceneFlow, comicsTheEndingAndTheHelpLoadAtOnce) {
  // Lambdas without captures convert to plain function pointers, which lets calls with different
  // arguments share one table.
  const std::pair<void (*)(GameController&), const char*> cases[] = {
      {[](GameController& g) { g.ChangeSceneToStory(1); }, "ManHua01"},
      {[](GameController& g) { g.ChangeSceneToStory(2); }, "ManHua02"},
      {[](GameController& g) { g.ChangeSceneToEnd(); }, "EndScene"},
      {[](GameController& g) { g.ChangeSceneToHelp(); }, "Help"},
  };
  for (const auto& [change, scene] : cases) {
    change(game);
    // One frame is enough here, against two seconds for a level, since no intro panel comes first.
    boot.frames(1);
    EXPECT_EQ(boot.scene(), scene);
    // No loading panel: only the comic scene's own comic and its curtain (the last scene's gone).
    ASSERT_EQ(boot.root().numChildren(), 2) << scene;
    EXPECT_EQ(boot.root().getChildAt(0)->name(), std::string("Comic") + scene);
    EXPECT_EQ(boot.root().getChildAt(1)->name(), "OverStory");
  }
}

TEST_F(SceneFlow, aDragInProgressIsCancelledByAChangeAndTheNextDragHasAFreshAgent) {
  gui::DragDropManager& first = boot.toolkit().dragDrop();
  first.startDrag(nullptr, "", std::any{});
  ASSERT_TRUE(first.dragging());
  // The agent is held by its own reference because the change takes the drag manager away; the
  // variable first must not be used after that.
  auto oldAgent = first.agentRef();
  game.ChangeSceneToStory(1);
  EXPECT_FALSE(boot.toolkit().hasDragDrop());
  EXPECT_TRUE(oldAgent->isDisposed());
  boot.frames(1);
  // Asking for the manager again creates a new one, as the toolkit had none after the change.
  gui::DragDropManager& next = boot.toolkit().dragDrop();
  next.startDrag(nullptr, "", std::any{});
  EXPECT_TRUE(next.dragging());
  // oldAgent still keeps the old object alive, so a new agent cannot turn up at the same address
  // and pass for it.
  EXPECT_NE(next.agentRef(), oldAgent);
}

TEST_F(SceneFlow, everyKindOfChangeResetsTheDrag) {
  // The order matters: replay and next level need a current level, which the ChangeSceneToLevel
  // entry before them supplies. The comics are covered by the test above.
  const std::vector<void (*)(GameController&)> changes = {
      [](GameController& g) { g.ChangeSceneToMain(); },
      [](GameController& g) { g.ChangeSceneToLevel("1"); },
      [](GameController& g) { g.ChangeSceneToReplayLevel(); },
      [](GameController& g) { g.ChangeSceneToNextLevel(); },
      [](GameController& g) { g.ChangeSceneToEnd(); },
      [](GameController& g) { g.ChangeSceneToHelp(); },
  };
  for (auto change : changes) {
    boot.toolkit().dragDrop().startDrag(nullptr, "", std::any{});
    change(game);
    EXPECT_FALSE(boot.toolkit().hasDragDrop());
    // Longer than the 2 s wait of a level start, so a load from this round cannot fall into the
    // next one.
    boot.seconds(2.2);
  }
}

// ---- the loading panel -----------------------------------------------------------------------

bool isIntroLine(const std::string& text) {
  const auto& lines = UI_UILoadingWithBack::IntroLines;
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST_F(SceneFlow, theMenuComesHalfASecondAfterTheLoadingPanelWithTwoOfTheLinesShown) {
  // The fixture already stands on the menu; leaving it first makes the arrival at Main visible.
  boot.app().scenes().load("Help");
  boot.frames(1);
  game.ChangeSceneToMain();
  auto panel = boot.onRoot<UI_UILoadingWithBack>("UILoadingWithBack");
  ASSERT_TRUE(panel);
  const std::string first = panel->m_lblTips->text();
  EXPECT_TRUE(isIntroLine(first)) << first;
  // 29 frames are 0.48 s, just before the half second at which the line changes and the menu
  // loads.
  boot.frames(29);
  EXPECT_EQ(panel->m_lblTips->text(), first);
  EXPECT_EQ(boot.scene(), "Help");
  boot.frames(2);  // 0.52 s: the second line, and the menu
  const std::string second = panel->m_lblTips->text();
  EXPECT_TRUE(isIntroLine(second)) << second;
  EXPECT_NE(second, first);
  EXPECT_EQ(boot.scene(), "Main");
  boot.frames(3);  // 0.57 s
  EXPECT_TRUE(panel->isDisposed());
}

// The lines in the order one panel shows them, sampled every half second while it stays up.
std::vector<std::string> linesShownBy(GameBoot& boot) {
  // The panel is put up directly, without a scene change, so nothing takes it down after half a
  // second and it can run through all its lines.
  auto panel = UI_UILoadingWithBack::CreateInstance();
  boot.root().addChild(panel);
  panel->Init();
  std::vector<std::string> shown;
  // The samples start right after Init and are half a second apart, the pace at which the lines
  // change, so five of them cover one full round.
  for (int i = 0; i < 5; ++i) {
    shown.push_back(panel->m_lblTips->text());
    boot.seconds(0.5);
  }
  // Removed by hand, as no scene change is there to do it.
  panel->dispose();
  return shown;
}

TEST_F(SceneFlow, aPanelLeftUpShowsAllFiveLinesOnceEachInAFreshOrderEveryTime) {
  const auto first = linesShownBy(boot);
  const auto second = linesShownBy(boot);
  for (const auto& shown : {first, second}) {
    std::set<std::string> distinct(shown.begin(), shown.end());
    // Five different texts, each found in the list, mean that none was repeated and none was
    // invented.
    EXPECT_EQ(distinct.size(), 5u);
    for (const auto& line : shown) EXPECT_TRUE(isIntroLine(line)) << line;
  }
  EXPECT_NE(first, second);
}

TEST_F(SceneFlow, theDailyRewardIsOfferedTwoAndAHalfSecondsAfterTheChangeOnANewDay) {
  boot.store().setString("QianDaoLastTime", "1000000");  // a check-in years ago
  game.ChangeSceneToMain();
  // 147 frames are 2.45 s, just before the check is due; six more bring it to 2.55 s.
  boot.frames(147);
  EXPECT_FALSE(boot.onRoot("m_UI_UITiLiNewDay"));
  boot.frames(6);  // 2.55 s
  auto dialog = boot.onRoot<UIVeltrum::UI_UITiLiNewDay>("m_UI_UITiLiNewDay");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(boot.scene(), "Main");
  EXPECT_EQ(boot.countOnRoot("m_UI_UITiLiNewDay"), 1);
}

TEST_F(SceneFlow, theSameDayOffersNothing) {
  game.ChangeSceneToMain();  // the first launch checked in today
  // Half a second beyond the check, so a dialog would have been offered by now.
  boot.seconds(3);
  EXPECT_FALSE(boot.onRoot("m_UI_UITiLiNewDay"));
}

TEST_F(SceneFlow, theLinesLeaveAPanelThatHasGoneAloneAndStillCheckTheDayOnTime) {
  boot.store().setString("QianDaoLastTime", "1000000");
  auto panel = UI_UILoadingWithBack::CreateInstance();
  boot.root().addChild(panel);
  // No scene change is made in this test: Init alone starts both the lines and the daily check
  // that ends them.
  panel->Init();
  const std::string first = panel->m_lblTips->text();
  boot.frames(10);
  panel->dispose();
  // 10 + 138 frames make 2.47 s. The check keeps its place at 2.5 s although the panel went at
  // 0.17 s, so losing the panel must neither cancel it nor bring it forward.
  boot.seconds(2.3);  // 2.47 s
  EXPECT_EQ(panel->m_lblTips->text(), first) << "nothing wrote into the disposed panel";
  EXPECT_FALSE(boot.onRoot("m_UI_UITiLiNewDay"));
  boot.seconds(0.1);
  EXPECT_TRUE(boot.onRoot("m_UI_UITiLiNewDay"));
}

TEST_F(SceneFlow, aLivePanelWithoutItsTextFieldEndsTheLinesAndChecksTheDayAtOnce) {
  boot.store().setString("QianDaoLastTime", "1000000");
  auto panel = UI_UILoadingWithBack::CreateInstance();
  boot.root().addChild(panel);
  // Unlike a disposed panel, this one is alive but has nowhere to write its lines.
  panel->m_lblTips = nullptr;
  panel->Init();
  // No frame has run since Init, so the check was made inside that call and not after 2.5 s.
  EXPECT_TRUE(boot.onRoot("m_UI_UITiLiNewDay"));
}

}  // namespace
}  // namespace game
