// The daily check-in test by local calendar date, and the conversions of local date-times to
// and from Unix seconds, in the process's time zone.
#include "game/economy/DayHelper.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/SettingsStore.h"
#include "game/core/Prefs.h"
#include "game/economy/EconomyLaunch.h"

namespace game {
namespace {

using std::chrono::seconds;
using test::EconomyLaunch;

// Sets TZ for one test and puts the old one back.
class ScopedTimeZone {
 public:
  // Copies the old value, because the pointer from getenv may no longer be valid after setenv.
  // tzset then makes the C library take up the new zone.
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  // A variable that was unset before is removed again, not set to an empty text. Nested scopes
  // unwind in reverse order, so an inner zone gives way to the outer one.
  ~ScopedTimeZone() {
    if (old_) ::setenv("TZ", old_->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

// Throws on a text that cannot be parsed, so a typing error in a test date fails the test instead
// of reading an empty optional.
LocalTime local(const char* text) {
  const auto t = engine::Clock::parseLocalTime(text);
  if (!t) throw std::invalid_argument(text);
  return *t;
}

// The result depends on the zone in force at the call, so the zone must be set first.
std::string unixText(const char* localText) {
  return std::to_string(UnixTimeUtil::DateTimeToUnixTime(local(localText)));
}

TEST(UnixTimeUtil, secondsCountFromTheLocalEpochRoundedTowardZero) {
  ScopedTimeZone zone("Asia/Shanghai");
  // The zero time point is 1970-01-01 08:00 on a Shanghai clock, which is why that local time also
  // converts to 0 below.
  const LocalTime epoch{};
  EXPECT_EQ(UnixTimeUtil::DateTimeToUnixTime(epoch), 0);
  EXPECT_EQ(UnixTimeUtil::DateTimeToUnixTime(epoch + std::chrono::milliseconds(90900)), 90);
  // Minus 0.9 seconds becomes 0; rounding down would give -1.
  EXPECT_EQ(UnixTimeUtil::DateTimeToUnixTime(epoch - std::chrono::milliseconds(900)), 0);
  EXPECT_EQ(UnixTimeUtil::DateTimeToUnixTime(local("1970-01-01T08:00:00")), 0);
  // 06:13:20 less eight hours is 22:13:20 UTC on the day before, which is second 1700000000.
  EXPECT_EQ(UnixTimeUtil::DateTimeToUnixTime(local("2023-11-15T06:13:20")), 1700000000);
}

TEST(UnixTimeUtil, zeroIsTheLocalEpochAndNegativeTimesAreOutOfRange) {
  EXPECT_EQ(UnixTimeUtil::UnixTimeToDateTime(0), LocalTime{});
  try {
    UnixTimeUtil::UnixTimeToDateTime(-1);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "time is out of range");
  }
  // Both ends of the 64-bit range must throw as well, not wrap round to some plausible date.
  EXPECT_THROW(UnixTimeUtil::UnixTimeToDateTime(std::numeric_limits<std::int64_t>::min()), std::out_of_range);
  EXPECT_THROW(UnixTimeUtil::UnixTimeToDateTime(std::numeric_limits<std::int64_t>::max()), std::out_of_range);
}

TEST(UnixTimeUtil, aTimeConvertedThereAndBackIsTheSameToTheSecondAlsoAcrossDaylightSaving) {
  ScopedTimeZone zone("America/New_York");
  // 03:30 on 10 March follows the skipped hour and 01:30 on 3 November occurs twice. The
  // comparison is between time points, so either reading of the doubled hour must survive the
  // round trip.
  for (const char* text : {"2024-01-15T12:00:00", "2024-03-10T03:30:00", "2024-07-01T23:59:59",
                           "2024-11-03T01:30:00", "2040-06-01T00:00:00"}) {
    const auto t = local(text);
    EXPECT_EQ(UnixTimeUtil::UnixTimeToDateTime(UnixTimeUtil::DateTimeToUnixTime(t)), t) << text;
  }
  // 2147483648 is one more than a signed 32-bit count of seconds can hold.
  for (std::int64_t s : {std::int64_t{0}, std::int64_t{1700000000}, std::int64_t{2147483648}, std::int64_t{4102444800}}) {
    EXPECT_EQ(UnixTimeUtil::DateTimeToUnixTime(UnixTimeUtil::UnixTimeToDateTime(s)), s) << s;
  }
}

struct NewDay : ::testing::Test {
  // Declared first, so the zone is set before anything else in the fixture and put back last.
  ScopedTimeZone zone{"Asia/Shanghai"};
  test_support::TempDir device;

  // A launch at local time `now` whose store holds the check-in text (null: none).
  bool newDayAt(const char* now, const char* checkIn) {
    EconomyLaunch launch(device, test::LaunchSettings::at(now));
    auto& store = launch.app().store();
    // Calls within one test share the device, so the text of the previous case has to go first;
    // otherwise a null check-in would find it.
    store.deleteKey("QianDaoLastTime");
    if (checkIn) store.setString("QianDaoLastTime", checkIn);
    return DayHelper::aNewDay();
  }
};

TEST_F(NewDay, theFirstLaunchIsNoNewDayUntilTheDateChanges) {
  {
    EconomyLaunch first(device, test::LaunchSettings::at("2024-05-06T23:58:00"));
    first.data().InitGame(Prefs::InitState());
    EXPECT_FALSE(DayHelper::aNewDay());
    first.seconds(60);
    EXPECT_FALSE(DayHelper::aNewDay());
    // 23:58:00 plus 60 and then 61 seconds is 00:00:01 on the next day.
    first.seconds(61);  // past midnight on the moving clock
    EXPECT_TRUE(DayHelper::aNewDay());
  }
  EconomyLaunch second(device, test::LaunchSettings::at("2024-05-07T00:00:05"));
  // Asking does not store a new check-in, so after a restart the answer is still yes.
  EXPECT_TRUE(DayHelper::aNewDay());
}

TEST_F(NewDay, theCheckInIsComparedByLocalCalendarDate) {
  struct Case {
    const char* now;
    const char* checkIn;  // local time of the check-in
    bool newDay;
  };
  // A check-in dated later than today gives no new day, so the test is for a later date, not
  // merely a different one.
  const Case cases[] = {
      {"2024-05-07T00:01:00", "2024-05-06T23:59:00", true},   // two minutes, a new date
      {"2024-05-06T23:59:00", "2024-05-06T00:01:00", false},  // nearly a day, the same date
      {"2024-05-06T08:00:00", "2024-05-06T08:00:00", false},
      {"2024-05-06T08:00:00", "2024-05-09T08:00:00", false},  // the clock was set back
      {"2025-01-01T00:00:00", "2024-12-31T23:59:59", true},   // a new year
      {"2024-03-01T00:00:00", "2024-02-29T12:00:00", true},
      {"2040-01-02T00:00:01", "2040-01-01T10:00:00", true},   // after 2038
      {"2040-01-01T23:00:00", "2040-01-01T10:00:00", false},
      {"2040-01-01T00:00:00", "2037-12-31T12:00:00", true},
  };
  for (const auto& c : cases) {
    // The temporary string lives until the end of the full expression, so its c_str stays valid
    // during the call.
    EXPECT_EQ(newDayAt(c.now, unixText(c.checkIn).c_str()), c.newDay) << "now " << c.now << ", check-in " << c.checkIn;
  }
}

TEST_F(NewDay, theDateOfTheCheckInIsTakenInTheProcesssTimeZone) {
  // 1700000000 is 2023-11-14 22:13:20 UTC and 2023-11-15 06:13:20 in Shanghai.
  EXPECT_FALSE(newDayAt("2023-11-15T08:00:00", "1700000000"));
  // The inner zone replaces the fixture's. In UTC the check-in falls on 14 November while the
  // launch is on the 15th, so the same number now means a new day.
  ScopedTimeZone utc("UTC");
  EXPECT_TRUE(newDayAt("2023-11-15T08:00:00", "1700000000"));
}

TEST_F(NewDay, aCheckInThatCannotBeReadCountsAsANewDay) {
  // "-1" and "9223372036854775807" are whole numbers but outside what UnixTimeToDateTime accepts;
  // that case must also end as a new day and not as an exception.
  for (const char* text : {"", "abc", "-1", "-1700000000", " 1700000000", "1700000000x", "1.5e9",
                           "99999999999999999999", "9223372036854775807"}) {
    EXPECT_TRUE(newDayAt("2024-05-06T08:00:00", text)) << '"' << text << '"';
  }
  EXPECT_TRUE(newDayAt("2024-05-06T08:00:00", nullptr));
}

TEST_F(NewDay, anUnreadableCheckInIsLogged) {
  EconomyLaunch launch(device, test::LaunchSettings::at("2024-05-06T08:00:00"));
  launch.app().store().setString("QianDaoLastTime", "yesterday");
  EXPECT_TRUE(DayHelper::aNewDay());
  EXPECT_TRUE(launch.log().contains("\"QianDaoLastTime\""));
  EXPECT_TRUE(launch.log().contains("yesterday"));
}

TEST_F(NewDay, theCheckInIsStoredAsDecimalUnixSecondsBeyond2038) {
  EconomyLaunch launch(device, test::LaunchSettings::at("2040-01-01T08:00:00"));
  launch.data().InitGame(false);
  // 08:00 in Shanghai is midnight UTC on 1 January 2040: 25567 days of 86400 seconds. The sum does
  // not fit in 32 signed bits.
  EXPECT_EQ(launch.app().store().getString("QianDaoLastTime"), "2208988800");
  EXPECT_FALSE(DayHelper::aNewDay());
}

}  // namespace
}  // namespace game
