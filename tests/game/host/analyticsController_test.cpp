/*
 * Checks that the analytics component starts the host's SDK once, with the key and channel
 * configured for the platform, and that game events end up in the log rather than at the host. A
 * test launches the game without ads, spawns the component and runs simulated time, and only then
 * compares the host calls that the launch has recorded. The login test is repeated per platform
 * with the expected call list as its parameter, which is empty for desktop and editor.
 */
#include "game/host/analyticsController.h"

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/AnalyticsConfig.h"
#include "engine/HostBridge.h"
#include "game/host/HostLaunch.h"

namespace game {
namespace {

using test::HostLaunch;

#ifdef NDEBUG
// The expected flag follows the build: with NDEBUG defined the SDK must be told "false", otherwise
// "true", so the same login cases hold in both kinds of build.
constexpr const char* kSdkLogging = "false";
#else
constexpr const char* kSdkLogging = "true";
#endif

HostLaunch launchWithoutAds(engine::Platform platform) {
  test::HostLaunchSettings settings;
  settings.platform = platform;
  settings.withAds = false;  // only the analytics bridge talks to the host
  return HostLaunch(settings);
}

TEST(AnalyticsSettings, keysAre24LowerCaseHexCharactersAndChannelsAreNamed) {
  // regex_match has to cover the whole string, so a key of 23 or 25 characters fails just as one
  // with an upper-case letter does.
  const std::regex key("[0-9a-f]{24}");
  for (const auto& settings : {config::kAnalyticsAndroid, config::kAnalyticsIos}) {
    EXPECT_TRUE(std::regex_match(settings.appKey, key)) << settings.appKey;
    EXPECT_STRNE(settings.channel, "");
  }
  // Compares the characters, not the pointers, so the same key pasted into both configurations is
  // caught.
  EXPECT_STRNE(config::kAnalyticsAndroid.appKey, config::kAnalyticsIos.appKey);
}

struct LoginCase {
  engine::Platform platform;
  // The complete list in the order of sending; empty means that the platform must send nothing at
  // all.
  std::vector<engine::HostCall> calls;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoginCase.
void PrintTo(const LoginCase& c, std::ostream* os) { *os << engine::platformName(c.platform); }

class AnalyticsLogin : public ::testing::TestWithParam<LoginCase> {};

TEST_P(AnalyticsLogin, startsTheSdkWithThePlatformsKeyAndChannelBeforeTheFirstFrame) {
  HostLaunch game = launchWithoutAds(GetParam().platform);
  game.spawn<analyticsController>();
  game.seconds(0.1);
  // Comparing whole lists also catches an extra call or a log switch sent ahead of the start.
  EXPECT_EQ(game.hostCallList(), GetParam().calls);
  game.seconds(5);
  EXPECT_EQ(game.hostCallList(), GetParam().calls) << "the SDK is started once";
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, AnalyticsLogin,
    ::testing::Values(
        LoginCase{engine::Platform::Android,
                  {{"startAnalytics", {config::kAnalyticsAndroid.appKey, config::kAnalyticsAndroid.channel}},
                   {"setAnalyticsLogEnabled", {kSdkLogging}}}},
        LoginCase{engine::Platform::IPhone,
                  {{"startAnalytics", {config::kAnalyticsIos.appKey, config::kAnalyticsIos.channel}},
                   {"setAnalyticsLogEnabled", {kSdkLogging}}}},
        LoginCase{engine::Platform::Desktop, {}}, LoginCase{engine::Platform::Editor, {}}),
    [](const auto& info) { return std::string(engine::platformName(info.param.platform)); });

TEST(AnalyticsController, eventsAreLoggedAtDebugLevelAndForwardedNowhere) {
  HostLaunch game = launchWithoutAds(engine::Platform::Android);
  auto bridge = game.spawn<analyticsController>();
  bridge->AnalyticsEvent("jrrs1");  // before the SDK has started
  game.seconds(0.1);
  // Taken after the start, so the two start-up calls do not count against the events that follow.
  const std::size_t callsAfterLogin = game.hostCallList().size();
  bridge->AnalyticsLevelEvent("startlevel", "d1g");
  bridge->AnalyticsEvent("tishi2");
  EXPECT_EQ(game.hostCallList().size(), callsAfterLogin);
  EXPECT_TRUE(game.app().log().contains("[DEBUG] analytics event jrrs1"));
  EXPECT_TRUE(game.app().log().contains("[DEBUG] analytics level event startlevel d1g"));
  EXPECT_TRUE(game.app().log().contains("[DEBUG] analytics event tishi2"));
}

// Both copies are spawned before any time runs; the first must remain the instance and the second
// must be gone before it can start the SDK again.
TEST(AnalyticsController, aSecondBridgeDestroysItselfAndStartsNothing) {
  HostLaunch game = launchWithoutAds(engine::Platform::Android);
  auto first = game.spawn<analyticsController>();
  auto second = game.spawn<analyticsController>();
  game.seconds(0.1);
  EXPECT_TRUE(second->isDestroyed());
  EXPECT_EQ(analyticsController::instance(), first.get());
  EXPECT_EQ(game.hostCalls("startAnalytics"), 1);
}

}  // namespace
}  // namespace game
