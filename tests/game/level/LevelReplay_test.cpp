// A level playing itself from the book: the path's taps reach the level through the driven
// input while the player's are held; the ending records nothing, and its one button leads back
// to the book; a path that runs out goes back to the book too. And the paths the game reads.
#include "game/level/LevelReplay.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "game/level/LevelFixture.h"
#include "game/level/LevelReplays.h"
#include "game/level/ReplayPath.h"
#include "gui/Button.h"
#include "support/HeadlessApp.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::LevelFixture;

constexpr const char* kGoodEnding = "yasuobinggan_1";

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

ReplayStep waitFor(double seconds) { return ReplayStep{ReplayStep::Kind::Wait, seconds, {}, {}, {}}; }
ReplayStep tapAt(engine::Vec2 at) { return ReplayStep{ReplayStep::Kind::Tap, 0, at, {}, {}}; }

struct Replay : ::testing::Test {
  LevelFixture f;

  LevelReplays& replays() { return *LevelReplays::instance(); }
  std::string stored(const char* key) { return f.app().store().getString(key); }
  std::string storeNow() {
    std::string all;
    for (const char* key : {"TiLiNum", "AchievementsState", "AchievementsIsNew", "LevelsState"}) all += stored(key) + ";";
    return all;
  }

  // The book asks for the path; the level scene loads as the fixture builds it, with the replay
  // beside its controller as the game's level scenes have it.
  // `steps` is asked for once the level is there, so it can point at the level's items.
  void play(const std::function<std::vector<ReplayStep>()>& steps) {
    replays().play(ReplayPath{1, kGoodEnding, 1, {waitFor(1)}}, BookPlace{kGoodEnding, true, 40});
    f.seconds(2.1);
    ASSERT_EQ(f.scene(), "Level_yasuobinggan");
    auto pending = replays().takePending();
    ASSERT_TRUE(pending);
    pending->steps = steps();
    f.app().scenes().spawn<LevelReplay>(*pending);
    f.frames(1);
  }
  void play(std::vector<ReplayStep> steps) {
    play([&steps] { return steps; });
  }
};

TEST_F(Replay, thePathsTapsReachTheLevelWhileThePlayersAreHeld) {
  gui::Ref<gui::Component> axe, shell;
  play([&] {
    axe = f.item("axe");
    shell = f.item("shell");
    return std::vector<ReplayStep>{waitFor(0.5), tapAt(axe ? LevelFixture::centreOf(*axe) : engine::Vec2{}), waitFor(1)};
  });
  ASSERT_TRUE(axe && shell);
  EXPECT_TRUE(f.app().playerInputHeld());
  f.tap(*shell);  // the player's finger
  f.seconds(2);
  EXPECT_TRUE(axe->isDisposed()) << "the replay's tap picked the axe up";
  EXPECT_FALSE(shell->isDisposed()) << "the player's tap was held";
  ASSERT_EQ(f.controller().backPack()->numChildren(), 1);
  EXPECT_EQ(f.controller().backPack()->getChildAt(0)->name(), "axe");
}

TEST_F(Replay, TheEndingRecordsNothingAndItsOneButtonLeadsBackToTheBook) {
  const std::string before = storeNow();
  play({waitFor(30)});
  f.game().currentAchievementIndex = 1;
  f.controller().GameWinCallback();
  f.seconds(1.2);
  EXPECT_EQ(storeNow(), before);
  EXPECT_TRUE(replays().lastResult().reachedWanted());
  EXPECT_FALSE(f.app().playerInputHeld()) << "the panel takes the player's finger";
  auto win = f.onRoot<UIVeltrum::UI_UIWin>("m_UI_UIWin");
  ASSERT_TRUE(win);
  EXPECT_FALSE(win->m_btnNext->visible());
  EXPECT_FALSE(win->m_btnReplay1->visible());
  EXPECT_EQ(win->m_btnReplay->title(), "回到图鉴");
  f.tap(*win->m_btnReplay);
  f.seconds(1);
  EXPECT_EQ(f.scene(), "Main");
  EXPECT_EQ(storeNow(), before);
  const auto place = replays().takeBookPlace();
  ASSERT_TRUE(place);
  EXPECT_EQ(place->ending, kGoodEnding);
  EXPECT_TRUE(place->failureTab);
  EXPECT_EQ(place->scroll, 40);
}

TEST_F(Replay, APathThatRunsOutGoesBackToTheBookAndGivesTheInputBack) {
  play({waitFor(0.2)});
  f.seconds(7);
  EXPECT_EQ(f.scene(), "Main");
  EXPECT_FALSE(f.app().playerInputHeld());
  EXPECT_TRUE(replays().lastResult().over);
  EXPECT_EQ(replays().lastResult().reached, "");
  EXPECT_TRUE(f.app().log().contains("ending replay: the path of yasuobinggan_1 ran out"));
}

TEST_F(Replay, TheBookOffersWhatTheLevelsFilesHoldAndNothingOfABrokenOne) {
  test_support::TempDir folder;
  ReplayFile file;
  file.level = 2;
  file.endings.emplace("gutou_1", ReplayPath{2, "gutou_1", 1, {waitFor(1)}});
  writeFile(folder.file(replayFileName(2)), replayFileText(file));
  writeFile(folder.file(replayFileName(3)), R"({"format": 1, "level": 3, "endings": [{"key": "shenghuo_1"}]})");
  replays().setFolder(folder.path().string());
  EXPECT_TRUE(replays().canReplay("gutou_1"));
  EXPECT_FALSE(replays().canReplay("gutou_-1"));
  EXPECT_FALSE(replays().canReplay("yezi_1"));  // no file: nothing to say
  EXPECT_FALSE(f.app().log().contains("level4.json"));
  EXPECT_FALSE(replays().canReplay("shenghuo_1"));
  EXPECT_TRUE(f.app().log().contains("level3.json: endings[0]: an ending needs its steps"));
  EXPECT_FALSE(replays().canReplay("nosuchlevel_1"));
}

}  // namespace
}  // namespace game
