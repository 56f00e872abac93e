// The tables as the game reads them at launch and the lookups over them: the first match
// for levels and texts, the last for endings, letter case ignored only by the level name of an
// ending; the running level's key from the active scene. A table that is missing or malformed
// stops the boot with a message naming it, before the first frame and on the command line.
#include "game/flow/GameController.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameEntry.h"
#include "app/Launcher.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "game/economy/DataController.h"
#include "game/root/GameScenes.h"
#include "gui/Toolkit.h"
#include "support/HeadlessApp.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Each record sets a trap for a lookup: "2" occurs twice, Level_BRIDGEHEAD begins with the key of
// Level_bridge, and the letter case is mixed. Changing one of them can leave a test below passing
// without proving anything.
constexpr const char* kLevels = R"([
  {"Index": "1", "SceneName": "Level_bridge", "Name": "断桥"},
  {"Index": "2", "SceneName": "Level_Cave_night", "Name": "夜洞"},
  {"Index": "2", "SceneName": "Level_dup", "Name": "重复"},
  {"Index": "3", "SceneName": "Level_BRIDGEHEAD", "Name": "桥头"}
])";
// bridge_1 stands first and last with different contents, so the result tells which of the two was
// taken.
constexpr const char* kEndings = R"([
  {"Index": "bridge_1", "Type": "1", "TipURL": "ui://a", "Content": "first"},
  {"Index": "bridge_-1", "Type": "0", "TipURL": "ui://b", "Content": "fail"},
  {"Index": "bridge_1", "Type": "1", "TipURL": "ui://c", "Content": "later", "isNew": false}
])";
// Bridge_2 comes before bridge_2, so a lookup that ignored letter case would answer "upper"; the
// second bridge_2 would show up if the last match won.
constexpr const char* kTips = R"([
  {"level": "notice", "tip": "提示"},
  {"level": "Bridge_2", "tip": "upper"},
  {"level": "bridge_2", "tip": "lower"},
  {"level": "bridge_2", "tip": "second"},
  {"level": "cave_1", "tip": "cave"}
])";

void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement and
  // can be read at once. An existing file is replaced.
  std::ofstream(path, std::ios::binary) << text;
}

// A device with its own asset folder holding the three tables (and no UI packages).
struct TableDir {
  test_support::TempDir dir;
  // Built from dir, so it must be declared after it.
  fs::path assets = dir.path() / "assets";

  // Writes a usable set by default; a test then overwrites or removes just the table it wants
  // broken.
  TableDir(const std::string& levels = kLevels, const std::string& endings = kEndings, const std::string& tips = kTips) {
    write("LevelScenes", levels);
    write("Achievements", endings);
    write("Tip", tips);
  }
  void write(const std::string& name, const std::string& text) { writeFile(assets / "tables" / (name + ".json"), text); }
  void remove(const std::string& name) { fs::remove(assets / "tables" / (name + ".json")); }
};

// The two table holders as the entry scene makes them, over an asset folder.
struct Tables : ::testing::Test {
  // Must come before app: options() reads the asset folder while app is being initialised.
  TableDir tables;
  test_support::HeadlessApp app{options()};
  gui::Toolkit toolkit{app.app()};
  std::shared_ptr<GameController> game;
  std::shared_ptr<DataController> data;

  engine::AppOptions options() {
    engine::AppOptions o;
    o.assetDir = tables.assets.string();
    return o;
  }
  Tables() {
    app->log().setStderrLevel(engine::Log::Level::Error);
    game = app->scenes().spawn<GameController>();
    data = app->scenes().spawn<DataController>();
  }
  // Runs before any member is destroyed, so the scenes shut down while the toolkit, the app and
  // the asset folder still exist.
  ~Tables() override { app->scenes().shutdown(); }
};

