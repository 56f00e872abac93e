#pragma once
// The whole program behind main(): reads the command line, checks the script and the sandbox
// package before anything starts, launches the game session, then runs the script (headless
// or in the window) or the windowed frame loop. Exit codes: 0 done, 1 an unmet script step
// or a launch that failed, 2 a bad flag, value or script line.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/GameRegistry.h"

namespace app {

class Launcher {
 public:
  static constexpr int kOk = 0;
  static constexpr int kFailed = 1;
  static constexpr int kBadInput = 2;
  // The seed of a scripted run that names none, so every run of a script repeats.
  static constexpr std::uint64_t kScriptSeed = 1;

  // For main(): the arguments after the program name, to stdout and stderr.
  static int main(int argc, char** argv, const GameHooks& hooks);
  static int run(const std::vector<std::string>& args, const GameHooks& hooks, std::ostream& out,
                 std::ostream& err);
};

}  // namespace app
