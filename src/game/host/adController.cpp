#include "game/host/adController.h"

#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/HostBridge.h"
#include "engine/LiveRef.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/core/Singleton.h"
#include "game/host/LoadingCanvasController.h"
#include "game/host/soundController.h"
#include "gui/Timers.h"
#include "gui/Toolkit.h"

namespace game {

namespace {

constexpr float kBannerInterval = 30.0f;
constexpr float kBannerDelay = 0.016f;       // the extra wait before each repeated banner request
constexpr float kSimulatedVideoSeconds = 2.0f;

// 100-ns ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000LL;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

enum class AdHost { Android, SimulatedDesktop, None };

// Who answers ad requests. Our desktop builds stand in for the development desktop, so the
// game can be played through without a phone.
AdHost adHost(const engine::App& app) {
  switch (app.platform()) {
    case engine::Platform::Android: return AdHost::Android;
    case engine::Platform::Editor:
    case engine::Platform::Desktop:
    case engine::Platform::Web: return AdHost::SimulatedDesktop;
    case engine::Platform::IPhone: return AdHost::None;
  }
  return AdHost::None;
}

// Silent on the desktop: a banner has no simulated counterpart, unlike the requests that go
// through requestFromPlatform.
void callAndroidHost(const char* method) {
  auto* app = engine::App::current();
  if (app && adHost(*app) == AdHost::Android) app->host().call(method);
}

void showWaitingPane() {
  if (auto* loading = LoadingCanvasController::instance()) loading->showLoading();
}

void hideWaitingPane() {
  if (auto* loading = LoadingCanvasController::instance()) loading->hideLoading();
}

// Null while there is no toolkit, so callers test the result before scheduling.
gui::Timers* toolkitTimers() {
  auto* toolkit = gui::Toolkit::current();
  return toolkit ? &toolkit->timers() : nullptr;
}

}  // namespace

adController* adController::instance() { return findInstance<adController>(); }

std::uint32_t adController::localTimeSeed(std::chrono::system_clock::time_point now) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  const std::int64_t utcTicks = std::chrono::floor<Ticks>(now.time_since_epoch()).count();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  ::tzset();
  std::tm local{};
  // If the local time cannot be worked out the offset is 0 and the seed comes from UTC. A zone two
  // hours ahead gives 7200 s, which adds 72,000,000,000 ticks below.
  const std::int64_t offset = ::localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
  const auto ticks = static_cast<std::uint64_t>(kTicksAtUnixEpoch + utcTicks + offset * kTicksPerSecond);
  // The low 32 bits wrap about every 429 s (2^32 ticks of 100 ns), so starts a moment apart still
  // get different seeds.
  return static_cast<std::uint32_t>(ticks);
}

void adController::awake() {
  if (!registerSingleton(*this)) return;
  registered_ = true;
  engine::App::current()->host().registerReceiver(kHostObject, "callback_video",
                                                  engine::bound(*this, &adController::callback_video), weak());
}

void adController::start() {
  auto& app = *engine::App::current();
  // A launch that names its seed (a script, --seed) keeps it, so its run repeats exactly.
  if (!app.options().seed) app.random().reseed(localTimeSeed(app.clock().now()));
  request_banner();
}

void adController::onDestroy() {
  if (!registered_) return;  // a second copy never registered, and must not drop the first's
  if (auto* app = engine::App::current()) app->host().unregisterReceiver(kHostObject, "callback_video");
}

void adController::banner() { callAndroidHost("request_android_banner"); }

void adController::remove_banner() { callAndroidHost("remove_android_banner"); }

void adController::request_banner() {
  if (auto* app = engine::App::current()) app->log().info("request_banner");
  banner();
  gui::Timers* timers = toolkitTimers();
  if (!timers) return;
  // Kept up however often the banner is removed in between; the timers die with the bridge.
  timers->repeat(kBannerInterval, 0, engine::bound(*this, [](adController& bridge) {
    if (gui::Timers* t = toolkitTimers()) t->once(kBannerDelay, engine::bound(bridge, &adController::banner), bridge.weak());
  }), weak());
}

void adController::request_video(RewardCallBack callback) {
  showWaitingPane();
  // Stored before the platform is asked, so a completion can never find the previous request's
  // reward.
  rewardCallBack_ = std::move(callback);
  requestFromPlatform("request_android_video");
  if (auto* sound = soundController::instance()) sound->StopBGM();
}

// Differs from request_video only in the host method; on the desktop both take the same simulated
// route.
void adController::request_FullVideo(RewardCallBack callback) {
  showWaitingPane();
  rewardCallBack_ = std::move(callback);
  requestFromPlatform("request_android_FullVideo");
  if (auto* sound = soundController::instance()) sound->StopBGM();
}

void adController::request_intel() { requestFromPlatform("request_android_intel"); }

void adController::callback_video() {
  // Hidden before the reward runs: a reward that asks for another video shows the pane again, and
  // hiding it afterwards would take that one down.
  hideWaitingPane();
  // A copy: the reward may ask for another video, which replaces the stored one.
  if (RewardCallBack reward = rewardCallBack_) reward();
  if (auto* sound = soundController::instance()) sound->PlayBGM();
}

void adController::requestFromPlatform(const char* androidMethod) {
  auto* app = engine::App::current();
  if (!app) return;
  switch (adHost(*app)) {
    case AdHost::Android: app->host().call(androidMethod); break;
    case AdHost::SimulatedDesktop: simulateCompletion(); break;
    case AdHost::None: break;  // no reward ever comes
  }
}

void adController::simulateCompletion() {
  gui::Timers* timers = toolkitTimers();
  if (!timers) return;
  timers->once(kSimulatedVideoSeconds, engine::bound(*this, &adController::callback_video), weak());
}

}  // namespace game
