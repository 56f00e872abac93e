// The stored dictionaries: member order kept, new members appended, compact text, and stored
// texts that are not dictionaries read as empty ones without stopping the game.
#include "game/economy/ProgressDictionary.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "game/core/Prefs.h"
#include "support/HeadlessApp.h"

namespace game {
namespace {

// The running HeadlessApp gives parse() a log to write to and Prefs a store. Raising the stderr
// level to Error keeps the expected warnings off the console; they are still recorded in
// log().lines(), where the tests look for them.
struct ProgressDictionaryTest : ::testing::Test {
  test_support::HeadlessApp app;
  ProgressDictionaryTest() { app->log().setStderrLevel(engine::Log::Level::Error); }
};

// A changed member must stay where it stood in the stored text: Level_a goes from 0 to 1 in second
// place, while the unknown Level_z lands behind Level_c.
TEST_F(ProgressDictionaryTest, settingAMemberKeepsItsPlaceAndANewMemberGoesLast) {
  auto d = ProgressDictionary::parse(R"({"Level_b":0,"Level_a":0,"Level_c":1})", "LevelsState");
  d.set("Level_a", 1);
  d.set("Level_z", -1);
  EXPECT_EQ(d.text(), R"({"Level_b":0,"Level_a":1,"Level_c":1,"Level_z":-1})");
  EXPECT_EQ(d.get("Level_a"), 1);
  EXPECT_EQ(d.get("Level_z"), -1);
  // A missing member reads as 0, just like a stored 0, so get() alone cannot tell the two apart.
  EXPECT_EQ(d.get("Level_missing"), 0);
}

// Spaces, tabs and line breaks between tokens are dropped on output, and a key outside ASCII comes
// back as the same characters, not as an escape.
TEST_F(ProgressDictionaryTest, textIsCompactWhateverTheStoredSpacing) {
  auto d = ProgressDictionary::parse("{ \"a\" : 1,\n  \"桥_1\" :\t-2 }", "AchievementsIsNew");
  EXPECT_TRUE(d.readable());
  EXPECT_EQ(d.text(), "{\"a\":1,\"桥_1\":-2}");
  EXPECT_EQ(ProgressDictionary().text(), "{}");
}

// add() only fills gaps, set() overwrites: bridge is added as 0, set to 2, and the second add
// leaves the 2 alone.
TEST_F(ProgressDictionaryTest, addLeavesAMemberThatIsThere) {
  ProgressDictionary d;
  d.add("bridge", 0);
  d.set("bridge", 2);
  d.add("bridge", 0);
  d.add("cave", 0);
  EXPECT_EQ(d.text(), R"({"bridge":2,"cave":0})");
}

// An entry of zero length is the normal state before the first write, so it counts as readable. A
// single space does not: it is among the faulty texts of the next test.
TEST_F(ProgressDictionaryTest, anEmptyEntryIsAnEmptyDictionaryWithoutComplaint) {
  auto d = ProgressDictionary::parse("", "LevelsState");
  EXPECT_TRUE(d.readable());
  EXPECT_EQ(d.size(), 0u);
  EXPECT_FALSE(app->log().contains("[WARNING]"));
}

TEST_F(ProgressDictionaryTest, aTextThatIsNoDictionaryOfIntegersReadsAsEmptyAndIsLogged) {
  // One bad value spoils the whole text: with a = 1 beside b = "x", even a reads as 0. 4294967296
  // is 2^32, which would wrap to 0 in 32 bits, and -2147483649 is one below the lowest int; both
  // must be refused, not truncated.
  const char* faulty[] = {
      "not json",           "{\"a\":1",           "{\"a\":1} trailing", "[1,2]",
      "5",                  "null",               "\"text\"",           "{\"a\":\"1\"}",
      "{\"a\":1.5}",        "{\"a\":true}",       "{\"a\":null}",       "{\"a\":{\"b\":1}}",
      "{\"a\":[1]}",        "{\"a\":4294967296}", "{\"a\":-2147483649}", " ",
      "{\"a\":1,\"b\":\"x\"}", "\xff\xfe{}",
  };
  for (const char* text : faulty) {
    // Counting lines first proves that back() is the warning of this very text and not one left by
    // the previous round of the loop.
    const auto before = app->log().lines().size();
    auto d = ProgressDictionary::parse(text, "LevelTipsState");
    EXPECT_FALSE(d.readable()) << text;
    EXPECT_EQ(d.size(), 0u) << text;
    EXPECT_EQ(d.get("a"), 0) << text;
    ASSERT_GT(app->log().lines().size(), before) << text;
    const std::string& line = app->log().lines().back();
    EXPECT_NE(line.find("[WARNING]"), std::string::npos) << line;
    EXPECT_NE(line.find("LevelTipsState"), std::string::npos) << line;
    EXPECT_NE(line.find(std::string(text)), std::string::npos) << line;
  }
}

// The accepted side of the range boundary: -2147483648 is readable, while the value one lower
// makes the text unreadable.
TEST_F(ProgressDictionaryTest, theLimitsOfIntAreReadable) {
  auto d = ProgressDictionary::parse(R"({"hi":2147483647,"lo":-2147483648})", "LevelTipsState");
  EXPECT_TRUE(d.readable());
  EXPECT_EQ(d.get("hi"), 2147483647);
  EXPECT_EQ(d.get("lo"), -2147483648);
}

// An unreadable text is not salvaged. load() yields an empty dictionary that can still be changed
// and stored, and the old text survives only in the log.
TEST_F(ProgressDictionaryTest, aWriteOverAnUnreadableEntryStartsAFreshDictionary) {
  Prefs::setLevelTipsState("{broken");
  auto d = ProgressDictionary::load(entries::LevelTipsState);
  d.set("bridge", 1);
  d.store(entries::LevelTipsState);
  EXPECT_EQ(app->store().getString("LevelTipsState"), R"({"bridge":1})");
  EXPECT_TRUE(app->log().contains("{broken"));
  EXPECT_TRUE(app->log().contains("\"LevelTipsState\" starts afresh"));
}

// A dictionary of `members` members "k0".."kN" in order, member i holding i % 3.
std::string dictionaryOf(int members) {
  // The comma goes in front of each member but the first. dictionaryOf(4) gives
  // {"k0":0,"k1":1,"k2":2,"k3":0}, already in the compact form that text() produces, so the two
  // can be compared directly.
  std::string text = "{";
  for (int i = 0; i < members; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i % 3);
  return text + "}";
}

TEST_F(ProgressDictionaryTest, aLargeDictionaryKeepsEveryMemberInOrder) {
  const std::string text = dictionaryOf(20000);
  // Guards the premise: this text has 208,891 bytes and must stay within the limit, or the test
  // would exercise the refusal of long texts instead.
  ASSERT_LE(text.size(), ProgressDictionary::kMaxText);
  auto d = ProgressDictionary::parse(text, "LevelsState");
  ASSERT_TRUE(d.readable());
  EXPECT_EQ(d.size(), 20000u);
  EXPECT_EQ(d.get("k19999"), 19999 % 3);
  EXPECT_EQ(d.text(), text);
  d.set("k0", 2);
  d.set("new", 1);
  // Nine characters cover exactly the first member with the opening of the second, and at the
  // other end the whole appended member with its brace.
  EXPECT_EQ(d.text().substr(0, 9), "{\"k0\":2,\"");
  EXPECT_EQ(d.text().substr(d.text().size() - 9), ",\"new\":1}");
}

// The second a overwrites the value 1 with 3 but does not move behind b.
TEST_F(ProgressDictionaryTest, aKeyGivenTwiceKeepsItsFirstPlaceAndItsLastValue) {
  auto d = ProgressDictionary::parse(R"({"a":1,"b":2,"a":3})", "LevelsState");
  EXPECT_TRUE(d.readable());
  EXPECT_EQ(d.text(), R"({"a":3,"b":2})");
}

// Far beyond anything the game writes is damage, however well formed: read as empty at once,
// logged by its start only, and written over by the next change.
TEST_F(ProgressDictionaryTest, anEntryFarLongerThanTheGameWritesReadsAsEmptyAndIsRewritten) {
  // 200,000 members make 2,288,891 bytes of valid JSON, so length is the sole reason for refusing
  // it.
  const std::string huge = dictionaryOf(200000);
  ASSERT_GT(huge.size(), ProgressDictionary::kMaxText);
  Prefs::setLevelsState(huge);
  auto d = ProgressDictionary::load(entries::LevelsState);
  EXPECT_FALSE(d.readable());
  EXPECT_EQ(d.size(), 0u);
  const std::string& line = app->log().lines().back();
  EXPECT_NE(line.find("\"LevelsState\" is far longer"), std::string::npos) << line.substr(0, 300);
  EXPECT_NE(line.find(std::to_string(huge.size()) + " bytes"), std::string::npos);
  EXPECT_LT(line.size(), 1000u);
  d.set("Level_gutou", 1);
  d.store(entries::LevelsState);
  EXPECT_EQ(app->store().getString("LevelsState"), R"({"Level_gutou":1})");
}

// Each entry stores a dictionary whose one member is named after the entry's own key. Two entries
// sharing or swapping a key would show up as the wrong name in the text read back from the store.
TEST_F(ProgressDictionaryTest, eachEntryReadsAndWritesItsOwnKey) {
  for (const DictionaryEntry* e : {&entries::LevelsState, &entries::AchievementsState,
                                   &entries::AchievementsIsNew, &entries::LevelTipsState}) {
    ProgressDictionary d;
    d.set(e->key, 1);
    d.store(*e);
    EXPECT_EQ(app->store().getString(e->key), std::string("{\"") + e->key + "\":1}");
    EXPECT_EQ(ProgressDictionary::load(*e).get(e->key), 1);
  }
}

}  // namespace
}  // namespace game
