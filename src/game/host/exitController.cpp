#include "game/host/exitController.h"

#include <string>

#include "engine/App.h"
#include "engine/HostBridge.h"
#include "game/core/Singleton.h"
#include "engine/LiveRef.h"

namespace game {

namespace {

constexpr const char* kObjectName = "exitController";

// A call on the host activity; the phone build is the only one with an exit flow to run.
void callAndroidHost(const char* method) {
  auto* app = engine::App::current();
  if (app && app->platform() == engine::Platform::Android) app->host().call(method);
}

}  // namespace

exitController* exitController::instance() { return findInstance<exitController>(); }

void exitController::awake() {
  if (!registerSingleton(*this)) return;
  registered_ = true;
  // No game code calls these two; the host and the scenes reach them by name.
  auto& host = engine::App::current()->host();
  host.registerReceiver(kObjectName, "reqExit", engine::bound(*this, &exitController::reqExit), weak());
  host.registerReceiver(kObjectName, "noInternet", engine::bound(*this, &exitController::noInternet), weak());
}

void exitController::onDestroy() {
  if (!registered_) return;  // a second copy never registered, and must not drop the first's
  if (auto* app = engine::App::current()) {
    app->host().unregisterReceiver(kObjectName, "reqExit");
    app->host().unregisterReceiver(kObjectName, "noInternet");
  }
}

void exitController::reqExit() { callAndroidHost("exitTavlo"); }

void exitController::noInternet() { callAndroidHost("noInternet"); }

}  // namespace game
