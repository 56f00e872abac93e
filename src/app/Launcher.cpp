#include "app/Launcher.h"

#include <exception>
#include <iostream>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/SandboxScene.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/App.h"

namespace app {

namespace {

constexpr const char* kProgram = "forgetful-isle: ";

}  // namespace

int Launcher::main(int argc, char** argv, const GameHooks& hooks) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return run(args, hooks, std::cout, std::cerr);
}

int Launcher::run(const std::vector<std::string>& args, const GameHooks& hooks, std::ostream& out,
                  std::ostream& err) {
  ParsedCommandLine parsed = CommandLine::parse(args);
  if (!parsed.ok()) {
    err << parsed.error << "\n";
    return kBadInput;
  }
  LaunchOptions& options = parsed.options;
  if (options.help) {
    out << CommandLine::usage();
    return kOk;
  }

  // Everything that can be checked is checked before the game starts.
  std::optional<Script> script;
  if (options.script) {
    try {
      script = ScriptParser::load(*options.script);
    } catch (const ScriptError& e) {
      err << e.what() << "\n";
      return kBadInput;
    }
    if (!options.app.seed) options.app.seed = kScriptSeed;
  }
  if (options.sandbox) {
    std::string error;
    if (!SandboxScene::inspect(*options.sandbox, error)) {
      err << kProgram << "--sandbox: " << error << "\n";
      return kBadInput;
    }
  }

  try {
    // On the heap: in a browser the frame loop leaves this stack frame for good without
    // unwinding it, and what the frames reach (the probe's session) must stay where it is.
    auto owned = std::make_unique<GameSession>(options, hooks);
    GameSession& session = *owned;
    if (!script) return session.app().run();
    ScriptRunner runner(session, out);
    const int code = runner.run(*script);
    if (code != kOk) err << runner.failure() << "\n";
    return code;
  } catch (const std::exception& e) {
    err << kProgram << e.what() << "\n";
    return kFailed;
  }
}

}  // namespace app
