#pragma once
// A headless game session showing the sandbox test package (tests/data/ui/Sandbox.json), with a
// store and a data folder of its own, and a helper that runs script text against it.
//
//   SandboxSession s;
//   auto r = s.run("tap btnOpen\nexpect page Main gate open\n");
//   EXPECT_EQ(r.code, 0) << r.failure;

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "support/HeadlessApp.h"

namespace app_test {

inline std::string sandboxPackage() { return std::string(FI_TEST_DATA) + "/ui/Sandbox.json"; }

inline app::LaunchOptions sandboxOptions(const test_support::TempDir& dir) {
  app::LaunchOptions options;
  options.app.headless = true;
  options.app.seed = 1;
  options.app.storePath = dir.file("store.db");
  options.app.dataDir = dir.path().string();
  options.sandbox = app::SandboxTarget{sandboxPackage(), "Main"};
  return options;
}

struct RunResult {
  int code = 0;
  std::string failure;  // "t.fis:LINE: ..." when code is 1
  std::string out;      // what dump printed
};

class SandboxSession {
 public:
  // `tweak` may change the options before the launch (drop the sandbox, add flags...).
  explicit SandboxSession(app::GameHooks hooks = {}, std::function<void(app::LaunchOptions&)> tweak = {}) {
    app::LaunchOptions options = sandboxOptions(dir_);
    if (tweak) tweak(options);
    session_ = std::make_unique<app::GameSession>(std::move(options), hooks);
    session_->app().log().setStderrLevel(engine::Log::Level::Error);
    // The first frame builds the first scene, as a script run's would.
    session_->app().runFrame();
  }

  app::GameSession& session() { return *session_; }
  engine::App& app() { return session_->app(); }
  const test_support::TempDir& dir() const { return dir_; }

  // Parses and runs script text (file name "t.fis").
  RunResult run(const std::string& text) {
    std::ostringstream out;
    app::ScriptRunner runner(*session_, out);
    RunResult result;
    result.code = runner.run(app::ScriptParser::parse(text, "t.fis"));
    result.failure = runner.failure();
    result.out = out.str();
    // A restart inside the script makes a new log; keep it quiet too.
    session_->app().log().setStderrLevel(engine::Log::Level::Error);
    return result;
  }

 private:
  test_support::TempDir dir_;  // first: outlives the session that writes into it
  std::unique_ptr<app::GameSession> session_;
};

}  // namespace app_test
