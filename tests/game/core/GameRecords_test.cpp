// The table records read from JSON text: fields by name in any order, unknown ones ignored,
// array order kept; every fault refused with a message naming the asset, the record and the
// field. And the level key rule that ties scene names, ending keys and hint keys together.
#include "game/core/GameRecords.h"

#include <string>

#include <gtest/gtest.h>

namespace game {
namespace {

// The fields are shuffled and level 2 stands before level 1, so reading by position or sorting by
// number would fail.
TEST(GameRecords, levelRecordsKeepTheArrayOrderAndIgnoreUnknownFields) {
  const auto levels = parseLevelScenes(R"([
    {"Name": "桥", "SceneName": "Level_bridge", "Index": "2", "extra": 5},
    {"Index": "1", "SceneName": "Level_cave", "Name": "洞"}
  ])");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].Index, "2");
  EXPECT_EQ(levels[0].SceneName, "Level_bridge");
  EXPECT_EQ(levels[0].Name, "桥");
  EXPECT_EQ(levels[1].SceneName, "Level_cave");
}

TEST(GameRecords, achievementsMayCarryAnIsNewFlagThatIsNotRead) {
  const auto endings = parseAchievements(R"([
    {"Index": "bridge_1", "Type": "1", "TipURL": "ui://fiachv01e01w", "Content": "好结局", "isNew": true},
    {"Index": "bridge_-1", "Type": "0", "TipURL": "ui://fiachv01e01a", "Content": "坏结局"}
  ])");
  ASSERT_EQ(endings.size(), 2u);
  EXPECT_EQ(endings[0].Index, "bridge_1");
  EXPECT_EQ(endings[1].Type, "0");
  EXPECT_EQ(endings[1].TipURL, "ui://fiachv01e01a");
  EXPECT_EQ(endings[1].Content, "坏结局");
}

TEST(GameRecords, anEmptyArrayIsAnEmptyTable) {
  // An empty array is a valid table with no records, unlike an empty text, which is refused as
  // invalid JSON.
  EXPECT_TRUE(parseLevelTips("[]").empty());
  EXPECT_TRUE(parseLevelTips(" [ ] \n").empty());
}

// The message of the TableError that `parse` throws; empty when it accepts the text.
template <class Parse>
std::string faultOf(Parse parse) {
  // Only TableError is caught; any other exception leaves the helper and fails the test that
  // called it.
  try {
    parse();
  } catch (const TableError& e) {
    return e.what();
  }
  // No listed message is empty, so a faulty text that is accepted fails the comparison.
  return {};
}

struct FaultCase {
  const char* json;
  const char* message;
};

// Syntax is judged first, then the outer type, then each record, counted from 1: in the case with
// the 7 the first record is good and the message names record 2. A field holding null is present,
// so it is reported as not a string and not as missing.
TEST(GameRecords, faultyTablesAreRefusedNamingTheAssetTheRecordAndTheField) {
  const FaultCase cases[] = {
      {"", "Tip: the text is not valid JSON"},
      {"[{\"level\": \"a\", \"tip\": \"b\"}", "Tip: the text is not valid JSON"},
      {"{\"level\": \"a\", \"tip\": \"b\"}", "Tip: expected an array of records, found a object"},
      {"\"notice\"", "Tip: expected an array of records, found a string"},
      {"[{\"level\": \"a\", \"tip\": \"b\"}, 7]", "Tip: record 2 is a number, not an object"},
      {"[{\"tip\": \"b\"}]", "Tip: record 1: level is missing"},
      {"[{\"level\": \"a\", \"tip\": 3}]", "Tip: record 1: tip is not a string"},
      {"[{\"level\": null, \"tip\": \"b\"}]", "Tip: record 1: level is not a string"},
  };
  for (const auto& c : cases) EXPECT_EQ(faultOf([&] { parseLevelTips(c.json); }), c.message) << c.json;
}

