// Texts of the tips table and level names by ending key.
#include <string>

#include <gtest/gtest.h>

#include "game/economy/DataController.h"
#include "game/economy/EconomyLaunch.h"
#include "game/flow/GameController.h"

namespace game {
namespace {

using test::EconomyLaunch;

// As device is declared first, it outlives launch. InitGame is not called, since these lookups
// answer from the controllers' tables.
struct Lookups : ::testing::Test {
  test_support::TempDir device;
  EconomyLaunch launch{device};
  DataController& data = launch.data();
  GameController& game = launch.game();
};

TEST_F(Lookups, theGamesOwnTablesAnswerTheMessageKeys) {
  for (const char* key : {"notice", "Chapter2IsComingSoon", "ItemsMoreThanFour", "areYouSureToDropIt"}) {
    EXPECT_FALSE(data.getLocalValue(key).empty()) << key;
  }
  EXPECT_FALSE(data.getLevelTip("gutou", 3).empty());
  EXPECT_EQ(data.getLevelName("gutou_-1"), "吊床午睡");
}

// The part of the ending key before its underscore is compared with the part of the scene name
// after "Level_", up to a further underscore if there is one.
TEST_F(Lookups, levelNamesIgnoreLetterCaseOnBothSides) {
  game.LevelScenesJson = R"([{"Index":"1","SceneName":"Level_cave","Name":"Cave"},
                             {"Index":"2","SceneName":"Level_BRIDGE_night","Name":"Bridge"},
                             {"Index":"3","SceneName":"Level_bridge","Name":"Second bridge"},
                             {"Index":"4","SceneName":"nounderscore","Name":"Plain"}])";
  struct Case {
    const char* index;
    const char* name;
  };
  // "Bridge_-2" becomes bridge and meets Level_BRIDGE_night before Level_bridge, so the first
  // record wins. "cav" finds nothing, as a mere prefix is no match. An empty name matches the
  // scene without an underscore.
  const Case cases[] = {
      {"Bridge_-2", "Bridge"}, {"bridge_1", "Bridge"}, {"BRIDGE", "Bridge"}, {"cave_1", "Cave"},
      {"cav_1", ""},           {"cave", "Cave"},       {"_1", "Plain"},      {"", "Plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(data.getLevelName(c.index), c.name) << c.index;
}

// getLevelTip("bridge", 2) looks for the level text "bridge_2". Unlike level names, letter case
// counts, so the earlier "Bridge_2" is passed over. getLocalValue takes its key whole, which is
// why "bridge" finds none of these.
TEST_F(Lookups, tipsMatchExactlyAndTheFirstRecordWins) {
  data.TipsJson = R"([{"level":"Bridge_2","tip":"upper"},
                      {"level":"bridge_2","tip":"lower"},
                      {"level":"bridge_2","tip":"later"},
                      {"level":"notice","tip":"Note"},
                      {"level":"Notice","tip":"Other"}])";
  EXPECT_EQ(data.getLevelTip("bridge", 2), "lower");
  EXPECT_EQ(data.getLevelTip("bridge", 3), "");
  EXPECT_EQ(data.getLevelTip("bridge", -2), "");
  EXPECT_EQ(data.getLocalValue("notice"), "Note");
  EXPECT_EQ(data.getLocalValue("NOTICE"), "");
  EXPECT_EQ(data.getLocalValue("bridge"), "");
}

TEST_F(Lookups, theTablesAreParsedAfreshForEveryLookup) {
  data.TipsJson = R"([{"level":"notice","tip":"one"}])";
  EXPECT_EQ(data.getLocalValue("notice"), "one");
  data.TipsJson = R"([{"level":"notice","tip":"two"}])";
  EXPECT_EQ(data.getLocalValue("notice"), "two");
}

// Two kinds of damage: "[{" is broken JSON, while "{}" is valid but an object where a list of
// records belongs. Both give empty text instead of an exception.
TEST_F(Lookups, anUnreadableTableAnswersWithEmptyText) {
  data.TipsJson = "[{";
  game.LevelScenesJson = "{}";
  EXPECT_EQ(data.getLocalValue("notice"), "");
  EXPECT_EQ(data.getLevelName("gutou_1"), "");
}

}  // namespace
}  // namespace game
