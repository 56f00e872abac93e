// DataController's creation and first-run initialisation, on the game's own tables: the
// defaults of a first launch, a second launch that keeps them, and the first-run test.
#include "game/economy/DataController.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "game/core/GameRecords.h"
#include "game/core/Prefs.h"
#include "game/economy/EconomyLaunch.h"

namespace game {
namespace {

using test::EconomyLaunch;

std::string assetText(const std::string& name) {
  // If the file cannot be opened the result is an empty text, which the JSON parser then rejects
  // with an exception.
  std::ifstream in(std::string(FI_ASSET_DIR) + "/tables/" + name + ".json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first-run dictionaries written out by hand from the asset, in its order.
struct ExpectedFirstRun {
  std::string levels, endings, tips;
};

// Builds the text by hand because nlohmann's default object sorts its keys, while the stored
// dictionaries must keep the order of the table.
ExpectedFirstRun expectedFromAssets() {
  ExpectedFirstRun e;
  std::vector<std::string> tipKeys;
  for (const auto& r : nlohmann::json::parse(assetText("LevelScenes"))) {
    // The first record opens the object with a brace and later ones add a comma. Records with
    // Index 1 start at 1, which marks the first level as open, and the rest at 0.
    e.levels += (e.levels.empty() ? "{" : ",") + std::string("\"") + r["SceneName"].get<std::string>() + "\":" +
                (r["Index"] == "1" ? "1" : "0");
  }
  for (const auto& r : nlohmann::json::parse(assetText("Achievements"))) {
    const std::string index = r["Index"];
    // Not checked for repeats, so this relies on the asset listing each ending once.
    e.endings += (e.endings.empty() ? "{" : ",") + ("\"" + index + "\":0");
    // The part before the first underscore names the level: bridge_-1 gives bridge. Without an
    // underscore find returns npos and the whole index is the key.
    const std::string key = index.substr(0, index.find('_'));
    // A level has several endings but one hint entry, placed where its first ending stands.
    if (std::find(tipKeys.begin(), tipKeys.end(), key) == tipKeys.end()) {
      tipKeys.push_back(key);
      e.tips += (e.tips.empty() ? "{" : ",") + ("\"" + key + "\":0");
    }
  }
  e.levels += "}";
  e.endings += "}";
  e.tips += "}";
  return e;
}

struct FirstRun : ::testing::Test {
  // Stands for the player's device: launches made on the same directory share one store, so a
  // second launch sees what the first one saved.
  test_support::TempDir device;
};

TEST_F(FirstRun, aFirstLaunchWritesEveryDefault) {
  // The clock is fixed so that the check-in time written below can be worked out exactly.
  EconomyLaunch launch(device, test::LaunchSettings::at("2024-05-06T07:08:09"));
  launch.data().InitGame(Prefs::InitState());
  auto& store = launch.app().store();
  const auto expected = expectedFromAssets();

  EXPECT_EQ(store.getInt("InitState"), 1);
  EXPECT_TRUE(store.hasKey("IsXunZhangGet"));
  // The default of -1 tells a stored 0 from an entry that is not there.
  EXPECT_EQ(store.getInt("IsXunZhangGet", -1), 0);
  EXPECT_EQ(store.getInt("TiLiNum"), 60);
  EXPECT_EQ(store.getString("LifeTime"), "1");
  EXPECT_EQ(store.getInt("IsStory01Played", -1), 0);
  EXPECT_EQ(store.getInt("IsStory02Played", -1), 0);
  EXPECT_EQ(store.getInt("IsHelpPlayed", -1), 0);
  // Guide is not among the first-run entries; it must stay absent until something else writes it.
  EXPECT_FALSE(store.hasKey("Guide"));
  // Compared as whole texts, so the order of the members counts as well as their values.
  EXPECT_EQ(store.getString("LevelsState"), expected.levels);
  EXPECT_EQ(store.getString("AchievementsState"), expected.endings);
  EXPECT_EQ(store.getString("AchievementsIsNew"), expected.endings);
  EXPECT_EQ(store.getString("LevelTipsState"), expected.tips);
  EXPECT_EQ(store.getString("LevelsState").find_first_of(" \n\t"), std::string::npos);
  const auto launchedAt = engine::Clock::parseLocalTime("2024-05-06T07:08:09");
  ASSERT_TRUE(launchedAt);
  // The check-in is stored as whole seconds since the epoch, in decimal text.
  EXPECT_EQ(store.getString("QianDaoLastTime"),
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(launchedAt->time_since_epoch()).count()));
}

TEST_F(FirstRun, aSecondLaunchKeepsWhatTheFirstWrote) {
  std::string checkIn;
  {
    // The inner scope ends the first launch before the second opens the same store.
    EconomyLaunch first(device, test::LaunchSettings::at("2024-05-06T07:08:09"));
    first.data().InitGame(Prefs::InitState());
    // 60 - 5 leaves 55, a value that a repeated first run would put back to 60.
    first.data().setTiLi(-5, false);
    first.data().setLevelState(2, 1);
    checkIn = Prefs::QianDaoLastTime();
  }
  EconomyLaunch second(device, test::LaunchSettings::at("2024-05-09T10:00:00"));
  second.data().InitGame(Prefs::InitState());
  EXPECT_EQ(Prefs::TiLiNum(), 55);
  EXPECT_EQ(second.data().getLevelState(2), 1);
  // Three days have passed on the clock, yet initialisation must not move the check-in, or the new
  // day could never be noticed.
  EXPECT_EQ(Prefs::QianDaoLastTime(), checkIn);
  EXPECT_EQ(Prefs::LifeTime(), "1");
}

// bFlag, "InitState" present, "IsXunZhangGet" present → first run again?
struct FirstRunCase {
  bool flag, initState, xunZhang;
  bool repeats;
};

TEST_F(FirstRun, initialisationRepeatsUnlessTheFlagAndBothMarksAreThere) {
  const FirstRunCase cases[] = {
      {true, true, true, false},  {true, true, false, true},  {true, false, true, true},
      {false, true, true, true},  {false, false, false, true},
  };
  for (const auto& c : cases) {
    // Each row gets its own directory, so marks left by one row cannot reach the next.
    test_support::TempDir fresh;
    EconomyLaunch launch(fresh);
    auto& store = launch.app().store();
    if (c.initState) store.setInt("InitState", 1);
    if (c.xunZhang) store.setInt("IsXunZhangGet", 0);
    // 17 differs from the default, which makes it the witness: 60 afterwards means that the first
    // run was repeated, 17 that the stock was kept.
    store.setInt("TiLiNum", 17);
    launch.data().InitGame(c.flag);
    EXPECT_EQ(store.getInt("TiLiNum"), c.repeats ? 60 : 17)
        << "flag " << c.flag << ", InitState " << c.initState << ", IsXunZhangGet " << c.xunZhang;
  }
}

TEST_F(FirstRun, aLaunchCutShortBeforeTheMarkIsInitialisedAgainInFull) {
  EconomyLaunch launch(device);
  auto& store = launch.app().store();
  // InitState alone is not enough. Without IsXunZhangGet the store counts as half initialised, so
  // the values below are overwritten and not filled in around.
  store.setInt("InitState", 1);
  store.setString("LevelsState", R"({"Level_gutou":1})");
  store.setInt("TiLiNum", 3);
  launch.data().InitGame(Prefs::InitState());
  EXPECT_EQ(store.getInt("TiLiNum"), 60);
  EXPECT_EQ(store.getString("LevelsState"), expectedFromAssets().levels);
  EXPECT_TRUE(store.hasKey("IsXunZhangGet"));
}

TEST_F(FirstRun, endingsOfOneLevelGiveOneHintMemberInTableOrder) {
  EconomyLaunch launch(device);
  // The table starts with level 2 and has two records with Index 1, so the result shows both that
  // the order is the table's and that each record with that index is opened.
  launch.game().LevelScenesJson = R"([{"Index":"2","SceneName":"Level_cave","Name":"c"},
                                      {"Index":"1","SceneName":"Level_bridge","Name":"b"},
                                      {"Index":"1","SceneName":"Level_bridge2","Name":"b2"}])";
  // bridge_1 comes twice and bridge has two different endings, with cave between them: the repeat
  // must vanish, and bridge must give one hint entry, ahead of cave.
  launch.game().AchievementsJson = R"([{"Index":"bridge_1","Type":"1","TipURL":"","Content":""},
                                       {"Index":"cave_-1","Type":"0","TipURL":"","Content":""},
                                       {"Index":"bridge_-1","Type":"0","TipURL":"","Content":""},
                                       {"Index":"bridge_1","Type":"1","TipURL":"","Content":""}])";
  // False forces the first run whatever the store holds.
  launch.data().InitGame(false);
  auto& store = launch.app().store();
  EXPECT_EQ(store.getString("LevelsState"), R"({"Level_cave":0,"Level_bridge":1,"Level_bridge2":1})");
  EXPECT_EQ(store.getString("AchievementsState"), R"({"bridge_1":0,"cave_-1":0,"bridge_-1":0})");
  EXPECT_EQ(store.getString("AchievementsIsNew"), R"({"bridge_1":0,"cave_-1":0,"bridge_-1":0})");
  EXPECT_EQ(store.getString("LevelTipsState"), R"({"bridge":0,"cave":0})");
}

