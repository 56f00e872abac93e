#pragma once
// Reads an automation script (docs/automation.md). The whole text is parsed before anything
// runs; the first bad line throws ScriptError whose message names the file and the line:
//   tests/scripts/menu.fis:12: bad line: tap takes PATH
// Any input is safe: the parser never crashes, whatever the text.

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/Script.h"

namespace app {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptParser {
 public:
  // Longest wait one command may ask for, in seconds (a day: anything longer is a typo).
  static constexpr double kMaxWait = 86400;
  // Scripts larger than this are refused unread.
  static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

  static Script parse(std::string_view text, std::string fileName);
  // Reads and parses a file; an unreadable file throws ScriptError "FILE: cannot read ...".
  static Script load(const std::string& path);
};

}  // namespace app