TEST_F(Tables, theLevelTableIsParsedOnceInItsOrder) {
  // Four, not three: the record with the repeated number is kept, and only the lookup passes over
  // it.
  ASSERT_EQ(game->mLevelScenesList.size(), 4u);
  EXPECT_EQ(game->mLevelScenesList[1].SceneName, "Level_Cave_night");
  // The raw text stays available unchanged beside the parsed list.
  EXPECT_EQ(game->LevelScenesJson, kLevels);
  EXPECT_EQ(game->AchievementsJson, kEndings);
}

// Numbers are compared as text, so "01" and " 1" do not find level 1. For "2" the answer is
// Level_Cave_night, the earlier of the two records, and an unknown number gives an empty name.
TEST_F(Tables, aLevelIsFoundByItsExactNumberFirstMatchFirst) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "Level_bridge"}, {"2", "Level_Cave_night"}, {"3", "Level_BRIDGEHEAD"},
      {"4", ""},             {"01", ""},                {" 1", ""},
      {"", ""},
  };
  for (const auto& [index, scene] : cases) EXPECT_EQ(game->getLevelScenesName(index), scene) << index;
}

// For bridge_1 the third record wins over the first. Letter case counts here, unlike in the level
// name lookup, and an unknown key gives a null result.
TEST_F(Tables, anEndingIsTheLastRecordWithItsExactKey) {
  const auto later = game->getAchievementsInfo("bridge_1");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->Content, "later");
  EXPECT_EQ(later->TipURL, "ui://c");
  ASSERT_TRUE(game->getAchievementsInfo("bridge_-1"));
  EXPECT_EQ(game->getAchievementsInfo("bridge_-1")->Type, "0");
  EXPECT_FALSE(game->getAchievementsInfo("Bridge_1"));
  EXPECT_FALSE(game->getAchievementsInfo("bridge_-2"));
}

// The part of the ending key before the underscore is matched against the whole key in the scene
// name: CAVE_1 finds Level_Cave_night, while bridg_1 finds nothing and bridgehead_1 is not taken
// for bridge. Bridge_-2 still gets a name, although no ending record has that key.
TEST_F(Tables, theLevelNameOfAnEndingIgnoresLetterCaseOnBothSides) {
  const std::pair<const char*, const char*> cases[] = {
      {"bridge_1", "断桥"},  {"Bridge_-2", "断桥"}, {"BRIDGE_1", "断桥"},
      {"cave_-1", "夜洞"},   {"CAVE_1", "夜洞"},    {"bridgehead_1", "桥头"},
      {"bridg_1", ""},       {"dup_1", "重复"},     {"nothing_1", ""},
  };
  for (const auto& [ending, name] : cases) EXPECT_EQ(data->getLevelName(ending), name) << ending;
}

TEST_F(Tables, hintsAndMessagesAreFoundByTheirExactKeyFirstMatchFirst) {
  // Level and number are joined into the key bridge_2; of the three candidates the third record is
  // the first exact match.
  EXPECT_EQ(data->getLevelTip("bridge", 2), "lower");
  EXPECT_EQ(data->getLevelTip("cave", 1), "cave");
  EXPECT_EQ(data->getLevelTip("bridge", 3), "");
  EXPECT_EQ(data->getLocalValue("notice"), "提示");
  EXPECT_EQ(data->getLocalValue("Notice"), "");
}

TEST_F(Tables, theRunningLevelsKeyComesFromTheActiveScenesName) {
  // The scenes are empty, since only their names matter here.
  app->scenes().registerScene("Level_bridge_night", [](engine::SceneManager&) {});
  app->scenes().registerScene("Main", [](engine::SceneManager&) {});
  // No scene has been loaded yet, which must give an empty key and not a failure.
  EXPECT_EQ(currentLevelKey(), "");
  app->scenes().load("Level_bridge_night");
  // A load takes effect on a frame, so the active name is read only after one has run.
  app.frames(1);
  EXPECT_EQ(currentLevelKey(), "bridge");
  app->scenes().load("Main");
  app.frames(1);
  EXPECT_EQ(currentLevelKey(), "");
}

