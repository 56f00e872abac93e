#pragma once
// Everything the command line decides about one run of the game: the engine's options, the
// automation script, the sandbox package, and the switches the game layer reads.

#include <optional>
#include <string>

#include "engine/App.h"

namespace app {

// A package file shown on its own in the "Sandbox" scene.
struct SandboxTarget {
  std::string packageFile;  // as given: relative paths are relative to the current folder
  std::string component;    // empty: the package's first exported component
};

// The game's window, as the player sees it in the task bar.
inline engine::AppOptions gameWindow() {
  engine::AppOptions o;
  o.title = "失忆岛 Forgetful Isle";
  o.iconEmoji = "🏝️";
  return o;
}

struct LaunchOptions {
  engine::AppOptions app = gameWindow();  // headless, store, start time, platform, seed, folders
  std::optional<std::string> script;   // automation script to run, then exit
  std::optional<SandboxTarget> sandbox;
  bool clearStore = false;  // the game deletes every store entry at launch
  bool openAll = false;     // the main menu shows every level as playable
  bool showFps = false;     // the game shows its frame-rate read-out
  bool probe = false;       // the host may ask where objects are and check the game (AutomationProbe)
  bool help = false;
};

}  // namespace app
