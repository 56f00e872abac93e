/*
 * Checks when timers call back, in what order, and when they disappear. Time moves through advance
 * alone, so the tests step by hand and count calls. Timers may be tied to an owner, and callbacks
 * may cancel or add timers while a step is running.
 */
#include "gui/Timers.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace gui {
namespace {

TEST(Timers, aOnceTimerFiresOnceWhenItsDelayHasPassed) {
  Timers timers;
  int calls = 0;
  const TimerId id = timers.once(0.5f, [&] { ++calls; });
  EXPECT_NE(id, 0u);
  timers.advance(0.3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(timers.exists(id));
  // The steps add up to 0.6, past the delay of 0.5; the timer is removed once it has fired.
  timers.advance(0.3);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(timers.exists(id));
  timers.advance(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(timers.count(), 0u);
}

TEST(Timers, repeatingTimersCountTheirCallsAndCatchUpOnALongStep) {
  struct Case {
    int times;
    double step;
    int steps;
    int expected;
  };
  const Case cases[] = {
      {3, 0.125, 100, 3},    // three calls, then gone
      {0, 0.125, 100, 100},  // 0 repeats for ever
      {5, 0.4, 1, 3},        // one step over three intervals calls it three times
      {2, 10, 1, 2},         // but never more than it has left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.times);
    Timers timers;
    int calls = 0;
    // 0.125 is exact in binary, so a hundred steps meet their intervals without rounding drift. In
    // the third row 0.4 / 0.125 = 3.2, hence three calls.
    const TimerId id = timers.repeat(0.125f, c.times, [&] { ++calls; });
    for (int i = 0; i < c.steps; ++i) timers.advance(c.step);
    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(timers.exists(id), c.times == 0 || c.expected < c.times);
  }
}

TEST(Timers, anEveryFrameTimerRunsOnEveryStepUntilCancelled) {
  Timers timers;
  int calls = 0;
  const TimerId id = timers.everyFrame([&] { ++calls; });
  for (int i = 0; i < 4; ++i) timers.advance(1.0 / 60);
  EXPECT_EQ(calls, 4);
  timers.cancel(id);
  timers.advance(1.0 / 60);
  EXPECT_EQ(calls, 4);
}

TEST(Timers, anOwnedTimerDiesWithItsOwnerUncalled) {
  Timers timers;
  auto owner = std::make_shared<int>(0);
  int calls = 0;
  const TimerId once = timers.once(0.1f, [&] { ++calls; }, owner);
  const TimerId frame = timers.everyFrame([&] { ++calls; }, owner);
  timers.everyFrame([] {});  // unowned: lives on
  EXPECT_EQ(timers.count(), 3u);
  // The timers must not keep the owner alive, or this reset would not end them.
  owner.reset();
  timers.advance(1);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(timers.exists(once));
  EXPECT_FALSE(timers.exists(frame));
  EXPECT_EQ(timers.count(), 1u);
}

TEST(Timers, anOwnerThatDiesInsideACallbackStopsItsOtherTimersAtOnce) {
  Timers timers;
  auto owner = std::make_shared<int>(0);
  int later = 0;
  // Added first, so it runs first and the owner is gone before the next timer's turn. Ownership
  // must therefore be checked just before each call, not once per step.
  timers.once(0, [&] { owner.reset(); });
  timers.everyFrame([&] { ++later; }, owner);
  timers.advance(0.1);
  EXPECT_EQ(later, 0);
}

TEST(Timers, callbacksMayCancelThemselvesOthersAndAddTimers) {
  Timers timers;
  std::vector<std::string> journal;
  TimerId self = 0, other = 0;
  // The lambda reads both ids by reference when it runs, by which time they have been assigned.
  self = timers.repeat(0.125f, 0, [&] {
    journal.push_back("self");
    timers.cancel(self);
    timers.cancel(other);
    // Added from a callback: counts from the next step.
    timers.once(0, [&] { journal.push_back("added"); });
  });
  other = timers.everyFrame([&] { journal.push_back("other"); });
  // The second timer is due in this step too, but is cancelled before its turn.
  timers.advance(0.125);
  EXPECT_EQ(journal, (std::vector<std::string>{"self"}));
  timers.advance(0.125);
  EXPECT_EQ(journal, (std::vector<std::string>{"self", "added"}));
  EXPECT_EQ(timers.count(), 0u);
}

TEST(Timers, timersRunInTheOrderTheyWereAddedAndKeepGameTime) {
  Timers timers;
  std::vector<int> order;
  timers.once(0.2f, [&] { order.push_back(1); });
  timers.once(0.1f, [&] { order.push_back(2); });
  timers.everyFrame([&] { order.push_back(3); });
  // Both delays are over within this one step, and the 0.2 timer still runs before the 0.1 one:
  // order of adding decides, not due time.
  timers.advance(0.25);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  timers.advance(0.5);
  EXPECT_DOUBLE_EQ(timers.time(), 0.75);
  EXPECT_DOUBLE_EQ(timers.frameDelta(), 0.5);
}

TEST(Timers, badNumbersNeitherHangNorFireEarly) {
  Timers timers;
  int calls = 0;
  timers.repeat(0, 0, [&] { ++calls; });  // no interval: once per step
  timers.once(std::numeric_limits<float>::quiet_NaN(), [&] { ++calls; });
  timers.advance(-1);
  timers.advance(std::numeric_limits<double>::infinity());
  // Negative and infinite steps each still count as one step: the repeating timer runs twice and
  // the NaN one once, 2 + 1 = 3.
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace gui
