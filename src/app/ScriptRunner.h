#pragma once
// Runs a parsed automation script against a running game session: real pointer input through
// the engine's frame loop, checks on the UI tree, the store, the scenes and the log. Headless
// sessions run on the virtual clock, so a script gives the same frames and output every time;
// windowed sessions are held to the frame rate so the run can be watched.

#include <chrono>
#include <iosfwd>
#include <string>

#include "app/Script.h"
#include "engine/Input.h"

namespace app {

class GameSession;

class ScriptRunner {
 public:
  // Relative screenshot paths are taken from this environment variable's folder when it is set
  // (tests/run_script.sh sets it), else from the current folder.
  static constexpr const char* kScreenshotDirVar = "FI_SCREENSHOT_DIR";

  // `out` receives what `dump` writes; the runner refers to the session and to `out`, so both
  // must outlive it.
  ScriptRunner(GameSession& session, std::ostream& out);

  // Runs the commands in order and stops at the first unmet one: 0 when all were met, else 1
  // with failure() set to "FILE:LINE: ...". The first frame of the launch runs first.
  int run(const Script& script);
  const std::string& failure() const { return failure_; }

  // Runs one command: empty when it was met, else why not (without file and line).
  std::string step(const Command& cmd);
  // Runs frames on the session's App; false (running none) once the game has quit.
  bool frames(long count);
  // Where a tap or drag on the path lands (the object's centre, in root space): empty, or why
  // it cannot (not there, hidden, off screen).
  std::string locate(const ObjectPath& path, engine::Vec2& centre);

 private:
  // Queues one pointer event and runs the frame that delivers it.
  std::string pointer(engine::PointerEvent::Type type, engine::Vec2 at);
  std::string tap(const ObjectPath& path);
  std::string drag(const ObjectPath& from, const ObjectPath& to);
  std::string expectShown(const Command& cmd);
  std::string expectText(const Command& cmd);
  std::string expectPage(const Command& cmd);
  std::string expectCount(const Command& cmd);
  std::string expectBounds(const Command& cmd);
  std::string expectStore(const Command& cmd);
  std::string expectMember(const Command& cmd);
  void setStore(const Command& cmd);
  std::string expectScene(const Command& cmd);
  std::string expectSound(const Command& cmd);
  std::string key(const std::string& spelled);
  std::string scene(const Command& cmd);
  std::string level(const Command& cmd);
  std::string host(const Command& cmd);
  std::string screenshot(const Command& cmd);
  // Holds a windowed run to the target frame rate.
  void pace();

  GameSession& session_;
  std::ostream& out_;
  std::string failure_;
  std::chrono::steady_clock::time_point nextFrame_;
  // How far into the effects played the last `expect sound` found its effect.
  std::size_t soundsChecked_ = 0;
};

}  // namespace app
