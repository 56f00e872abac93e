/*
 * Checks that the game's static Log functions pass their messages to the log of the running engine
 * App. A table of LevelCase entries drives one parameterized test, pairing each function with the
 * tag its line must carry. Separate tests cover Error with an exception and calls made without an
 * App. Every App is local to its test, so none is left over for the last one.
 */
#include "game/core/GameLog.h"

#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Log.h"
#include "support/HeadlessApp.h"

namespace game {
namespace {

struct LevelCase {
  void (*write)(std::string_view);
  const char* name;
  const char* line;
};

// GoogleTest finds this by overload and prints the case's name instead of its raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class GameLogLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(GameLogLevels, writeTheMessageToTheEngineLogAtItsLevel) {
  test_support::HeadlessApp app;
  app->log().setStderrLevel(engine::Log::Level::Error);
  testing::internal::CaptureStderr();  // an error line is echoed there too
  GetParam().write("arg1: axe on arg2: tree");
  testing::internal::GetCapturedStderr();
  // back() on an empty list would be undefined behaviour, hence the ASSERT.
  ASSERT_FALSE(app->log().lines().empty());
  EXPECT_EQ(app->log().lines().back(), std::string(GetParam().line) + " arg1: axe on arg2: tree");
}

// Error also has a form taking an exception, so a lambda pins down the one-argument call that the
// function pointer needs.
INSTANTIATE_TEST_SUITE_P(Levels, GameLogLevels,
                         ::testing::Values(LevelCase{&Log::Trace, "Trace", "[DEBUG]"}, LevelCase{&Log::Debug, "Debug", "[DEBUG]"},
                                           LevelCase{&Log::Info, "Info", "[INFO]"},
                                           LevelCase{&Log::Warning, "Warning", "[WARNING]"},
                                           LevelCase{[](std::string_view m) { Log::Error(m); }, "Error", "[ERROR]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameLog, anErrorWithAnExceptionLogsTheExceptionsTextToo) {
  test_support::HeadlessApp app;
  app->log().setStderrLevel(engine::Log::Level::Error);
  try {
    throw std::out_of_range("time is out of range");
  } catch (const std::exception& e) {
    testing::internal::CaptureStderr();
    Log::Error("check-in time", e);
    testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(app->log().lines().back(), "[ERROR] check-in time: time is out of range");
}

// Passing means returning without a crash while App::current() is null.
TEST(GameLog, withNoGameRunningMessagesGoNowhere) {
  ASSERT_EQ(engine::App::current(), nullptr);
  Log::Info("nobody hears this");
  Log::Error("nor this", std::runtime_error("x"));
}

}  // namespace
}  // namespace game