// The stored "LifeTime" read at creation; anything that is not a running time leaves 1.
TEST_F(FirstRun, theRunningTimeIsReadFromTheStoreWhenCreated) {
  struct Case {
    const char* stored;  // null: absent
    std::int64_t lifeTime;
    bool warned;
  };
  // Only plain digits count: a sign, a space or an empty text gives 1 with a warning, while an
  // absent entry gives 1 silently. The largest 64-bit number is refused and the one below it is
  // accepted.
  const Case cases[] = {
      {nullptr, 1, false},  {"270", 270, false},  {"0", 0, false},
      {"1", 1, false},      {"abc", 1, true},     {"-5", 1, true},
      {"12 ", 1, true},     {"+12", 1, true},     {"", 1, true},
      {"99999999999999999999", 1, true},          {"9223372036854775807", 1, true},
      {"9223372036854775806", 9223372036854775806, false},
  };
  for (const auto& c : cases) {
    test_support::TempDir fresh;
    {
      // The value has to be in the store before a DataController is created, since that is when it
      // is read; a bare launch has none yet.
      EconomyLaunch before(fresh, test::LaunchSettings().bare());
      if (c.stored) before.app().store().setString("LifeTime", c.stored);
    }
    EconomyLaunch launch(fresh);
    const char* shown = c.stored ? c.stored : "(absent)";
    EXPECT_EQ(launch.data().getLifeTime(), c.lifeTime) << shown;
    // The award time does not depend on the stored running time, whether that was accepted or
    // refused.
    EXPECT_EQ(launch.data().getAwardTime(), 300) << shown;
    EXPECT_EQ(launch.log().contains("\"LifeTime\" is not a running time"), c.warned) << shown;
  }
}

