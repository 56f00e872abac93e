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

// The running app supplies the log and the store that the dictionary uses. The warnings these
// tests provoke stay off stderr but can still be found in the log.
struct ProgressDictionaryTest : ::testing::Test {
  test_support::HeadlessApp app;
  ProgressDictionaryTest() { app->log().setStderrLevel(engine::Log::Level::Error); }
};

TEST_F(ProgressDictionaryTest, settingAMemberKeepsItsPlaceAndANewMemberGoesLast) {
  auto d = ProgressDictionary::parse(R"({"Level_b":0,"Level_a":0,"Level_c":1})", "LevelsState");
  d.set("Level_a", 1);
  // -1 is an ordinary stored value, while a missing member reads as 0, so get alone cannot tell a
  // stored 0 from an absent member.
  d.set("Level_z", -1);
  EXPECT_EQ(d.text(), R"({"Level_b":0,"Level_a":1,"Level_c":1,"Level_z":-1})");
  EXPECT_EQ(d.get("Level_a"), 1);
  EXPECT_EQ(d.get("Level_z"), -1);
  EXPECT_EQ(d.get("Level_missing"), 0);
}

TEST_F(ProgressDictionaryTest, textIsCompactWhateverTheStoredSpacing) {
  // Spaces, tabs and line breaks between the tokens disappear, and the non-ASCII key is written
  // back as it is, not as an escape sequence.
  auto d = ProgressDictionary::parse("{ \"a\" : 1,\n  \"桥_1\" :\t-2 }", "AchievementsIsNew");
  EXPECT_TRUE(d.readable());
  EXPECT_EQ(d.text(), "{\"a\":1,\"桥_1\":-2}");
  EXPECT_EQ(ProgressDictionary().text(), "{}");
}

TEST_F(ProgressDictionaryTest, addLeavesAMemberThatIsThere) {
  ProgressDictionary d;
  d.add("bridge", 0);
  d.set("bridge", 2);
  // The second add must not reset the 2 to 0; set overwrites a member, add fills in a missing one.
  d.add("bridge", 0);
  d.add("cave", 0);
  EXPECT_EQ(d.text(), R"({"bridge":2,"cave":0})");
}

TEST_F(ProgressDictionaryTest, anEmptyEntryIsAnEmptyDictionaryWithoutComplaint) {
  // Empty text counts as readable, unlike the single space among the faulty texts below, which is
  // logged.
  auto d = ProgressDictionary::parse("", "LevelsState");
  EXPECT_TRUE(d.readable());
  EXPECT_EQ(d.size(), 0u);
  EXPECT_FALSE(app->log().contains("[WARNING]"));
}

TEST_F(ProgressDictionaryTest, aTextThatIsNoDictionaryOfIntegersReadsAsEmptyAndIsLogged) {
  // One bad member spoils the whole text: with a good "a" and a text in "b", "a" reads 0 as well.
  // 4294967296 and -2147483649 lie outside a 32-bit int and must be refused, not cut down; the
  // first would become 0.
  const char* faulty[] = {
      "not json",           "{\"a\":1",           "{\"a\":1} trailing", "[1,2]",
      "5",                  "null",               "\"text\"",           "{\"a\":\"1\"}",
      "{\"a\":1.5}",        "{\"a\":true}",       "{\"a\":null}",       "{\"a\":{\"b\":1}}",
      "{\"a\":[1]}",        "{\"a\":4294967296}", "{\"a\":-2147483649}", " ",
      "{\"a\":1,\"b\":\"x\"}", "\xff\xfe{}",
  };
  for (const char* text : faulty) {
    // Counting the lines beforehand proves that the warning comes from this parse and not from an
    // earlier round.
    const auto before = app->log().lines().size();
    auto d = ProgressDictionary::parse(text, "LevelTipsState");
    EXPECT_FALSE(d.readable()) << text;
    EXPECT_EQ(d.size(), 0u) << text;
    EXPECT_EQ(d.get("a"), 0) << text;
    ASSERT_GT(app->log().lines().size(), before) << text;
    const std::string& line = app->log().lines().back();
    EXPECT_NE(line.find("[WARNING]"), std::string::npos) << line;
    EXPECT_NE(line.find("LevelTipsState"), std::string::npos) << line;
    // The log line carries the rejected text itself, so lost progress can still be seen after the
    // entry is overwritten.
    EXPECT_NE(line.find(std::string(text)), std::string::npos) << line;
  }
}

TEST_F(ProgressDictionaryTest, theLimitsOfIntAreReadable) {
  // These are the outermost accepted values; the texts refused above include one that is one lower
  // than the minimum.
  auto d = ProgressDictionary::parse(R"({"hi":2147483647,"lo":-2147483648})", "LevelTipsState");
  EXPECT_TRUE(d.readable());
  EXPECT_EQ(d.get("hi"), 2147483647);
  EXPECT_EQ(d.get("lo"), -2147483648);
}

TEST_F(ProgressDictionaryTest, aWriteOverAnUnreadableEntryStartsAFreshDictionary) {
  Prefs::setLevelTipsState("{broken");
  auto d = ProgressDictionary::load(entries::LevelTipsState);
  d.set("bridge", 1);
  // The store takes the new text whole, so nothing of the broken one remains, and the log is where
  // it can still be found.
  d.store(entries::LevelTipsState);
  EXPECT_EQ(app->store().getString("LevelTipsState"), R"({"bridge":1})");
  EXPECT_TRUE(app->log().contains("{broken"));
  EXPECT_TRUE(app->log().contains("\"LevelTipsState\" starts afresh"));
}

TEST_F(ProgressDictionaryTest, eachEntryReadsAndWritesItsOwnKey) {
  for (const DictionaryEntry* e : {&entries::LevelsState, &entries::AchievementsState,
                                   &entries::AchievementsIsNew, &entries::LevelTipsState}) {
    ProgressDictionary d;
    // The entry's own key doubles as the member name, so an entry wired to another's key would
    // show the wrong name in the text or on reading back.
    d.set(e->key, 1);
    d.store(*e);
    EXPECT_EQ(app->store().getString(e->key), std::string("{\"") + e->key + "\":1}");
    EXPECT_EQ(ProgressDictionary::load(*e).get(e->key), 1);
  }
}

}  // namespace
}  // namespace game
