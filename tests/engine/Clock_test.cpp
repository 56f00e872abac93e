/*
 * Checks how a clock turns local date text into a time point and how its two running times
 * advance. Parsing depends on the process-wide TZ variable, so the tests that need a known zone
 * hold a guard object that sets it and restores it on scope exit. The remaining tests start from
 * the epoch and drive the clock by hand with advance(), so no result depends on the machine's real
 * time.
 */
#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using engine::Clock;

// Runs the test body in a given time zone and puts the old one back.
class TimeZone {
 public:
  // getenv's pointer may go stale once setenv runs, so the old value is copied first. An absent
  // variable leaves the optional empty. tzset makes the C library reread TZ.
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  // Unset and empty are different states for TZ, hence the two branches.
  ~TimeZone() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

std::int64_t unixOf(Clock::TimePoint t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

TEST(Clock, StartTimeIsReadAsLocalTimeOfTheProcessTimeZone) {
  struct Case {
    const char* tz;
    const char* text;
    std::int64_t epoch;
  };
  // Twelve o'clock at eight hours east is 04:00 UTC, so the second value is 1709294400 - 28800 =
  // 1709265600.
  const Case cases[] = {
      {"UTC0", "2024-03-01T12:00:00", 1709294400},
      {"CST-8", "2024-03-01T12:00:00", 1709265600},  // eight hours east of Greenwich
      {"UTC0", "2024-02-29T23:59:59", 1709251199},   // leap day
      {"UTC0", "1970-01-01T00:00:00", 0},
  };
  for (const Case& c : cases) {
    TimeZone zone(c.tz);
    const auto parsed = Clock::parseLocalTime(c.text);
    // Must stop here on failure, as the next line dereferences the optional.
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(unixOf(*parsed), c.epoch) << c.tz << " " << c.text;
  }
}

TEST(Clock, MalformedOrImpossibleStartTimesAreRefused) {
  const char* bad[] = {
      "",
      "2024-03-01 12:00:00",   // space instead of T
      "2024-03-01T12:00",      // no seconds
      "2024-3-01T12:00:00",    // one-digit month
      "2024-03-01T12:00:00Z",  // trailing zone
      "x024-03-01T12:00:00",
      "2024-13-01T00:00:00",
      "2024-00-10T00:00:00",
      "2024-02-30T00:00:00",
      "2023-02-29T00:00:00",  // not a leap year
      "2024-04-31T00:00:00",
      "2024-01-01T24:00:00",
      "2024-01-01T23:60:00",
      "2024-01-01T23:59:60",
      "2024-01-00T10:00:00",
      "+024-01-01T10:00:00",
  };
  for (const char* text : bad) EXPECT_FALSE(Clock::parseLocalTime(text)) << text;
}

TEST(Clock, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
  Clock clock(Clock::TimePoint{});
  clock.advance(0.5);
  clock.setTimeScale(2);
  clock.advance(0.25);
  // Real time is 0.5 + 0.25; game time is 0.5 * 1 + 0.25 * 2 = 1.0, since a new scale affects
  // later steps alone.
  EXPECT_DOUBLE_EQ(clock.realTime(), 0.75);
  EXPECT_DOUBLE_EQ(clock.gameTime(), 1.0);
  EXPECT_DOUBLE_EQ(clock.deltaTime(), 0.5);
  EXPECT_DOUBLE_EQ(clock.unscaledDeltaTime(), 0.25);
  EXPECT_EQ(clock.frameCount(), 2);
}

TEST(Clock, NegativeScalesAndStepsStandStill) {
  Clock clock(Clock::TimePoint{});
  clock.setTimeScale(-3);
  EXPECT_EQ(clock.timeScale(), 0);
  clock.advance(1);
  EXPECT_EQ(clock.gameTime(), 0);
  clock.setTimeScale(1);
  // A negative step adds nothing to either time but still counts as a frame.
  clock.advance(-5, -5);
  EXPECT_EQ(clock.realTime(), 1);
  EXPECT_EQ(clock.gameTime(), 0);
  EXPECT_EQ(clock.frameCount(), 2);
}

TEST(Clock, AStalledFrameMovesTheDateTimeByTheWholeStall) {
  Clock clock(Clock::TimePoint{});
  clock.advance(0.1, 7.0);  // windowed: the frame step is clamped, real time is not
  EXPECT_DOUBLE_EQ(clock.unscaledDeltaTime(), 0.1);
  EXPECT_DOUBLE_EQ(clock.gameTime(), 0.1);
  EXPECT_DOUBLE_EQ(clock.realTime(), 7.0);
  EXPECT_EQ(clock.unixNow(), 7);
}

TEST(Clock, LocalDateTimeIsTheStartPlusRealTime) {
  TimeZone zone("UTC0");
  Clock clock(*Clock::parseLocalTime("2024-03-01T23:59:59"));
  clock.setTimeScale(0);  // game time frozen; the date still moves
  // Sixty steps make one second, which carries 1709337599 over midnight.
  for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60);
  EXPECT_EQ(clock.unixNow(), 1709337600);  // 2024-03-02T00:00:00
  EXPECT_EQ(clock.now(), clock.start() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                              std::chrono::duration<double>(clock.realTime())));
}

}  // namespace
