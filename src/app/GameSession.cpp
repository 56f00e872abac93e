/*
 * Owns one running game at a time: launch builds the App, the toolkit on top of it, then the first
 * scene, and tearDown undoes this in reverse. A restart repeats the launch with the same options
 * and hooks.
 */
#include "app/GameSession.h"

#include "app/AutomationProbe.h"
#include "app/SandboxScene.h"
#include "engine/App.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "gui/Toolkit.h"

namespace app {

GameSession::GameSession(LaunchOptions options, GameHooks hooks) : options_(std::move(options)), hooks_(hooks) {
  launch();
}

GameSession::~GameSession() { tearDown(); }

void GameSession::launch() {
  app_ = std::make_unique<engine::App>(options_.app);
  toolkit_ = std::make_unique<gui::Toolkit>(*app_);
  ++launches_;
  if (hooks_.hasGame() && !options_.sandbox) {
    hooks_.registerGame(*app_, *toolkit_, options_);
  } else {
    SandboxScene::registerScene(*app_, options_.sandbox);
    app_->scenes().load(SandboxScene::kSceneName);
  }
  if (options_.probe) probe_ = AutomationProbe::attach(*this);
}

void GameSession::tearDown() {
  if (!app_) return;
  // The probe's receivers hold it weakly, so from here on a host call finds no probe and does
  // nothing.
  probe_.reset();
  // The game's objects end first, while the toolkit they hold panels of still exists.
  app_->scenes().shutdown();
  toolkit_.reset();
  app_.reset();
}

void GameSession::restart() {
  app_->store().close();
  tearDown();
  launch();
}

}  // namespace app
