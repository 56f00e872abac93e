#pragma once
// Lets the host ask a running game, while it is played, what a script would see: where an object
// is on screen and whether a script check holds. A browser test plays the game with real pointer
// events on the page and needs both to know where to press and when the game is ready for the next
// touch. Only with --probe; the probe changes nothing in the game and runs no frame.
//
// The host calls (HostBridge::receive) object "automation":
//   locate PATH    where a tap on PATH lands (ObjectFinder::locate)
//   check LINE     one script line, an `expect ...` check (docs/automation.md)
//   clock          nothing but the time below
// and each gets one host call "automationAnswer" back, its one argument a JSON object:
//   {"unmet": "", "time": 12.5}, or {"unmet": "expected axe visible, found it hidden", ...}
// where "time" is the game's clock in seconds (a script's `wait` is in the game's seconds, which
// fall behind the browser's when frames come slowly); and for locate, when met, also "x", "y"
// (the point in root coordinates) and "width", "height" (the root's size), for the host to scale
// to its own surface.

#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ScriptRunner.h"

namespace app {

class GameSession;

class AutomationProbe {
 public:
  static constexpr const char* kHostObject = "automation";
  static constexpr const char* kAnswer = "automationAnswer";

  // Registers the two receivers on the session's current host bridge, for as long as the
  // returned probe lives (a restart needs a new probe on the new bridge).
  static std::shared_ptr<AutomationProbe> attach(GameSession& session);

  explicit AutomationProbe(GameSession& session);

 private:
  void locate(const std::string& pathText);
  void check(const std::string& line);
  // Sends the answer with the game's time added.
  void answer(nlohmann::json answer);

  GameSession& session_;
  std::ostringstream unusedOut_;  // the runner's `dump` output, which check never asks for
  ScriptRunner runner_;
};

}  // namespace app
