/*
 * Parses script text into commands and checks the kind, arguments and line number of each, and the
 * exact message when a line is bad. Nothing is run: no game session is needed, and the file name
 * is only a label for messages, except where loading from disk is tested. The first bad line
 * throws a ScriptError, so a script yields either all its commands or one fault. Tables of lines
 * cover the grammar, and random text at the end checks that no other exception escapes.
 */
#include "app/ScriptParser.h"

#include <gtest/gtest.h>

#include <random>

namespace app {
namespace {

// For lines that should parse; a ScriptError is not caught here and fails the calling test.
Command parseOne(const std::string& line) {
  Script script = ScriptParser::parse(line, "t.fis");
  EXPECT_EQ(script.commands.size(), 1u) << line;
  // The size check above does not stop the helper, so an empty result gives a default Command
  // instead of calling front() on an empty vector.
  return script.commands.empty() ? Command{} : script.commands.front();
}

std::string errorOf(const std::string& text) {
  try {
    ScriptParser::parse(text, "t.fis");
  } catch (const ScriptError& e) {
    return e.what();
  }
  // Stands in for a message when nothing was thrown, so a line wrongly accepted fails the
  // comparison and shows why.
  return "(parsed)";
}

// Writes a child number back as "#N", so names and numbers can be compared in one list of strings;
// tiles/#2/label gives "tiles", "#2", "label".
std::vector<std::string> segmentTexts(const ObjectPath& path) {
  std::vector<std::string> out;
  for (const auto& s : path.segments) out.push_back(s.isIndex() ? "#" + std::to_string(s.index) : s.name);
  return out;
}

TEST(ScriptParser, ReadsEveryCommandWithItsArguments) {
  struct Case {
    std::string line;
    CommandKind kind;
    std::vector<std::string> paths;  // path texts
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      {"wait 1.5", CommandKind::Wait, {}, {}},
      {"  tap   Main/btnGo   # the start button", CommandKind::Tap, {"Main/btnGo"}, {}},
      {"tap \"my button\"", CommandKind::Tap, {"my button"}, {}},
      {"drag backpack/#0 Main/fire", CommandKind::Drag, {"backpack/#0", "Main/fire"}, {}},
      {"press 10 20.5", CommandKind::Press, {}, {}},
      {"move -5 700", CommandKind::Move, {}, {}},
      {"release 640 360", CommandKind::Release, {}, {}},
      {"expect visible root", CommandKind::ExpectVisible, {"root"}, {}},
      {"expect hidden door", CommandKind::ExpectHidden, {"door"}, {}},
      {"expect absent cardD", CommandKind::ExpectAbsent, {"cardD"}, {}},
      {"expect text caption \"Say \\\"hi\\\" \\\\ ok\"", CommandKind::ExpectText, {"caption"}, {"Say \"hi\" \\ ok"}},
      {"expect text caption 失忆岛", CommandKind::ExpectText, {"caption"}, {"失忆岛"}},
      {"expect page Main c1 2", CommandKind::ExpectPage, {"Main"}, {"c1", "2"}},
      {"expect page Main c1 right", CommandKind::ExpectPage, {"Main"}, {"c1", "right"}},
      {"expect count tiles 3", CommandKind::ExpectCount, {"tiles"}, {}},
      {"expect store TiLiNum 60", CommandKind::ExpectStore, {}, {"TiLiNum", "60"}},
      {"expect member LevelsState 1 2", CommandKind::ExpectMember, {}, {"LevelsState", "1", "2"}},
      {"set store Key value", CommandKind::SetStore, {}, {"Key", "value"}},
      {"expect scene Main", CommandKind::ExpectScene, {}, {"Main"}},
      {"expect log \"host call: exit\"", CommandKind::ExpectLog, {}, {"host call: exit"}},
      {"scene Level_3", CommandKind::Scene, {}, {"Level_3"}},
      {"level 3", CommandKind::Level, {}, {}},
      {"host adController onVideoEnd", CommandKind::Host, {}, {"adController", "onVideoEnd"}},
      {"host adController onReward \"1 coin\"", CommandKind::Host, {}, {"adController", "onReward", "1 coin"}},
      {"restart", CommandKind::Restart, {}, {}},
      {"screenshot shots/menu.png", CommandKind::Screenshot, {}, {"shots/menu.png"}},
      {"dump", CommandKind::Dump, {}, {}},
      {"expect text title \"\"", CommandKind::ExpectText, {"title"}, {""}},
  };
  for (const auto& c : cases) {
    const Command cmd = parseOne(c.line);
    // Only kinds, paths and words are compared here; numbers, points and boxes have their own test
    // below.
    EXPECT_EQ(cmd.kind, c.kind) << c.line;
    std::vector<std::string> paths;
    for (const auto& p : cmd.paths) paths.push_back(p.text);
    EXPECT_EQ(paths, c.paths) << c.line;
    EXPECT_EQ(cmd.words, c.words) << c.line;
  }
}

TEST(ScriptParser, ReadsNumbersPointsAndCounts) {
  EXPECT_DOUBLE_EQ(parseOne("wait 1.5").number, 1.5);
  EXPECT_DOUBLE_EQ(parseOne("wait 0").number, 0);
  const Command press = parseOne("press 10 20.5");
  EXPECT_FLOAT_EQ(press.point.x, 10);
  // 20.5 has an exact binary value, as do the bounds below, so the results do not hang on
  // rounding.
  EXPECT_FLOAT_EQ(press.point.y, 20.5f);
  EXPECT_EQ(parseOne("expect count tiles 3").integer, 3);
  EXPECT_EQ(parseOne("level 12").integer, 12);
  const Command bounds = parseOne("expect bounds tiles 1 2.5 30 40");
  EXPECT_EQ(bounds.kind, CommandKind::ExpectBounds);
  EXPECT_EQ(bounds.box, (engine::Rect{1, 2.5f, 30, 40}));
}

TEST(ScriptParser, SplitsPathsIntoNamesAndChildNumbers) {
  const Command cmd = parseOne("tap tiles/#2/label");
  ASSERT_EQ(cmd.paths.size(), 1u);
  EXPECT_EQ(segmentTexts(cmd.paths[0]), (std::vector<std::string>{"tiles", "#2", "label"}));
  // isIndex() tells a child number from a name, and the number is kept without its # sign.
  EXPECT_TRUE(cmd.paths[0].segments[1].isIndex());
  EXPECT_EQ(cmd.paths[0].segments[1].index, 2);
}

TEST(ScriptParser, RemembersWhetherAValueWasQuoted) {
  // The stored word is 1 with or without the quotes, so this flag is the only trace of them.
  EXPECT_TRUE(parseOne("set store Key \"1\"").valueQuoted);
  EXPECT_FALSE(parseOne("set store Key 1").valueQuoted);
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesButCountsThem) {
  const Script script = ScriptParser::parse("#! --sandbox x.json\n# a comment\n\n   \t\nwait 1\r\n  # indented\ndump\n", "t.fis");
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[0].line, 5);
  EXPECT_EQ(script.commands[1].line, 7);
  EXPECT_EQ(script.file, "t.fis");
}

TEST(ScriptParser, IgnoresAByteOrderMarkAndALastLineWithoutBreak) {
  // The three leading bytes are the UTF-8 byte order mark. Left in place they would join the first
  // word and make "wait" an unknown command.
  const Script script = ScriptParser::parse("\xEF\xBB\xBFwait 1\ndump", "t.fis");
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[1].kind, CommandKind::Dump);
}