// Kinds are matched with their letter case, so "Idle" is refused where "idle" is accepted. Here an
// empty level or line is a fault too, while "*" is allowed as a level.
TEST(GameRecords, levelLinesNeedAKnownKindALevelAndALine) {
  const FaultCase cases[] = {
      {R"([{"level": "gutou", "kind": "angry", "line": "汪"}])",
       "LevelLines: record 1: kind \"angry\" is not one of the kinds the game knows"},
      {R"([{"level": "gutou", "kind": "Idle", "line": "汪"}])",
       "LevelLines: record 1: kind \"Idle\" is not one of the kinds the game knows"},
      {R"([{"level": "", "kind": "idle", "line": "汪"}])", "LevelLines: record 1: level is empty"},
      {R"([{"level": "*", "kind": "refused", "line": ""}])", "LevelLines: record 1: line is empty"},
      {R"([{"level": "*", "line": "汪"}])", "LevelLines: record 1: kind is missing"},
  };
  for (const auto& c : cases) EXPECT_EQ(faultOf([&] { parseLevelLines(c.json); }), c.message) << c.json;
  const auto lines = parseLevelLines(R"([{"level": "*", "kind": "idle", "line": "嗯?"}, {"level": "yezi", "kind": "refused", "line": "不行"}])");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].level, "yezi");
  EXPECT_EQ(lines[1].kind, "refused");
  EXPECT_EQ(lines[1].line, "不行");
}

TEST(GameRecords, theAssetNameGivenIsTheOneInTheMessage) {
  EXPECT_EQ(faultOf([] { parseLevelScenes(R"([{"Index": 1, "SceneName": "Level_a", "Name": "a"}])"); }),
            "LevelScenes: record 1: Index is not a string");
  EXPECT_EQ(faultOf([] { parseAchievements("[{}]"); }), "Achievements: record 1: Index is missing");
  // The optional second argument replaces the default asset name in the message.
  EXPECT_EQ(faultOf([] { parseAchievements("[{}]", "Endings"); }), "Endings: record 1: Index is missing");
}

// The first text is balanced but 20000 arrays deep, the second never closes, and the third holds
// the byte 0xFF, which cannot occur in UTF-8. Each must end in a TableError; the wording is left
// open.
TEST(GameRecords, deeplyNestedOrHugeTextIsRefusedWithoutCrashing) {
  EXPECT_THROW(parseLevelTips(std::string(20000, '[') + std::string(20000, ']')), TableError);
  EXPECT_THROW(parseLevelTips(std::string(20000, '[')), TableError);
  EXPECT_THROW(parseLevelTips(std::string("[\"\xff\"]")), TableError);
}

// Level_bridge_night gives "bridge", the text up to the second underscore or, without one, to the
// end. With no underscore at all the key is empty, as it is for Level__x, where nothing lies
// between the two.
TEST(GameRecords, theLevelKeyIsTheTextBetweenTheFirstAndTheSecondUnderscore) {
  const std::pair<const char*, const char*> cases[] = {
      {"Level_bridge", "bridge"},
      {"Level_bridge_night", "bridge"},
      {"Level_", ""},
      {"Level", ""},
      {"", ""},
      {"_bridge", "bridge"},
      {"Level__x", ""},
      {"Level_Bridge", "Bridge"},  // letter case is kept
  };
  for (const auto& [scene, key] : cases) EXPECT_EQ(levelKeyOf(scene), key) << scene;
}

TEST(GameRecords, lowerCasingTouchesOnlyAsciiLetters) {
  EXPECT_EQ(lowerAscii("BriDGE_-2"), "bridge_-2");
  // The letter Ä and the two Chinese characters are several bytes each in UTF-8, all outside
  // ASCII, and must pass through unchanged.
  EXPECT_EQ(lowerAscii("Ä吊床Z"), "Ä吊床z");
  // These four are the direct neighbours of A to Z and a to z in ASCII, so a range check that is
  // off by one would alter one of them.
  EXPECT_EQ(lowerAscii("@[`{"), "@[`{");
}

}  // namespace
}  // namespace game
