// The progress store's accessors: defaults for absent entries, the bool rule, texts kept as
// written, and numbers that a damaged store holds read safely.
#include "game/core/Prefs.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "support/HeadlessApp.h"

namespace game {
namespace {

// Prefs has static accessors only, and they work on the store of the running app; this fixture
// supplies that app. store is bound from app and must stay declared after it.
struct PrefsTest : ::testing::Test {
  test_support::HeadlessApp app;
  engine::SettingsStore& store = app->store();
};

TEST_F(PrefsTest, absentEntriesReadAsZeroFalseOrEmptyText) {
  EXPECT_FALSE(Prefs::InitState());
  EXPECT_FALSE(Prefs::IsXunZhangGet());
  EXPECT_FALSE(Prefs::IsStory01Played());
  EXPECT_EQ(Prefs::Guide(), 0);
  EXPECT_EQ(Prefs::TiLiNum(), 0);
  EXPECT_EQ(Prefs::LevelsState(), "");
  EXPECT_EQ(Prefs::LifeTime(), "");
  EXPECT_EQ(Prefs::QianDaoLastTime(), "");
  // Reading a default does not create the entry, so has still tells an absent value from a stored
  // 0.
  EXPECT_FALSE(Prefs::has("TiLiNum"));
}

TEST_F(PrefsTest, eachAccessorWritesItsOwnKeyInItsOwnKind) {
  Prefs::setInitState(true);
  Prefs::setIsXunZhangGet(false);
  Prefs::setTiLiNum(60);
  Prefs::setGuide(1);
  Prefs::setLifeTime("1");
  Prefs::setQianDaoLastTime("1700000000");
  Prefs::setLevelsState("{\"Level_a\":1}");
  Prefs::setAchievementsState("{\"a_1\":0}");
  Prefs::setAchievementsIsNew("{\"a_1\":-1}");
  Prefs::setLevelTipsState("{\"a\":2}");
  Prefs::setIsStory01Played(true);
  Prefs::setIsStory02Played(false);
  Prefs::setIsHelpPlayed(true);

  // Read back through the store and not through Prefs, so a setter and getter that agree on a
  // wrong key would still be caught.
  EXPECT_EQ(store.getInt("InitState"), 1);
  EXPECT_TRUE(store.hasKey("IsXunZhangGet"));
  // The fallback of -1 tells a stored 0 from an absent entry, which the usual fallback could not:
  // writing false has to store something.
  EXPECT_EQ(store.getInt("IsXunZhangGet", -1), 0);
  EXPECT_EQ(store.getInt("TiLiNum"), 60);
  EXPECT_EQ(store.getInt("Guide"), 1);
  EXPECT_EQ(store.getString("LifeTime"), "1");
  EXPECT_EQ(store.getString("QianDaoLastTime"), "1700000000");
  EXPECT_EQ(store.getString("LevelsState"), "{\"Level_a\":1}");
  EXPECT_EQ(store.getString("AchievementsState"), "{\"a_1\":0}");
  EXPECT_EQ(store.getString("AchievementsIsNew"), "{\"a_1\":-1}");
  EXPECT_EQ(store.getString("LevelTipsState"), "{\"a\":2}");
  EXPECT_EQ(store.getInt("IsStory01Played"), 1);
  EXPECT_EQ(store.getInt("IsStory02Played", -1), 0);
  EXPECT_EQ(store.getInt("IsHelpPlayed"), 1);
  EXPECT_TRUE(Prefs::has("IsStory02Played"));
}

TEST_F(PrefsTest, aFlagIsTrueOnlyForAStoredOne) {
  // The rule is equality with 1, not "anything but zero": 2 and -1 read as false.
  for (std::int64_t stored : {0, 1, 2, -1}) {
    store.setInt("IsStory01Played", stored);
    EXPECT_EQ(Prefs::IsStory01Played(), stored == 1) << stored;
  }
}

TEST_F(PrefsTest, numbersOfADamagedStoreReadSafely) {
  // Text that is no number reads as 0, while text that spells one, like "42" below, is converted.
  store.setString("TiLiNum", "lots");
  EXPECT_EQ(Prefs::TiLiNum(), 0);
  store.setString("TiLiNum", "42");
  EXPECT_EQ(Prefs::TiLiNum(), 42);
  // 2 to the power of 40 does not fit an int and is held at the largest int. Cutting it to its low
  // 32 bits would give 0 instead. The shift is done on a 64-bit value because an int is too narrow
  // for it.
  store.setInt("TiLiNum", std::int64_t{1} << 40);
  EXPECT_EQ(Prefs::TiLiNum(), std::numeric_limits<int>::max());
  // The same limit on the negative side, where the result is the smallest int.
  store.setInt("Guide", -(std::int64_t{1} << 40));
  EXPECT_EQ(Prefs::Guide(), std::numeric_limits<int>::min());
}

TEST_F(PrefsTest, deleteAllEmptiesTheStore) {
  Prefs::setTiLiNum(5);
  Prefs::setLifeTime("30");
  Prefs::deleteAll();
  EXPECT_FALSE(Prefs::has("TiLiNum"));
  EXPECT_FALSE(Prefs::has("LifeTime"));
}

// A plain test without the fixture: with no app there is no store, so the write is lost and the
// reads fall back to their defaults instead of failing.
TEST(PrefsWithoutGame, readsDefaultsAndDropsWritesWhenNoGameRuns) {
  Prefs::setTiLiNum(5);
  EXPECT_EQ(Prefs::TiLiNum(), 0);
  EXPECT_FALSE(Prefs::has("TiLiNum"));
  EXPECT_EQ(Prefs::LevelsState(), "");
}

}  // namespace
}  // namespace game
