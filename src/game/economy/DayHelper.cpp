// The daily check-in test and the conversions between local date-times and Unix seconds.
//
// A LocalTime is an instant; "local" is how it is read: its calendar date is taken in the
// process's time zone (TZ). The local epoch is therefore the instant 1970-01-01 00:00:00 UTC,
// and the seconds between it and a date-time are plain Unix seconds, whatever daylight saving
// did in between, so a conversion there and back always gives the same date-time.
#include "game/economy/DayHelper.h"

#include <ctime>
#include <stdexcept>
#include <string>

#include "engine/App.h"
#include "engine/Clock.h"
#include "game/core/GameLog.h"
#include "game/core/Prefs.h"
#include "game/economy/DecimalText.h"

namespace game {

namespace {

using std::chrono::seconds;

// The furthest second a LocalTime can hold (its ticks are finer than seconds).
std::int64_t maxRepresentableSecond() {
  return std::chrono::duration_cast<seconds>(LocalTime::max().time_since_epoch()).count();
}

// The local calendar date of an instant, as days since 1970-01-01; nullopt when the C library
// cannot place it.
std::optional<std::chrono::sys_days> localDate(LocalTime t) {
  const std::time_t tt = std::chrono::floor<seconds>(t).time_since_epoch().count();
  ::tzset();  // follow a TZ changed since the last conversion
  std::tm tm{};
  if (!::localtime_r(&tt, &tm)) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{tm.tm_year + 1900},
                                        std::chrono::month{static_cast<unsigned>(tm.tm_mon + 1)},
                                        std::chrono::day{static_cast<unsigned>(tm.tm_mday)}};
  return std::chrono::sys_days{ymd};
}

// The stored check-in's date; nullopt when the entry cannot be read as one.
std::optional<std::chrono::sys_days> checkInDate() {
  const std::string text = Prefs::QianDaoLastTime();
  if (text.empty() && !Prefs::has("QianDaoLastTime")) return std::nullopt;  // never checked in
  const auto time = parseDecimal64(text);
  if (time) {
    try {
      if (auto date = localDate(UnixTimeUtil::UnixTimeToDateTime(*time))) return date;
    } catch (const std::out_of_range&) {
      // fall through: not a time this game can place
    }
  }
  Log::Warning("progress store: \"QianDaoLastTime\" is not a check-in time, taken as a new day: " + text);
  return std::nullopt;
}

}  // namespace

std::int64_t UnixTimeUtil::DateTimeToUnixTime(LocalTime dateTime) {
  // duration_cast rounds toward zero.
  return std::chrono::duration_cast<seconds>(dateTime.time_since_epoch()).count();
}

LocalTime UnixTimeUtil::UnixTimeToDateTime(std::int64_t time) {
  if (time < 0 || time > maxRepresentableSecond()) throw std::out_of_range("time is out of range");
  return LocalTime{std::chrono::duration_cast<LocalTime::duration>(seconds{time})};
}

// Only the daily-reward dialog's Yes button rewrites the check-in, so one that cannot be read
// would hide the reward for ever: it counts as a new day instead.
bool DayHelper::aNewDay() {
  auto* app = engine::App::current();
  if (!app) return false;
  const auto today = localDate(app->clock().now());
  if (!today) return false;
  const auto last = checkInDate();
  return !last || *today > *last;
}

}  // namespace game
