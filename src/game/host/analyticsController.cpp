#include "game/host/analyticsController.h"

#include "config/AnalyticsConfig.h"
#include "engine/App.h"
#include "engine/HostBridge.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"

namespace game {

namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// The build's key and channel for the platform; null where there is no SDK to start.
const config::AnalyticsSettings* settingsFor(engine::Platform platform) {
  switch (platform) {
    case engine::Platform::Android: return &config::kAnalyticsAndroid;
    case engine::Platform::IPhone: return &config::kAnalyticsIos;
    case engine::Platform::Editor:
    case engine::Platform::Desktop:
    case engine::Platform::Web: return nullptr;
  }
  return nullptr;
}

}  // namespace

analyticsController* analyticsController::instance() { return findInstance<analyticsController>(); }

void analyticsEvent(const std::string& key) {
  if (auto* analytics = analyticsController::instance()) analytics->AnalyticsEvent(key);
}

void analyticsController::awake() { registerSingleton(*this); }

void analyticsController::start() { analyticsLogin(); }

void analyticsController::analyticsLogin() {
  auto* app = engine::App::current();
  if (!app) return;
  const config::AnalyticsSettings* settings = settingsFor(app->platform());
  if (!settings) return;  // desktop: no SDK, and its logging setting is left alone
  // The SDK lives on the host side: start it there, then set its own logging for this build.
  app->host().call("startAnalytics", {settings->appKey, settings->channel});
  app->host().call("setAnalyticsLogEnabled", {kDebugBuild ? "true" : "false"});
}

// Events go nowhere but the log, where a script can check them.
void analyticsController::AnalyticsEvent(const std::string& key) { Log::Debug("analytics event " + key); }

void analyticsController::AnalyticsLevelEvent(const std::string& levelState, const std::string& key) {
  Log::Debug("analytics level event " + levelState + " " + key);
}

}  // namespace game