// ---- a table the boot cannot use ---------------------------------------------------------------

struct BrokenCase {
  // The table to break, named as the messages name it, without folder or extension.
  const char* asset;
  const char* text;  // null: the asset is missing
  const char* message;
};

// One missing file for each of the three tables, then one fault of each kind: broken syntax, a
// wrong outer type and an incomplete record. Records are counted from 1 in the messages.
const BrokenCase kBroken[] = {
    {"LevelScenes", nullptr, "LevelScenes: the table asset is missing"},
    {"Achievements", nullptr, "Achievements: the table asset is missing"},
    {"Tip", nullptr, "Tip: the table asset is missing"},
    {"LevelScenes", "[{\"Index\": \"1\"", "LevelScenes: the text is not valid JSON"},
    {"Achievements", "{}", "Achievements: expected an array of records, found a object"},
    {"Tip", "[{\"level\": \"notice\"}]", "Tip: record 1: tip is missing"},
};

// Spawns the controller directly, without registering the game's scenes, to show that it checks
// its tables by itself.
TEST(BrokenTables, theGameControllerRefusesToStartNamingTheTable) {
  TableDir tables;
  tables.write("Achievements", "[1]");
  engine::AppOptions o;
  o.assetDir = tables.assets.string();
  test_support::HeadlessApp app(o);
  app->log().setStderrLevel(engine::Log::Level::Error);
  gui::Toolkit toolkit(app.app());
  try {
    app->scenes().spawn<GameController>();
    // Reached only if nothing was thrown; without it a controller that accepted the table would
    // pass unnoticed.
    ADD_FAILURE() << "started";
  } catch (const TableError& e) {
    EXPECT_STREQ(e.what(), "Achievements: record 1 is a number, not an object");
  }
  // The same message goes to the log as well as into the exception.
  EXPECT_TRUE(app->log().contains("Achievements: record 1 is a number, not an object"));
  app->scenes().shutdown();
}

TEST(BrokenTables, registeringTheGameFailsBeforeAnySceneNamingTheTable) {
  for (const auto& c : kBroken) {
    // A new folder for each case, so the table broken in one round is whole again in the next.
    TableDir tables;
    if (c.text) tables.write(c.asset, c.text);
    else tables.remove(c.asset);
    engine::AppOptions o;
    o.assetDir = tables.assets.string();
    test_support::HeadlessApp app(o);
    app->log().setStderrLevel(engine::Log::Level::Error);
    try {
      registerGameScenes(app.app(), LaunchSettings{});
      ADD_FAILURE() << "registered with " << c.message;
    } catch (const TableError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // No entry scene may be left registered after a refusal, so there is nothing a caller could
    // start by mistake.
    EXPECT_FALSE(app->scenes().hasScene(kEntryScene)) << c.message;
    EXPECT_TRUE(app->log().contains(c.message)) << c.message;
  }
}

TEST(BrokenTables, theCommandLineExitsOneWithTheMessageOnStderr) {
  for (const auto& c : kBroken) {
    TableDir tables;
    if (c.text) tables.write(c.asset, c.text);
    else tables.remove(c.asset);
    const std::string script = tables.dir.file("boot.fis");
    // A script that would need a running game; the launch has to end on the table before it
    // matters.
    writeFile(script, "wait 1\nexpect scene Main\n");
    std::ostringstream out, err;
    const std::vector<std::string> args = {"--headless",  "--script", script, "--store", tables.dir.file("store.db"),
                                           "--data-dir", tables.dir.path().string(), "--assets", tables.assets.string()};
    const int code = app::Launcher::run(args, app::gameHooks(), out, err);
    EXPECT_EQ(code, 1) << c.message;
    // The whole of stderr is compared, so the program's prefix, one message and a line break are
    // all that may be printed.
    EXPECT_EQ(err.str(), std::string("forgetful-isle: ") + c.message + "\n");
  }
}

}  // namespace
}  // namespace game
