// The comic controller on the booted game: the countdown on its board and the way on at its end,
// the skip button (shown after 3 s, leaving once however often it is tapped), where the scene goes
// (a level or the menu), the seen flag of each comic scene, the music of the closing comics, and
// the curtain and the comic that leave with their scene.
#include "game/menus/manhuaController.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/MusicSource.h"
#include "game/core/GameBoot.h"
#include "game/core/Prefs.h"
#include "game/flow/GameController.h"
#include "game/host/SoundBank.h"
#include "game/host/soundController.h"
#include "game/menus/ComicScenes.h"
#include "gui/Button.h"
#include "gui/TextField.h"
#include "tween/Manager.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::GameBoot;

// A controller spawned into the menu scene with a board and a skip button of the test's own, so
// its fields are set before its first frame as a comic scene sets them.
struct ComicController : ::testing::Test {
  GameBoot boot;
  gui::Ref<gui::TextField> board = std::make_shared<gui::TextField>();
  gui::Ref<gui::Button> skip = std::make_shared<gui::Button>();
  gui::Ref<gui::Component> canvas = std::make_shared<gui::Component>();
  std::shared_ptr<manhuaController> controller;

  ComicController() { boot.skipToMenu(); }

  void start(int waitTime, int willGoToLevel = 0) {
    controller = boot.app().scenes().spawn<manhuaController>();
    controller->waitTime = waitTime;
    controller->willGoToLevel = willGoToLevel;
    controller->timeBoard = board;
    controller->btnSkip = skip;
    controller->canvas = canvas;
    boot.frames(1);
  }
  // The board's texts, a new entry each time it changes, over `seconds`.
  std::vector<std::string> watchBoard(double seconds) {
    std::vector<std::string> shown{board->text()};
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      boot.frames(1);
      if (board->text() != shown.back()) shown.push_back(board->text());
    }
    return shown;
  }
  int loadingPanels() { return boot.countOnRoot("UILoadingWithBack"); }
  // Stops the change of scene that leaving asked for, so what the controller does afterwards shows.
  void holdTheSceneChange() { boot.toolkit().sequences().killAll(); }
};

TEST_F(ComicController, countsFiveDownToZeroASecondApartAndGoesOnAtZero) {
  start(5);
  EXPECT_EQ(board->text(), "5");
  const auto shown = watchBoard(4.95);
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_FALSE(controller->isBreak);
  EXPECT_EQ(loadingPanels(), 0);
  boot.seconds(0.1);
  EXPECT_EQ(board->text(), "0");
  EXPECT_TRUE(controller->isBreak);
  EXPECT_FALSE(canvas->visible()) << "the comic is hidden as the scene is left";
  EXPECT_EQ(loadingPanels(), 1) << "on to the main menu";
}

TEST_F(ComicController, aWaitOfZeroShowsZeroThenMinusOneAndGoesOn) {
  start(0);
  EXPECT_EQ(board->text(), "0");
  boot.seconds(0.95);
  EXPECT_FALSE(controller->isBreak);
  boot.seconds(0.1);
  EXPECT_EQ(board->text(), "-1");
  EXPECT_TRUE(controller->isBreak);
  EXPECT_EQ(loadingPanels(), 1);
}

TEST_F(ComicController, theSkipButtonShowsAfterThreeSeconds) {
  skip->setVisible(true);
  start(10);
  EXPECT_FALSE(skip->visible());
  boot.seconds(2.9);
  EXPECT_FALSE(skip->visible());
  boot.seconds(0.15);
  EXPECT_TRUE(skip->visible());
}

TEST_F(ComicController, skipAtTwoSecondsLeftEndsTheCountdownAndLeavesOnce) {
  start(5);
  boot.seconds(3.05);
  ASSERT_EQ(board->text(), "2");
  skip->emit(gui::EventType::Click);
  EXPECT_TRUE(controller->isBreak);
  EXPECT_EQ(loadingPanels(), 1);
  holdTheSceneChange();
  skip->emit(gui::EventType::Click);  // a second tap before the next scene is there
  boot.seconds(3);
  EXPECT_EQ(board->text(), "2") << "the countdown stopped";
  EXPECT_EQ(loadingPanels(), 1) << "the scene was left once";
  EXPECT_EQ(controller->routineCount(), 0u);
}

