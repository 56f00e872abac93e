/*
 * Checks the bridge through which the game asks the host activity to exit or reports that there is
 * no internet. A test launches on one platform without ads, spawns the component and triggers its
 * two requests, either by direct call or by name through the app's host, then counts what reached
 * the host. Both routes must give the same counts: one on Android, none elsewhere. The last two
 * tests follow the named receivers through a component's life; removal happens at the end of a
 * frame, so time must run before a receiver can be expected to be gone.
 */
#include "game/host/exitController.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/HostBridge.h"
#include "game/host/HostLaunch.h"

namespace game {
namespace {

using test::HostLaunch;

struct ExitCase {
  engine::Platform platform;
  // Expected count for each of the two calls separately, not their sum.
  int hostCallsEach;  // "exitTavlo" and "noInternet"
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << engine::platformName(c.platform); }

class ExitRequests : public ::testing::TestWithParam<ExitCase> {
 protected:
  static HostLaunch launch(engine::Platform platform) {
    test::HostLaunchSettings settings;
    settings.platform = platform;
    settings.withAds = false;
    return HostLaunch(settings);
  }
};

TEST_P(ExitRequests, reachTheHostActivityOnAndroidOnly) {
  HostLaunch game = launch(GetParam().platform);
  auto bridge = game.spawn<exitController>();
  bridge->reqExit();
  bridge->noInternet();
  EXPECT_EQ(game.hostCalls("exitTavlo"), GetParam().hostCallsEach);
  EXPECT_EQ(game.hostCalls("noInternet"), GetParam().hostCallsEach);
}

TEST_P(ExitRequests, theHostCallsThemByName) {
  HostLaunch game = launch(GetParam().platform);
  game.spawn<exitController>();
  // True on each platform in the table, even where nothing is sent on: the receiver exists
  // everywhere, and only the call to the host depends on the platform.
  EXPECT_TRUE(game.app().host().receive("exitController", "reqExit"));
  EXPECT_TRUE(game.app().host().receive("exitController", "noInternet"));
  EXPECT_EQ(game.hostCalls("exitTavlo"), GetParam().hostCallsEach);
  EXPECT_EQ(game.hostCalls("noInternet"), GetParam().hostCallsEach);
}

INSTANTIATE_TEST_SUITE_P(Platforms, ExitRequests,
                         ::testing::Values(ExitCase{engine::Platform::Android, 1}, ExitCase{engine::Platform::Desktop, 0},
                                           ExitCase{engine::Platform::Editor, 0}, ExitCase{engine::Platform::IPhone, 0}),
                         [](const auto& info) { return std::string(engine::platformName(info.param.platform)); });

TEST(ExitController, aSecondBridgeLeavesTheFirstsReceiversInPlace) {
  test::HostLaunchSettings settings;
  settings.platform = engine::Platform::Android;
  settings.withAds = false;
  HostLaunch game(settings);
  auto first = game.spawn<exitController>();
  auto second = game.spawn<exitController>();
  game.seconds(0.1);  // the second copy is removed at the end of this frame
  EXPECT_TRUE(second->isDestroyed());
  EXPECT_TRUE(game.app().host().receive("exitController", "reqExit"));
  // Exactly one: zero would mean that the second copy took the receiver away with it, two that
  // both copies had answered.
  EXPECT_EQ(game.hostCalls("exitTavlo"), 1);
}

TEST(ExitController, aDestroyedBridgeIsNoLongerReachable) {
  test::HostLaunchSettings settings;
  settings.platform = engine::Platform::Android;
  settings.withAds = false;
  HostLaunch game(settings);
  auto bridge = game.spawn<exitController>();
  // Destruction takes effect in two stages: the component stops acting at once, while its name
  // stays registered until the frame ends.
  bridge->destroy();
  game.app().host().receive("exitController", "reqExit");  // still registered until the frame ends
  EXPECT_EQ(game.hostCalls("exitTavlo"), 0) << "but it acts no more";
  game.seconds(0.1);
  EXPECT_FALSE(game.app().host().receive("exitController", "noInternet"));
  EXPECT_EQ(game.hostCalls("noInternet"), 0);
}

}  // namespace
}  // namespace game
