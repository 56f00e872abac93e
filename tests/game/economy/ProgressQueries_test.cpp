// Questions and changes of level, ending and hint state, each straight on the store.
#include <string>

#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "game/core/GameRecords.h"
#include "game/core/Prefs.h"
#include "game/economy/DataController.h"
#include "game/economy/EconomyLaunch.h"
#include "game/flow/GameController.h"

namespace game {
namespace {

using test::EconomyLaunch;

// Declaration order matters: device comes before launch, so the store's directory outlives the
// controllers using it, and the references below are bound only once launch exists.
struct Queries : ::testing::Test {
  test_support::TempDir device;
  EconomyLaunch launch{device};
  DataController& data = launch.data();
  GameController& game = launch.game();
  engine::SettingsStore& store = launch.app().store();

  // Writes the first-run dictionaries before every test; the tests that compare with a "before"
  // text or expect level 1 to be open build on them.
  Queries() { data.InitGame(false); }

  // Makes a level current without opening its scene. Index is compared as text and the first match
  // is copied. A number the list lacks gets a made-up record, so startLevel("41") can give scene
  // Level_x41 and levels beyond the table can be passed too.
  void startLevel(const std::string& index) {
    for (const auto& r : game.mLevelScenesList) {
      if (r.Index == index) {
        game.mLevelScenes = r;
        return;
      }
    }
    game.mLevelScenes = LevelScenes{index, "Level_x" + index, "x"};
  }
};

// A locked level and a number with no level at all, such as 99, 0 or -1, give the same answer, 0.
TEST_F(Queries, afterTheFirstRunOnlyLevelOneIsPlayable) {
  EXPECT_EQ(data.getLevelState(1), 1);
  EXPECT_EQ(data.getLevelState(2), 0);
  EXPECT_EQ(data.getLevelState(20), 0);
  EXPECT_EQ(data.getLevelState(99), 0);
  EXPECT_EQ(data.getLevelState(0), 0);
  EXPECT_EQ(data.getLevelState(-1), 0);
}

TEST_F(Queries, passingALevelUnlocksTheNextOne) {
  startLevel("1");
  data.LevelPassed();
  EXPECT_EQ(data.getLevelState(2), 1);
  EXPECT_EQ(data.getLevelState(3), 0);
}

// Comparing the whole text also catches a member appended or moved by mistake. All four levels are
// checked against the same snapshot.
TEST_F(Queries, passingTheLastLevelWritesTheDictionaryUnchanged) {
  const std::string before = store.getString("LevelsState");
  for (const char* level : {"20", "39", "40", "41"}) {
    startLevel(level);
    data.LevelPassed();
    EXPECT_EQ(store.getString("LevelsState"), before) << level;
  }
}

// Level 40 unlocks nothing although a record 41 follows it. Level 20, which changes nothing with
// the game's own table, does unlock 21 here, because the replaced table has such a record; it is
// found by number, not by its place at the end.
TEST_F(Queries, levelFortyCurrentChangesNothingEvenWithARecordAfterIt) {
  game.LevelScenesJson = R"([{"Index":"40","SceneName":"Level_forty","Name":"a"},
                             {"Index":"41","SceneName":"Level_fortyone","Name":"b"},
                             {"Index":"21","SceneName":"Level_twentyone","Name":"c"}])";
  startLevel("40");
  data.LevelPassed();
  EXPECT_EQ(store.getString("LevelsState").find("Level_fortyone"), std::string::npos);
  game.mLevelScenes = LevelScenes{"20", "Level_wangyuanjing", "x"};
  data.LevelPassed();
  EXPECT_EQ(data.getLevelState(21), 1);
}

// Both scenes with Index "5" are written, each in its stored place. Index "05" does not count as
// 5, so Level_b gets no member.
TEST_F(Queries, aLevelStateIsStoredUnderEverySceneOfItsNumber) {
  game.LevelScenesJson = R"([{"Index":"5","SceneName":"Level_a","Name":"a"},
                             {"Index":"05","SceneName":"Level_b","Name":"b"},
                             {"Index":"5","SceneName":"Level_c","Name":"c"}])";
  store.setString("LevelsState", R"({"Level_c":0,"Level_a":0})");
  data.setLevelState(5, 1);
  EXPECT_EQ(store.getString("LevelsState"), R"({"Level_c":1,"Level_a":1})");
  store.setString("LevelsState", R"({"Level_a":0,"Level_c":1})");
  EXPECT_EQ(data.getLevelState(5), 0);  // the first record counts
  // No record has number 6, so the dictionary is left as it was.
  data.setLevelState(6, 1);
  EXPECT_EQ(store.getString("LevelsState"), R"({"Level_a":0,"Level_c":1})");
}

