/*
 * Checks a seeded generator for repeatability, pinned outputs, bounds and spread. Seeds are fixed
 * throughout, so even the statistical checks give the same result on every run.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

using engine::Random;

// Takes the generator by reference, so successive calls continue its sequence.
std::vector<int> draws(Random& r, int count, int lo, int hi) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(r.range(lo, hi));
  return out;
}

TEST(Random, TheSameSeedGivesTheSameSequenceAndReseedRestartsIt) {
  Random a(1234), b(1234), c(1235);
  const auto first = draws(a, 50, 0, 1000);
  EXPECT_EQ(first, draws(b, 50, 0, 1000));
  EXPECT_NE(first, draws(c, 50, 0, 1000));
  a.reseed(1234);
  EXPECT_EQ(a.seed(), 1234u);
  EXPECT_EQ(first, draws(a, 50, 0, 1000));
}

TEST(Random, SequencesDoNotDependOnTheStandardLibrarysDistributions) {
  // Pinned so a script's outcome cannot change under another compiler or library.
  Random r(42);
  EXPECT_EQ(draws(r, 8, 0, 100), (std::vector<int>{6, 24, 50, 62, 81, 28, 36, 44}));
  // The eight draws above moved the state on, so it is rewound before checking the first draw.
  r.reseed(42);
  // Keeps the top 53 bits, which a double holds exactly, and scales them by 2^-53 into [0, 1).
  EXPECT_DOUBLE_EQ(r.value(), double(13930160852258120406ull >> 11) * 0x1.0p-53);  // mt19937_64's first draw
}

TEST(Random, RangeCoversEveryValueOfAHalfOpenInterval) {
  Random r(7);
  std::set<int> seen;
  for (int v : draws(r, 2000, -2, 3)) {
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // The values -2, -1, 0, 1 and 2; the upper bound 3 is excluded.
  EXPECT_EQ(seen.size(), 5u);
}

TEST(Random, EmptyRangesGiveTheLowerBound) {
  Random r(7);
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 2), 5);
  EXPECT_EQ(r.uniform(3.0, 3.0), 3.0);
}

TEST(Random, TheWidestIntRangeStaysInBounds) {
  Random r(99);
  // The width, 2^32 - 1, does not fit in an int, so computing hi - lo in int would overflow.
  for (int v : draws(r, 1000, INT_MIN, INT_MAX)) ASSERT_LT(v, INT_MAX);
  bool negative = false, positive = false;
  for (int v : draws(r, 100, INT_MIN, INT_MAX)) (v < 0 ? negative : positive) = true;
  EXPECT_TRUE(negative && positive);
}

TEST(Random, ValuesLieInTheUnitIntervalAndSpreadOverIt) {
  Random r(3);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const double v = r.value();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    sum += v;
  }
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
  for (int i = 0; i < 1000; ++i) {
    const double u = r.uniform(-1.0, 1.0);
    ASSERT_GE(u, -1.0);
    ASSERT_LT(u, 1.0);
  }
}

}  // namespace
