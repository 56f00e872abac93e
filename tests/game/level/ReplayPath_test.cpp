// The replay file the build writes and the book's replay reads: what it reads back, and the
// faults it names instead of playing a broken path.
#include "game/level/ReplayPath.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

using game::ReplayFile;
using game::ReplayPath;
using game::ReplayStep;

// Gives each field of the file and of its one path a value of its own, and uses all three step
// kinds, so that a field lost in writing or reading shows up in the comparison.
ReplayFile sample() {
  ReplayFile file;
  file.level = 4;
  file.scene = "Level_yezi";
  file.inputs = "0123456789abcdef";
  ReplayPath path;
  path.level = 4;
  path.ending = "yezi_1";
  path.moves = 2;
  // 1.25 and 460.5 are exact in binary, so the steps can be compared with plain equality after the
  // trip through text.
  path.steps = {ReplayStep{ReplayStep::Kind::Wait, 1.25, {}, {}, {}},
                ReplayStep{ReplayStep::Kind::Tap, 0, {612, 402}, {}, "yezishu"},
                ReplayStep{ReplayStep::Kind::Drag, 0, {412, 656}, {990, 460.5f}, "BackPack/#0 dahai"}};
  file.endings.emplace(path.ending, path);
  file.missing = {"yezi_-2"};
  return file;
}

TEST(ReplayPath, AFileReadsBackAsItWasWritten) {
  const ReplayFile written = sample();
  std::string error;
  const auto read = game::parseReplayFile(game::replayFileText(written), error);
  // Stops here on failure, since the lines below dereference the result; the parser's message says
  // why.
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->level, 4);
  EXPECT_EQ(read->scene, "Level_yezi");
  EXPECT_EQ(read->inputs, written.inputs);
  EXPECT_EQ(read->missing, written.missing);
  // at() below would throw on a missing key, so the count is asserted first.
  ASSERT_EQ(read->endings.count("yezi_1"), 1u);
  const ReplayPath& path = read->endings.at("yezi_1");
  // The path carries the level as well as the file does, and both must come back.
  EXPECT_EQ(path.level, 4);
  EXPECT_EQ(path.moves, 2);
  EXPECT_EQ(path.steps, written.endings.at("yezi_1").steps);
}

struct BadFile {
  std::string what;
  std::string text;
  std::string error;  // the start of the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadFile's namespace; a
// failure then prints the case's name.
void PrintTo(const BadFile& bad, std::ostream* os) { *os << bad.what; }

class ReplayPathFaults : public ::testing::TestWithParam<BadFile> {};

TEST_P(ReplayPathFaults, ABrokenFileIsNamedNotPlayed) {
  std::string error;
  EXPECT_FALSE(game::parseReplayFile(GetParam().text, error));
  // rfind from position 0 can match only at the start, so this is a prefix test: the rest of the
  // message may change freely.
  EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

// Ends right after "steps":, so a case appends its step list and then }]} to close the ending, the
// list and the file.
constexpr const char* kHead = R"({"format": 1, "level": 2, "endings": [{"key": "gutou_1", "steps": )";

// The twice-listed ending and the short drag each follow a good entry, so their expected index is
// 1, counted from zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayPathFaults,
    ::testing::Values(
        BadFile{"not JSON", "{\"format\": 1,", "[json.exception.parse_error"},
        BadFile{"another format", R"({"format": 2, "level": 2, "endings": []})", "format: is not 1"},
        BadFile{"no level", R"({"format": 1, "endings": []})", "level: is not a level number"},
        BadFile{"no endings", R"({"format": 1, "level": 2})", "endings: is not a list"},
        BadFile{"an ending without steps", R"({"format": 1, "level": 2, "endings": [{"key": "gutou_1", "steps": []}]})",
                "endings[0]: an ending needs its steps"},
        BadFile{"an ending without a key", R"({"format": 1, "level": 2, "endings": [{"steps": [{"wait": 1}]}]})",
                "endings[0]: an ending needs its key"},
        BadFile{"an ending twice",
                R"({"format": 1, "level": 2, "endings": [{"key": "a_1", "steps": [{"wait": 1}]}, {"key": "a_1", "steps": [{"wait": 1}]}]})",
                "endings[1]: a_1 comes twice"},
        BadFile{"a negative wait", (std::string(kHead) + R"([{"wait": -1}]}]})"), "endings[0].steps[0]: a wait"},
        BadFile{"a tap off the screen", (std::string(kHead) + R"([{"tap": [1400, 10]}]}]})"),
                "endings[0].steps[0]: the point is off the screen"},
        BadFile{"a drag with three numbers", (std::string(kHead) + R"([{"wait": 1}, {"drag": [1, 2, 3]}]}]})"),
                "endings[0].steps[1]: a drag is"},
        BadFile{"an unknown step", (std::string(kHead) + R"([{"hop": 1}]}]})"), "endings[0].steps[0]: a step is a wait"}),
    [](const auto& info) {
      std::string name;
      // Test names allow only letters, digits and underscores: "not JSON" becomes "not_JSON". Two
      // cases must still differ after this. The cast keeps isalnum defined for negative chars.
      for (char c : info.param.what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
