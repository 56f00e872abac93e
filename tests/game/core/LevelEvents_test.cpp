/*
 * Checks the names derived from a level's number and the way back from a package name to it.
 */
#include "game/core/LevelEvents.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(LevelEvents, aLevelsNamesFollowItsNumber) {
  const auto four = LevelEvents::of(4);
  EXPECT_EQ(four.key, "d4g");
  EXPECT_EQ(four.entered, "jrrs4");
  EXPECT_EQ(four.won, "tgrs4");
  EXPECT_EQ(four.lost, "sbrs4");
  EXPECT_EQ(LevelEvents::of(17).key, "d17g");
}

TEST(LevelEvents, theLevelIsReadFromItsPackageNameAndAnyOtherNameIsLevelZero) {
  const struct {
    const char* package;
    int level;
  } cases[] = {{"Level_1", 1}, {"Level_40", 40}, {"Level_", 0}, {"Level_4x", 0}, {"UIVeltrum", 0}, {"level_4", 0}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.package);
    // Level_4x gives 0, not 4: trailing text spoils the whole name, and the prefix's case counts.
    EXPECT_EQ(LevelEvents::ofPackage(c.package).level, c.level);
  }
}

}  // namespace
}  // namespace game