// Several cases sit close together on purpose of the rules: "1e9" is a valid number but exceeds
// 86400, the seconds in a day. Unquoted, "#0/a" begins a comment, so "tap" is left with no path;
// quoted, it reaches the path rules and is refused for starting with a child number. A quoted
// "tap" is not taken as a command word.
TEST(ScriptParser, ABadLineNamesFileLineAndFault) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tapp x", "unknown command \"tapp\""},
      {"tap", "tap takes PATH"},
      {"tap a b", "tap takes PATH"},
      {"drag a", "drag takes PATH PATH"},
      {"wait", "wait takes SECONDS"},
      {"wait -1", "wait: \"-1\" is not a number of seconds from 0 to 86400"},
      {"wait abc", "wait: \"abc\" is not a number of seconds from 0 to 86400"},
      {"wait 1e9", "wait: \"1e9\" is not a number of seconds from 0 to 86400"},
      {"wait nan", "wait: \"nan\" is not a number of seconds from 0 to 86400"},
      {"press 1", "press takes X Y"},
      {"press x 1", "press: \"x\" is not a coordinate"},
      {"expect text a \"open", "unterminated quote"},
      {"expect text a \"x\"y", "a quoted word must end before another word starts"},
      {"expect text a b\"c\"", "a quote inside a word; quote the whole word"},
      {"expect text a \"\\n\"", "unknown escape \\n (only \\\" and \\\\ are known)"},
      {"expect text a", "expect text takes PATH TEXT"},
      {"expect", "expect needs what to check"},
      {"set", "set needs what to set"},
      {"expect colour a", "unknown command \"expect colour\""},
      {"set stor a 1", "unknown command \"set stor\""},
      {"expect count tiles -1", "expect count: \"-1\" is not a count (0 or more)"},
      {"expect count tiles two", "expect count: \"two\" is not a count (0 or more)"},
      {"level 0", "level: \"0\" is not a level number (1 or more)"},
      {"expect bounds tiles 1 2 3", "expect bounds takes PATH X Y W H"},
      {"expect bounds tiles 1 2 x 4", "expect bounds: \"x\" is not a coordinate"},
      {"screenshot a.jpg", "screenshot: \"a.jpg\" is not a file name ending in .png"},
      {"tap a//b", "tap: empty name in path \"a//b\""},
      {"tap a/", "tap: empty name in path \"a/\""},
      {"tap a/#x", "tap: \"#x\" in path \"a/#x\" is not #N with a child number N"},
      {"tap \"#0/a\"", "tap: path \"#0/a\" starts with #0; name the parent first"},
      {"tap #0/a", "tap takes PATH"},
      {"tap \"\"", "tap: empty path"},
      {"restart now", "restart takes nothing"},
      {"host a", "host takes OBJECT METHOD [ARG]"},
      {"host a b c d", "host takes OBJECT METHOD [ARG]"},
      {"\"tap\" a", "unknown command \"tap\""},
  };
  for (const auto& [line, fault] : cases)
    EXPECT_EQ(errorOf("# first\n" + line + "\n"), "t.fis:2: bad line: " + fault) << line;
}

