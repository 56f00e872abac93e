#pragma once
// The daily check-in: whether today's local calendar date comes after the stored check-in's,
// and the conversions between local date-times and Unix seconds.

#include <chrono>
#include <cstdint>
#include <optional>

namespace game {

using LocalTime = std::chrono::system_clock::time_point;

struct UnixTimeUtil {
  // Whole seconds from the local epoch to `dateTime` (rounded toward zero), 64-bit so the
  // stored decimal form outlives 2038.
  static std::int64_t DateTimeToUnixTime(LocalTime dateTime);
  // Throws std::out_of_range("time is out of range") for a negative time.
  static LocalTime UnixTimeToDateTime(std::int64_t time);
};

struct DayHelper {
  // True when today's local date is after the check-in's date. A check-in that cannot be read
  // (absent, not a number, negative) counts as a new day, so the reward is never lost for good.
  static bool aNewDay();
};

}  // namespace game