// The store does not change between the two calls. Only the table does: number 1 now means
// Level_gutou, the scene of level 2, which is still locked.
TEST_F(Queries, theLevelTableIsReadAfreshEachCall) {
  EXPECT_EQ(data.getLevelState(1), 1);
  game.LevelScenesJson = R"([{"Index":"1","SceneName":"Level_gutou","Name":"a"}])";
  EXPECT_EQ(data.getLevelState(1), 0);
}

// The test is for exactly 1, not for any non-zero value: 2 and -1 count as not reached, as do a
// missing member and an unreadable text.
TEST_F(Queries, onlyAStoredOneCountsAsReached) {
  for (const char* stored : {R"({"bridge_1":1})", R"({"bridge_1":2})", R"({"bridge_1":-1})", R"({"bridge_1":0})",
                             R"({})", R"(garbage)"}) {
    store.setString("AchievementsState", stored);
    EXPECT_EQ(data.getAchievementsState("bridge_1"), std::string(stored) == R"({"bridge_1":1})") << stored;
  }
}

TEST_F(Queries, endingAndHintStatesRoundTrip) {
  data.setAchievementsIsNew("gutou_-1", -1);
  EXPECT_EQ(data.getAchievementsIsNew("gutou_-1"), -1);
  data.setAchievementsState("gutou_-1", 1);
  EXPECT_TRUE(data.getAchievementsState("gutou_-1"));
  data.setLevelTipsState("gutou", 2);
  EXPECT_EQ(data.getLevelTipsState("gutou"), 2);
}

TEST_F(Queries, aMemberSetAgainKeepsItsPlaceAndANewOneIsAppended) {
  const std::string before = store.getString("AchievementsIsNew");
  data.setAchievementsIsNew("yasuobinggan_1", 1);
  std::string expected = before;
  // The 18 characters are the quoted key, the colon and the digit, so just the digit changes. Were
  // the member missing or not 0, find() would give npos and replace() would throw.
  expected.replace(expected.find("\"yasuobinggan_1\":0"), 18, "\"yasuobinggan_1\":1");
  EXPECT_EQ(store.getString("AchievementsIsNew"), expected);

  EXPECT_EQ(data.getLevelTipsState("nowhere"), 0);
  data.setLevelTipsState("nowhere", 1);
  const std::string tips = store.getString("LevelTipsState");
  // The leading comma shows that the new member follows existing ones instead of replacing them.
  EXPECT_TRUE(tips.ends_with(",\"nowhere\":1}")) << tips;
}

TEST_F(Queries, aWriteWithoutAnEntryStoresTheOneMember) {
  store.deleteKey("AchievementsState");
  EXPECT_FALSE(data.getAchievementsState("bridge_1"));
  data.setAchievementsState("bridge_1", 1);
  EXPECT_EQ(store.getString("AchievementsState"), R"({"bridge_1":1})");
}

// Writing to the store behind the controller's back shows that it keeps no copy of the dictionary
// between calls.
TEST_F(Queries, everyReadSeesTheStoreAsItIsNow) {
  store.setString("LevelTipsState", R"({"gutou":3})");
  EXPECT_EQ(data.getLevelTipsState("gutou"), 3);
  store.setString("LevelTipsState", R"({"gutou":1})");
  EXPECT_EQ(data.getLevelTipsState("gutou"), 1);
}

// The text breaks off after level 1's member, and that member is lost as well: level 1 reads 0,
// and after the write only level 2's scene is stored.
TEST_F(Queries, anUnreadableDictionaryReadsEmptyAndTheNextWriteStartsAFreshOne) {
  store.setString("LevelsState", "{\"Level_yasuobinggan\":1,");
  EXPECT_EQ(data.getLevelState(1), 0);
  data.setLevelState(2, 1);
  EXPECT_EQ(store.getString("LevelsState"), R"({"Level_gutou":1})");
  EXPECT_TRUE(launch.log().contains("{\"Level_yasuobinggan\":1,"));
}

}  // namespace
}  // namespace game