TEST_F(FirstRun, theTipsTableIsHeldAsText) {
  EconomyLaunch launch(device);
  // Compared with the file's own text, so the table must not be parsed and written out again on
  // the way.
  EXPECT_EQ(launch.data().TipsJson, assetText("Tip"));
}

TEST_F(FirstRun, aSecondDataControllerDestroysItself) {
  EconomyLaunch launch(device);
  auto second = launch.app().scenes().spawn<DataController>();
  EXPECT_TRUE(second->isDestroyed());
  // The newcomer gives way and the first instance stays the shared one.
  EXPECT_EQ(DataController::Instance(), &launch.data());
  EXPECT_TRUE(launch.data().survivesLoad());
}

TEST_F(FirstRun, aMissingTipsTableStopsTheBootNamingIt) {
  test_support::TempDir assets;
  // The asset directory is empty, and a bare launch creates no DataController, so the failure
  // comes from the spawn inside the try block.
  EconomyLaunch launch(device, test::LaunchSettings().bare().assets(assets.path().string()));
  try {
    launch.app().scenes().spawn<DataController>();
    FAIL() << "no error";
  } catch (const TableError& e) {
    EXPECT_NE(std::string(e.what()).find("Tip"), std::string::npos) << e.what();
  }
}

TEST_F(FirstRun, aMalformedTipsTableStopsTheBoot) {
  test_support::TempDir assets;
  // This is valid JSON whose record has only a level, so a table can be refused for its content
  // and not just for its syntax.
  std::ofstream(assets.file("Tip.json")) << R"([{"level":"notice"}])";
  EconomyLaunch launch(device, test::LaunchSettings().bare().assets(assets.path().string()));
  EXPECT_THROW(launch.app().scenes().spawn<DataController>(), TableError);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Every entry first-run initialisation writes.
const char* const kFirstRunKeys[] = {"InitState",       "LevelsState",     "AchievementsState", "AchievementsIsNew",
                                     "LevelTipsState",  "IsStory01Played", "IsStory02Played",   "IsHelpPlayed",
                                     "IsXunZhangGet",   "TiLiNum",         "LifeTime",          "QianDaoLastTime"};

// Works on the store's file over a second connection, beside the one the game holds. A failed
// ASSERT leaves this function only; the calling test goes on.
void execOn(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A first run whose writes give out at any one entry (the disk failing, as a kill would cut it)
// leaves no part of itself behind, so the next launch initialises in full.
TEST_F(FirstRun, aFirstRunCutShortAtAnyEntryLeavesNothingAndTheNextLaunchCompletesIt) {
  for (const char* key : kFirstRunKeys) {
    SCOPED_TRACE(key);
    test_support::TempDir fresh;
    {
      EconomyLaunch launch(fresh, test::LaunchSettings::at("2024-05-06T07:08:09"));
      const std::string file = launch.app().store().path();
      // The trigger is part of the database file, so it also acts on the store's own connection:
      // inserting the chosen key raises an error, while other keys go in normally.
      execOn(file, std::string("CREATE TRIGGER gives_out BEFORE INSERT ON settings WHEN NEW.key = '") + key +
                       "' BEGIN SELECT RAISE(ABORT, 'the disk gave out'); END");
      launch.data().InitGame(Prefs::InitState());
      // The entries written before the failing one must be gone too, so the first run has to be
      // saved as a whole or not at all.
      EXPECT_EQ(launch.app().store().keys(), std::vector<std::string>{});
      // Dropped again because the trigger would otherwise stay in the file and stop the next
      // launch as well.
      execOn(file, "DROP TRIGGER gives_out");
    }
    EconomyLaunch next(fresh, test::LaunchSettings::at("2024-05-06T07:08:09"));
    next.data().InitGame(Prefs::InitState());
    for (const char* entry : kFirstRunKeys) EXPECT_TRUE(next.app().store().hasKey(entry)) << entry;
    EXPECT_EQ(next.data().getTiLi(), 60);
  }
}

// Whatever the mark says, an entry the store lacks gets its first-run value at the next launch;
// the rest stay as they were.
TEST_F(FirstRun, anEntryMissingFromAnInitialisedStoreGetsItsFirstRunValue) {
  // The reference and the tested launches share one time, or a restored check-in would differ from
  // the reference value.
  const char* const when = "2024-05-06T07:08:09";
  std::vector<std::pair<std::string, std::string>> firstRun;
  {
    test_support::TempDir reference;
    EconomyLaunch launch(reference, test::LaunchSettings::at(when));
    launch.data().InitGame(Prefs::InitState());
    // Read as text whatever type was written, so that all entries can be compared in the same way.
    for (const char* key : kFirstRunKeys) firstRun.emplace_back(key, launch.app().store().getString(key));
  }
  for (const auto& [key, value] : firstRun) {
    // Without a mark the whole first run repeats (the test above).
    if (key == "InitState" || key == "IsXunZhangGet") continue;
    SCOPED_TRACE(key);
    test_support::TempDir fresh;
    {
      EconomyLaunch launch(fresh, test::LaunchSettings::at(when));
      launch.data().InitGame(Prefs::InitState());
      launch.data().setLevelState(2, 1);
      // Guide lies outside the first-run entries, so filling a gap must leave it alone.
      Prefs::setGuide(1);
      // Both marks remain, so the next InitGame fills in the one missing entry instead of starting
      // over.
      launch.app().store().deleteKey(key);
    }
    EconomyLaunch next(fresh, test::LaunchSettings::at(when));
    next.data().InitGame(Prefs::InitState());
    auto& store = next.app().store();
    EXPECT_EQ(store.getString(key), value);
    EXPECT_TRUE(next.log().contains("\"" + key + "\" is missing"));
    EXPECT_EQ(Prefs::Guide(), 1);
    // Filling in an entry is not a first run: what the player did stays.
    if (key != "LevelsState") EXPECT_EQ(next.data().getLevelState(2), 1);
  }
}

// A stored stock outside 0..100 comes into range once at launch (logged), so gains work again.
TEST_F(FirstRun, aStoredStaminaOutsideItsRangeIsBroughtIntoRange) {
  struct Case {
    std::int64_t stored;
    int settled;
  };
  // The rows cover both ends of the range and the values next to them, and 9999999999 does not fit
  // in 32 bits: cutting it down to an int before the range check could give a wrong result.
  const Case cases[] = {{-2147483648LL, 0}, {-25, 0}, {-1, 0}, {0, 0},     {37, 37},
                        {100, 100},         {101, 100}, {5000, 100}, {9999999999LL, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    test_support::TempDir fresh;
    {
      EconomyLaunch first(fresh);
      first.data().InitGame(Prefs::InitState());
      // Written straight to the store, past setTiLi, which refuses a change that would take the
      // stock below zero.
      first.app().store().setInt("TiLiNum", c.stored);
    }
    EconomyLaunch next(fresh);
    next.data().InitGame(Prefs::InitState());
    EXPECT_EQ(next.data().getTiLi(), c.settled);
    EXPECT_EQ(next.app().store().getInt("TiLiNum"), c.settled);
    // 0, 37 and 100 are already in range and must not be logged.
    EXPECT_EQ(next.log().contains("is outside 0 to 100"), c.stored != c.settled);
    EXPECT_TRUE(next.data().setTiLi(5, true));
    // A gain stops at 100 and still counts as a success: from 100 the stock stays at 100, from 37
    // it goes to 42.
    EXPECT_EQ(next.data().getTiLi(), std::min(c.settled + 5, 100));
  }
}

}  // namespace
}  // namespace game