TEST_F(ComicController, goesToItsLevelUnlessOpenedFromTheStoryList) {
  struct Case {
    bool fromList;
    int level;
    bool toLevel;
  };
  for (const Case c : {Case{false, 1, true}, Case{true, 1, false}, Case{false, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "from list " << c.fromList << ", level " << c.level);
    boot.skipToMenu();
    boot.game().isFromStoryList = c.fromList;
    start(0, c.level);
    boot.seconds(1.05);
    auto intro = boot.onRoot<UIVeltrum::UI_UIWhichDay>("UIWhichDay");
    EXPECT_EQ(intro != nullptr, c.toLevel);
    if (intro) EXPECT_EQ(intro->m_lblTitle->text(), "1");
    EXPECT_EQ(loadingPanels(), c.toLevel ? 0 : 1);
  }
}

// The story that closes the chapter goes on to the ending scene when it was reached by finishing
// the chapter, and back to the menu when it was opened from the story list; a level to go to
// comes before the ending.
TEST_F(ComicController, goesOnToTheEndingSceneUnlessOpenedFromTheStoryList) {
  struct Case {
    bool fromList;
    int level;
    bool toEnd;
    bool toLevel;
  };
  for (const Case c : {Case{false, 0, true, false}, Case{true, 0, false, false}, Case{false, 1, false, true}}) {
    SCOPED_TRACE(testing::Message() << "from list " << c.fromList << ", level " << c.level);
    boot.skipToMenu();
    boot.game().isFromStoryList = c.fromList;
    start(0, c.level);
    controller->willGoToEnd = true;
    boot.seconds(1.05);
    const auto& pending = boot.app().scenes().pendingLoad();
    const bool toEnd = boot.app().scenes().activeName() == "EndScene" || (pending && *pending == "EndScene");
    EXPECT_EQ(toEnd, c.toEnd);
    EXPECT_EQ(boot.onRoot<UIVeltrum::UI_UIWhichDay>("UIWhichDay") != nullptr, c.toLevel);
    EXPECT_EQ(loadingPanels(), c.toEnd || c.toLevel ? 0 : 1) << "the menu only when neither follows";
  }
}

// ---- the real comic scenes ------------------------------------------------------------------

struct ComicScene : ::testing::Test {
  GameBoot boot;
  ComicScene() { boot.skipToMenu(); }
  void load(const std::string& scene) {
    boot.app().scenes().load(scene);
    boot.frames(2);
  }
};

TEST_F(ComicScene, eachComicSceneMarksItsOwnStorySeenAsItStarts) {
  struct Case {
    const char* scene;
    bool story1, story2, help;
  };
  const Case cases[] = {
      {"ManHua01", true, false, false},
      {"ManHua02", false, true, false},
      {"Help", false, false, true},
      {"EndScene", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Prefs::setIsStory01Played(false);
    Prefs::setIsStory02Played(false);
    Prefs::setIsHelpPlayed(false);
    load(c.scene);
    EXPECT_EQ(Prefs::IsStory01Played(), c.story1);
    EXPECT_EQ(Prefs::IsStory02Played(), c.story2);
    EXPECT_EQ(Prefs::IsHelpPlayed(), c.help);
  }
}

TEST_F(ComicScene, theClosingComicsPauseTheMusicForTheirChordAndThePrologueDoesNot) {
  for (const char* scene : {"ManHua01", "ManHua02", "Help", "EndScene"}) {
    SCOPED_TRACE(scene);
    const ComicSceneSettings* settings = comicSceneSettings(scene);
    ASSERT_NE(settings, nullptr);
    engine::Audio& audio = boot.app().audio();
    soundController::instance()->PlayBGM();
    audio.clearEffectsPlayed();
    load(scene);
    EXPECT_EQ(audio.music(0).isPaused(), settings->musicend);
    const bool chord = !audio.effectsPlayed().empty() && audio.effectsPlayed().front() == SoundBank::kEndstory;
    EXPECT_EQ(chord, settings->musicend);
  }
  EXPECT_TRUE(comicSceneSettings("ManHua02")->musicend);
  EXPECT_FALSE(comicSceneSettings("ManHua01")->musicend);
  EXPECT_EQ(comicSceneSettings("ManHua01")->willGoToLevel, 1) << "the prologue leads into level 1";
  EXPECT_EQ(comicSceneSettings("Main"), nullptr);
}

TEST_F(ComicScene, theCurtainPartsAboveTheComicAndBothLeaveWithTheScene) {
  load("ManHua01");
  ASSERT_EQ(boot.root().numChildren(), 2);
  auto comic = boot.root().getChildAt(0);
  auto curtain = std::dynamic_pointer_cast<UIVeltrum::UI_OverStory>(boot.root().getChildAt(1));
  ASSERT_TRUE(curtain);
  EXPECT_EQ(comic->name(), "ComicManHua01");
  EXPECT_FLOAT_EQ(curtain->m_t1->timeScale(), 0.1f);
  EXPECT_TRUE(curtain->m_t1->playing());
  boot.seconds(1.5);
  EXPECT_FALSE(curtain->visible()) << "opened and out of the way";

  boot.game().ChangeSceneToMain();
  boot.seconds(0.6);
  EXPECT_EQ(boot.scene(), "Main");
  EXPECT_TRUE(comic->isDisposed());
  EXPECT_TRUE(curtain->isDisposed()) << "no curtain left under the menu";
  EXPECT_EQ(boot.countOnRoot("OverStory"), 0);
  EXPECT_EQ(boot.countOnRoot("ComicManHua01"), 0);
}

TEST_F(ComicScene, everyComicGetsItsBoardSkipButtonAndTimeline) {
  for (const char* scene : {"ManHua01", "ManHua02", "Help", "EndScene"}) {
    SCOPED_TRACE(scene);
    load(scene);
    auto* controller = boot.app().scenes().find<manhuaController>();
    ASSERT_NE(controller, nullptr);
    auto board = gui::lockAlive(controller->timeBoard);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->text(), std::to_string(comicSceneSettings(scene)->waitTime));
    EXPECT_TRUE(gui::lockAlive(controller->btnSkip));
    EXPECT_TRUE(gui::lockAlive(controller->canvas));
    auto story = controller->comicStory.lock();
    ASSERT_TRUE(story);
    EXPECT_TRUE(story->playing());
  }
}

}  // namespace
}  // namespace game