TEST(ScriptParser, StopsAtTheFirstBadLine) {
  EXPECT_EQ(errorOf("wait 1\ntapp\nwait x\n"), "t.fis:2: bad line: unknown command \"tapp\"");
}

TEST(ScriptParser, AFileThatCannotBeReadIsNamed) {
  try {
    ScriptParser::load("/nonexistent/folder/x.fis");
    // Reached only if load() returns; an exception of another type would leave the test and fail
    // it too.
    FAIL() << "loaded";
  } catch (const ScriptError& e) {
    // The message has no line number, because no line was read.
    EXPECT_EQ(std::string(e.what()), "/nonexistent/folder/x.fis: cannot read the script");
  }
}

TEST(ScriptParser, NeverCrashesOnAnyText) {
  // Random lines made of the characters that matter to the grammar, and of raw bytes.
  const std::string alphabet = "tap wait expect visible text set store \"\\#/0123456789.-e\r\n\t\x01\xff";
  // The fixed seed makes every run try the same texts, so a failure can be repeated. The standard
  // fixes the output of mt19937, and plain % avoids the library distributions, whose results may
  // differ between implementations.
  std::mt19937 rng(7);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Lengths run from 0 to 59, so empty text is among the inputs.
    const int length = static_cast<int>(rng() % 60);
    for (int i = 0; i < length; ++i) text += alphabet[rng() % alphabet.size()];
    // Both outcomes are fine, a parsed script or a ScriptError. Any other exception passes the
    // catch and fails the test.
    try {
      ScriptParser::parse(text, "fuzz.fis");
    } catch (const ScriptError&) {
    }
  }
}

}  // namespace
}  // namespace app
