/*
 * Drives the ads bridge through whole launches on several platforms and checks what reaches the
 * host activity, the waiting pane, the music and the reward. A request stores its reward and then
 * either calls the host, simulates a completion about 2 s later, or does neither, depending on the
 * platform. Both kinds of completion end in callback_video, which runs the stored reward. The
 * later tests cover the repeating banner, a destroyed or second bridge, and the random seed taken
 * at start.
 */
#include "game/host/adController.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/MusicSource.h"
#include "engine/Random.h"
#include "game/host/HostLaunch.h"

namespace game {
namespace {

using test::HostLaunch;

// What one rewarded-video request leads to on a platform.
struct VideoCase {
  engine::Platform platform;
  int hostRequests;       // "request_android_video" calls
  // Nonzero where the bridge simulates the completion itself; Android waits for its host, and the
  // phone without one gets no answer.
  int rewardsAfter2_5s;   // without any call from the host
};

void PrintTo(const VideoCase& c, std::ostream* os) { *os << engine::platformName(c.platform); }

class RewardedVideo : public ::testing::TestWithParam<VideoCase> {};

TEST_P(RewardedVideo, showsTheWaitingPanePausesTheMusicAndAsksTheRightHost) {
  HostLaunch game(GetParam().platform);
  // The first frame runs start() of the spawned objects, which the requests rely on.
  game.seconds(0.1);
  game.sound().PlayBGM();
  int rewards = 0;
  game.ads().request_video([&rewards] { ++rewards; });

  EXPECT_TRUE(game.waitingPaneShown());
  EXPECT_TRUE(game.app().audio().music(0).isPaused());
  EXPECT_EQ(game.hostCalls("request_android_video"), GetParam().hostRequests);
  // Stops one frame short of the 2 s wait; the next 0.6 s goes past it to 2.5 s.
  game.seconds(1.9);
  EXPECT_EQ(rewards, 0) << "nothing answers within 2 s";
  game.seconds(0.6);
  EXPECT_EQ(rewards, GetParam().rewardsAfter2_5s);
  if (rewards) {
    // The completion took the pane away and asked for the music again.
    EXPECT_FALSE(game.waitingPaneShown());
    EXPECT_TRUE(game.app().audio().music(0).isPlaying());
  } else {
    EXPECT_TRUE(game.waitingPaneShown());
    EXPECT_FALSE(game.app().audio().music(0).isPlaying());
  }
  game.seconds(4);  // past the waiting pane's own 3 s
  EXPECT_EQ(rewards, GetParam().rewardsAfter2_5s) << "no later reward comes on its own";
}

INSTANTIATE_TEST_SUITE_P(Platforms, RewardedVideo,
                         ::testing::Values(VideoCase{engine::Platform::Android, 1, 0},
                                           VideoCase{engine::Platform::Desktop, 0, 1},
                                           VideoCase{engine::Platform::Editor, 0, 1},
                                           VideoCase{engine::Platform::IPhone, 0, 0}),
                         [](const auto& info) { return std::string(engine::platformName(info.param.platform)); });

// Which host methods each request calls on a platform; the desktop and the phone without a
// host of ours call none.
struct HostMethodCase {
  engine::Platform platform;
  std::vector<std::string> methods;
};

void PrintTo(const HostMethodCase& c, std::ostream* os) { *os << engine::platformName(c.platform); }

class AdHostCalls : public ::testing::TestWithParam<HostMethodCase> {};

TEST_P(AdHostCalls, everyRequestCallsItsHostMethodOnAndroidOnly) {
  HostLaunch game(GetParam().platform);
  game.seconds(0.1);
  // The bridge has already asked for a banner in start(), and that call would stand as an extra
  // first entry in the list.
  game.app().host().clearCalls();
  game.ads().banner();
  game.ads().remove_banner();
  game.ads().request_video([] {});
  game.ads().request_FullVideo([] {});
  game.ads().request_intel();
  std::vector<std::string> methods;
  for (const auto& call : game.hostCallList()) {
    methods.push_back(call.method);
    EXPECT_TRUE(call.args.empty()) << call.method;
  }
  // Compares the whole list, so the order and number of the calls count as well as the names.
  EXPECT_EQ(methods, GetParam().methods);
}

INSTANTIATE_TEST_SUITE_P(Platforms, AdHostCalls,
                         ::testing::Values(HostMethodCase{engine::Platform::Android,
                                                          {"request_android_banner", "remove_android_banner",
                                                           "request_android_video", "request_android_FullVideo",
                                                           "request_android_intel"}},
                                           HostMethodCase{engine::Platform::Desktop, {}},
                                           HostMethodCase{engine::Platform::Editor, {}},
                                           HostMethodCase{engine::Platform::IPhone, {}}),
                         [](const auto& info) { return std::string(engine::platformName(info.param.platform)); });

TEST(AdController, theHostReportsAWatchedVideoByNameAndTheRewardRuns) {
  HostLaunch game(engine::Platform::Android);
  game.seconds(0.1);
  int rewards = 0;
  game.ads().request_FullVideo([&rewards] { ++rewards; });
  EXPECT_TRUE(game.waitingPaneShown());
  // The host finds the bridge by its object name and the method by its text, so renaming either
  // breaks the call without a compile error.
  ASSERT_TRUE(game.app().host().receive(adController::kHostObject, "callback_video"));
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(game.waitingPaneShown());
  EXPECT_FALSE(game.app().host().receive(adController::kHostObject, "request_video"))
      << "only the completion is open to the host";
}

// There is one place for a reward, and the second request overwrites the first, whose reward is
// lost.
TEST(AdController, twoRequestsBeforeACompletionRunOnlyTheSecondReward) {
  HostLaunch game(engine::Platform::Android);
  game.seconds(0.1);
  std::vector<int> ran;
  game.ads().request_video([&ran] { ran.push_back(1); });
  game.ads().request_video([&ran] { ran.push_back(2); });
  game.app().host().receive(adController::kHostObject, "callback_video");
  EXPECT_EQ(ran, std::vector<int>{2});
}

// The completions come at about 2 s and 2.5 s, both after the second request has replaced the
// reward, so the second reward runs twice.
TEST(AdController, onTheDesktopTheFirstOfTwoRequestsNeverRewards) {
  HostLaunch game(engine::Platform::Desktop);
  game.seconds(0.1);
  std::vector<int> ran;
  game.ads().request_video([&ran] { ran.push_back(1); });
  game.seconds(0.5);
  game.ads().request_video([&ran] { ran.push_back(2); });
  game.seconds(3);
  // Each request simulates its own completion; both run the reward stored at the time.
  EXPECT_EQ(ran, (std::vector<int>{2, 2}));
}

// A completion leaves the stored reward in place, so the host reporting twice rewards twice.
TEST(AdController, aLaterCompletionRunsTheSameRewardAgain) {
  HostLaunch game(engine::Platform::Android);
  game.seconds(0.1);
  int rewards = 0;
  game.ads().request_video([&rewards] { ++rewards; });
  game.app().host().receive(adController::kHostObject, "callback_video");
  game.app().host().receive(adController::kHostObject, "callback_video");
  EXPECT_EQ(rewards, 2);
}

// The pane is opened directly, without a request, so no reward has been stored; the completion
// must get past the empty one. The music starts although the test never played it.
TEST(AdController, aCompletionWithNoRewardStoredOnlyHidesThePaneAndAsksForMusic) {
  HostLaunch game(engine::Platform::Android);
  game.seconds(0.1);
  game.loading().showLoading();
  ASSERT_TRUE(game.waitingPaneShown());
  game.ads().callback_video();
  EXPECT_FALSE(game.waitingPaneShown());
  EXPECT_TRUE(game.app().audio().music(0).isPlaying());
}

// The completion has to hide the pane before it runs the reward. The other way round it would take
// down the pane that the second request has just opened. The reward is also replaced while it
// runs, so the running one must outlive the replacement.
TEST(AdController, aRewardMayAskForTheNextVideoWhileItRuns) {
  HostLaunch game(engine::Platform::Android);
  game.seconds(0.1);
  std::vector<std::string> ran;
  adController& ads = game.ads();
  ads.request_video([&] {
    ran.push_back("first");
    ads.request_video([&] { ran.push_back("second"); });
  });
  ads.callback_video();
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  EXPECT_TRUE(game.waitingPaneShown()) << "the second request's pane is up until its completion";
  ads.callback_video();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(game.waitingPaneShown());
}

TEST(AdController, anInterstitialOnTheDesktopRunsWhateverRewardIsStored) {
  HostLaunch game(engine::Platform::Desktop);
  game.seconds(0.1);
  int rewards = 0;
  game.ads().request_video([&rewards] { ++rewards; });
  game.seconds(2.5);
  ASSERT_EQ(rewards, 1);
  // On the desktop an interstitial simulates the same completion as a video, and the reward from
  // the earlier video is still stored, so it runs a second time.
  game.ads().request_intel();
  EXPECT_FALSE(game.waitingPaneShown()) << "an interstitial has no waiting pane";
  game.seconds(2.5);
  EXPECT_EQ(rewards, 2);
}

TEST(AdController, theBannerIsAskedForAtStartAndEvery30SecondsWhateverRemovesIt) {
  HostLaunch game(engine::Platform::Android);
  game.seconds(0.1);
  EXPECT_EQ(game.hostCalls("request_android_banner"), 1);
  EXPECT_TRUE(game.app().log().contains("request_banner"));
  // Brings the time to 29.9 s, just before the second request is due.
  game.seconds(29.8);
  EXPECT_EQ(game.hostCalls("request_android_banner"), 1);
  game.ads().remove_banner();
  game.seconds(0.3);  // 30 s and the short wait after it
  EXPECT_EQ(game.hostCalls("request_android_banner"), 2);
  // Now at 90.2 s: one request at the start and three from the ticks at 30, 60 and 90 s.
  game.seconds(60);
  EXPECT_EQ(game.hostCalls("request_android_banner"), 4);
}

TEST(AdController, nothingKeptAcrossTimeActsOnADestroyedBridge) {
  HostLaunch game(engine::Platform::Desktop);
  game.seconds(0.1);
  int rewards = 0;
  game.ads().request_video([&rewards] { ++rewards; });
  // The launch still owns the object after this, so the waiting completion has to test for
  // destroyed and not for freed. Its host name and the static instance are given up too.
  game.ads().destroy();
  game.seconds(3);
  EXPECT_EQ(rewards, 0) << "the simulated completion found the bridge gone";
  EXPECT_FALSE(game.app().host().receive(adController::kHostObject, "callback_video"));
  EXPECT_EQ(adController::instance(), nullptr);
}

// Counts frames instead of seconds, to stop exactly between two neighbouring frames; does nothing
// if the frame has already been reached.
void runToFrame(HostLaunch& game, std::int64_t frame) {
  while (game.app().clock().frameCount() < frame) game.app().runFrame();
}

TEST(AdController, theBannerStopsWithTheBridgeEvenBetweenATickAndItsRequest) {
  // The bridge starts in frame 1; its 30-s tick comes 30 s of frames later, and the banner it
  // asks for after the short wait in the frame after that.
  const std::int64_t tick = 1 + 30 * HostLaunch::kFramesPerSecond;
  {
    // Proves first that frame 301 really lies between the tick and its request. If the timing
    // shifted, the second half would pass without testing anything.
    HostLaunch undisturbed(engine::Platform::Android);
    runToFrame(undisturbed, tick);
    ASSERT_EQ(undisturbed.hostCalls("request_android_banner"), 1);
    runToFrame(undisturbed, tick + 1);
    ASSERT_EQ(undisturbed.hostCalls("request_android_banner"), 2);
  }

  HostLaunch game(engine::Platform::Android);
  runToFrame(game, tick);
  game.ads().destroy();
  // Long enough for two more ticks, so a loop that survived the bridge would show up as well.
  game.seconds(61);
  EXPECT_EQ(game.hostCalls("request_android_banner"), 1);
}

TEST(AdController, aSecondBridgeDestroysItselfAndLeavesTheFirstReachable) {
  HostLaunch game(engine::Platform::Android);
  game.seconds(0.1);
  // Keeping the pointer lets the test ask the copy for its state after it has destroyed itself.
  auto second = game.spawn<adController>();
  game.seconds(0.1);
  EXPECT_TRUE(second->isDestroyed());
  EXPECT_EQ(adController::instance(), &game.ads());
  EXPECT_EQ(game.hostCalls("request_android_banner"), 1) << "the second copy never started";
  int rewards = 0;
  game.ads().request_video([&rewards] { ++rewards; });
  // The copy carries the same host name, so its end must not remove the name that leads to the
  // first bridge.
  EXPECT_TRUE(game.app().host().receive(adController::kHostObject, "callback_video"));
  EXPECT_EQ(rewards, 1);
}

// A time zone for one test, put back afterwards.
class ScopedTimeZone {
 public:
  // The zone belongs to the whole process, so nothing else may read local time meanwhile. The old
  // value is copied into a string before setenv, which may invalidate the pointer from getenv.
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    // Tells a variable that was unset from one that was set to empty text, and restores each as it
    // was.
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(AdController, theSeedIsTheLow32BitsOfTheLocalTimeIn100NanosecondTicks) {
  // 2024-01-01 00:00 UTC is 638396640000000000 ticks from the year 1.
  const auto newYear = std::chrono::system_clock::time_point{std::chrono::seconds{1704067200}};
  {
    ScopedTimeZone utc("UTC0");
    EXPECT_EQ(adController::localTimeSeed(newYear), 638396640000000000ULL % (1ULL << 32));
    // One microsecond is 10 ticks of 100 ns, so two launches this close together already get
    // different seeds.
    EXPECT_EQ(adController::localTimeSeed(newYear + std::chrono::microseconds{1}), (638396640000000000ULL + 10) % (1ULL << 32));
  }
  // POSIX zone texts count westwards, so -8 means eight hours ahead of UTC. That adds 8 * 3600 *
  // 10,000,000 = 288,000,000,000 ticks before the cut to 32 bits.
  ScopedTimeZone eightEast("CST-8");
  EXPECT_EQ(adController::localTimeSeed(newYear), (638396640000000000ULL + 8ULL * 3600 * 10'000'000) % (1ULL << 32));
}

TEST(AdController, aLaunchWithoutASeedIsSeededFromTheLocalTimeAtStart) {
  test::HostLaunchSettings settings;
  settings.seed = std::nullopt;
  HostLaunch game(settings);
  // Exactly one frame, because the expected seed is computed from the clock as it stands now;
  // another frame would move it past the time that start() used.
  game.app().runFrame();  // start() runs in this frame, after the clock has moved
  EXPECT_EQ(game.app().random().seed(), adController::localTimeSeed(game.app().clock().now()));
}

// The counterpart of the test above: start() must leave a seed named in the settings alone, so
// that such a launch can be repeated.
TEST(AdController, aLaunchThatNamesItsSeedKeepsIt) {
  HostLaunch game;  // seed 7
  game.seconds(0.1);
  EXPECT_EQ(game.app().random().seed(), 7u);
}

}  // namespace
}  // namespace game
