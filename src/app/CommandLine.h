#pragma once
// The game's command line. Every fault is one line naming the flag or the value, and the
// caller exits with 2; nothing is started then.

#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace app {

struct ParsedCommandLine {
  LaunchOptions options;
  std::string error;  // empty when the flags are good
  bool ok() const { return error.empty(); }
};

class CommandLine {
 public:
  // Reads the arguments after the program name.
  static ParsedCommandLine parse(const std::vector<std::string>& args);
  // The --help text.
  static std::string usage();
};

}  // namespace app
