/*
 * Turns a date-time text into a start point and then counts game time and real time forward from
 * it. Each advance() adds to both totals, but only game time is scaled. The date-time is worked
 * out on demand from the fixed start plus real time, so changing the time scale never shifts it.
 */
#include "engine/Clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

// Parses `count` decimal digits at `pos`; -1 if any is not a digit.
int digits(std::string_view text, std::size_t pos, std::size_t count) {
  // There is no bounds check here; parseLocalTime() checks for exactly 19 characters before
  // calling.
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must already be 1 to 12, as it indexes the table. February has 29 days in 2024 but
  // 28 in 1900, which is divisible by 100 and not by 400.
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

Clock::Clock(TimePoint start) : start_(start) {}

std::optional<Clock::TimePoint> Clock::parseLocalTime(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
  // The lower bounds also catch the -1 that digits() returns for a non-digit.
  if (year < 1900 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  if (day > daysInMonth(year, month)) return std::nullopt;

  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;  // let the time zone decide whether summer time applies
  const std::time_t t = std::mktime(&tm);
  // mktime returns -1 on failure, but also for the second just before the Unix epoch, which local
  // time may place in 1969 or 1970.
  if (t == static_cast<std::time_t>(-1) && !(year == 1969 || year == 1970)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

void Clock::advance(double frameDt, double realDt) {
  const double dt = std::max(0.0, frameDt);
  unscaledDeltaTime_ = dt;
  // With frameDt 0.1, realDt 2 and scale 0.5, game time gains 0.05 and real time gains 2.
  deltaTime_ = dt * timeScale_;
  realTime_ += std::max(0.0, realDt);
  gameTime_ += deltaTime_;
  ++frameCount_;
}

void Clock::setTimeScale(double scale) { timeScale_ = std::max(0.0, scale); }

Clock::TimePoint Clock::now() const {
  const auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(realTime_));
  return start_ + elapsed;
}

std::int64_t Clock::unixNow() const {
  const auto since = now().time_since_epoch();
  // Rounds down even before the epoch: half a second before it gives -1, where a plain cast would
  // give 0.
  return std::chrono::floor<std::chrono::seconds>(since).count();
}

}  // namespace engine
