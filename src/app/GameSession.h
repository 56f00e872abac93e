#pragma once
// One running game: the engine App, the UI toolkit on it, and the game (or the sandbox) on
// both, launched from the command line's options. restart() ends the run as a kill would and
// launches again on the same store and flags, in the same process.

#include <memory>

#include "app/GameRegistry.h"
#include "app/LaunchOptions.h"

namespace engine {
class App;
}
namespace gui {
class Toolkit;
}

namespace app {

class AutomationProbe;

class GameSession {
 public:
  // Builds the App, the Toolkit and the game, whose first scene loads on the first frame.
  // Throws what the App throws when it cannot start (no renderer).
  GameSession(LaunchOptions options, GameHooks hooks);
  // An orderly end: the game's objects, then the toolkit, then the App.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::App& app() { return *app_; }
  gui::Toolkit& toolkit() { return *toolkit_; }
  const LaunchOptions& options() const { return options_; }
  const GameHooks& hooks() const { return hooks_; }
  // How many launches this session has made (1, then one more per restart).
  int launches() const { return launches_; }

  // Tears the game, the toolkit and the App down in that order, the store closed first so that
  // nothing the teardown tries to write reaches it (as after a kill), then launches again.
  void restart();

 private:
  void launch();
  void tearDown();

  LaunchOptions options_;
  GameHooks hooks_;
  std::unique_ptr<engine::App> app_;
  std::unique_ptr<gui::Toolkit> toolkit_;
  std::shared_ptr<AutomationProbe> probe_;  // with --probe: on this launch's host bridge
  int launches_ = 0;
};

}  // namespace app
