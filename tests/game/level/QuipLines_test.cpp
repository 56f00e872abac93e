// The lines a level says when a touch takes no rule: its own rows of each kind, else the rows
// of every level ("*"); and the shipped table gives every level of the first chapter's start
// lines of its own and every other level the generic ones.
#include "game/level/QuipLines.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/GameRecords.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

const std::vector<LevelLine> kRecords = {
    {"*", "refused", "generic no"},  {"*", "idle", "generic hm"},   {"gutou", "refused", "dog no"},
    {"gutou", "refused", "dog no 2"}, {"yezi", "idle", "palm sways"}, {"Gutou", "idle", "not the key"},
};

struct Case {
  const char* level;
  Lines refused, idle;
};

TEST(QuipLines, aLevelHasItsOwnLinesOfAKindOrTheGenericOnes) {
  const Case cases[] = {
      {"gutou", {"dog no", "dog no 2"}, {"generic hm"}},
      {"yezi", {"generic no"}, {"palm sways"}},
      {"pangxie", {"generic no"}, {"generic hm"}},
      {"", {"generic no"}, {"generic hm"}},
  };
  for (const Case& c : cases) {
    const QuipLines lines = QuipLines::forLevel(kRecords, c.level);
    EXPECT_EQ(lines.refused, c.refused) << c.level;
    EXPECT_EQ(lines.idle, c.idle) << c.level;
  }
}

TEST(QuipLines, aTableWithoutGenericRowsLeavesOtherLevelsWordless) {
  const QuipLines lines = QuipLines::forLevel({{"gutou", "idle", "dog"}}, "yezi");
  EXPECT_TRUE(lines.refused.empty());
  EXPECT_TRUE(lines.idle.empty());
}

std::string shippedTable() {
  std::ifstream in(std::string(FI_ASSET_DIR) + "/tables/LevelLines.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(QuipLines, theShippedTableParsesAndEveryLevelHasShortLinesOfBothKinds) {
  const std::vector<LevelLine> records = parseLevelLines(shippedTable());
  std::set<std::string> levels;
  for (const LevelLine& r : records) {
    levels.insert(r.level);
    // A bubble holds eighteen characters of the game's font on its one line.
    const auto characters = std::count_if(r.line.begin(), r.line.end(), [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_LE(characters, 18) << r.level << ": " << r.line;
  }
  for (const char* own : {"yasuobinggan", "gutou", "shenghuo", "yezi", "*"}) {
    EXPECT_TRUE(levels.count(own)) << own;
    const QuipLines lines = QuipLines::forLevel(records, own);
    EXPECT_FALSE(lines.refused.empty()) << own;
    EXPECT_FALSE(lines.idle.empty()) << own;
  }
}

}  // namespace
}  // namespace game
