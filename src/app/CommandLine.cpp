/*
 * Turns the argument list into LaunchOptions in one pass from left to right. Each argument is
 * tried first as a switch, which sets a bool, then as a value flag from a table whose reader takes
 * the next argument and writes it into the options. Readers report a bad value as text, with an
 * empty text for success, and the first fault ends the pass. A value flag given twice keeps its
 * last value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Platform.h"

namespace app {

namespace {

constexpr const char* kProgram = "forgetful-isle";

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A flag's value is the next argument; another flag there means the value was left out.
bool looksLikeFlag(std::string_view arg) { return arg.size() > 1 && arg.substr(0, 2) == "--"; }

// The whole text must be digits: from_chars stops at the first character it cannot use, so 12x
// yields 12 but end falls short of the text's end. A minus sign is refused for an unsigned type,
// and 18446744073709551616 fails as out of range.
std::optional<std::uint64_t> parseSeed(std::string_view text) {
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// PACKAGEFILE[:COMPONENT]; the component part is what follows the last ':' when that holds no
// '/' (so a folder name with a colon still reads as a path).
std::optional<SandboxTarget> parseSandbox(std::string_view text, std::string& error) {
  SandboxTarget target;
  const auto colon = text.rfind(':');
  // ui/Sandbox.json:Main splits into the file and Main, while ui:old/Sandbox.json has a '/' after
  // its last colon and stays whole.
  if (colon != std::string_view::npos && text.find('/', colon) == std::string_view::npos) {
    target.packageFile = std::string(text.substr(0, colon));
    target.component = std::string(text.substr(colon + 1));
    if (target.component.empty()) error = "no component name after ':' in " + inQuotes(text);
  } else {
    target.packageFile = std::string(text);
  }
  // An error already set is kept, so a lone ':' is reported for its missing component, not its
  // missing file.
  if (error.empty() && target.packageFile.empty()) error = "no package file in " + inQuotes(text);
  if (!error.empty()) return std::nullopt;
  return target;
}

// Reads one flag's value into the options; an error text when the value is bad.
using ValueReader = std::function<std::string(LaunchOptions&, const std::string&)>;

struct ValueFlag {
  std::string_view name;
  ValueReader read;
};

// Built once on first use and not changed after, so the pointers valueFlagFor hands out stay
// valid.
const std::vector<ValueFlag>& valueFlags() {
  static const std::vector<ValueFlag> flags = {
      {"--script", [](LaunchOptions& o, const std::string& v) { o.script = v; return std::string(); }},
      {"--store", [](LaunchOptions& o, const std::string& v) { o.app.storePath = v; return std::string(); }},
      {"--data-dir", [](LaunchOptions& o, const std::string& v) { o.app.dataDir = v; return std::string(); }},
      {"--assets", [](LaunchOptions& o, const std::string& v) { o.app.assetDir = v; return std::string(); }},
      {"--now",
       [](LaunchOptions& o, const std::string& v) {
         if (!engine::Clock::parseLocalTime(v)) return inQuotes(v) + " is not a date-time YYYY-MM-DDTHH:MM:SS";
         o.app.now = v;
         return std::string();
       }},
      {"--platform",
       [](LaunchOptions& o, const std::string& v) {
         auto platform = engine::parsePlatform(v);
         if (!platform) return "unknown platform " + inQuotes(v) + " (android, ios, editor, desktop or web)";
         o.app.platform = *platform;
         return std::string();
       }},
      {"--seed",
       [](LaunchOptions& o, const std::string& v) {
         auto seed = parseSeed(v);
         if (!seed) return inQuotes(v) + " is not a whole number from 0 to 18446744073709551615";
         o.app.seed = *seed;
         return std::string();
       }},
      {"--sandbox",
       [](LaunchOptions& o, const std::string& v) {
         std::string error;
         o.sandbox = parseSandbox(v, error);
         return error;
       }},
  };
  return flags;
}

// Points into the caller's options, so the result must not outlive them; null means the name is no
// switch.
bool* switchFor(LaunchOptions& o, std::string_view name) {
  if (name == "--headless") return &o.app.headless;
  if (name == "--clear-store") return &o.clearStore;
  if (name == "--open-all") return &o.openAll;
  if (name == "--fps") return &o.showFps;
  if (name == "--help") return &o.help;
  return nullptr;
}

const ValueFlag* valueFlagFor(std::string_view name) {
  for (const auto& flag : valueFlags())
    if (flag.name == name) return &flag;
  return nullptr;
}

std::string fault(std::string_view text) { return std::string(kProgram) + ": " + std::string(text); }

}  // namespace

// On a fault the options keep what the earlier flags set, so check ok() before using them.
ParsedCommandLine CommandLine::parse(const std::vector<std::string>& args) {
  ParsedCommandLine result;
  LaunchOptions& options = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (bool* flag = switchFor(options, arg)) {
      *flag = true;
      continue;
    }
    const ValueFlag* flag = valueFlagFor(arg);
    if (!flag) {
      result.error = fault(arg.starts_with("-") ? "unknown flag " + arg : "unexpected argument " + inQuotes(arg));
      return result;
    }
    // Only a leading -- marks a value as left out: --script --headless stops here, while --seed -1
    // goes on to the reader, which refuses it as no whole number.
    if (i + 1 >= args.size() || args[i + 1].empty() || looksLikeFlag(args[i + 1])) {
      result.error = fault(arg + " needs a value");
      return result;
    }
    // Stepping i past the value keeps the loop from reading it as an argument of its own.
    const std::string& value = args[++i];
    // Readers leave out the flag's name, which is added here: --seed 12x gives an error starting
    // with forgetful-isle: --seed: "12x" is not a whole number.
    if (std::string error = flag->read(options, value); !error.empty()) {
      result.error = fault(arg + ": " + error);
      return result;
    }
  }
  return result;
}

// Written by hand, apart from the flag table and switchFor, so a flag added there needs its line
// here too.
std::string CommandLine::usage() {
  return "usage: forgetful-isle [flags]\n"
         "  --headless                 no window, no audio device, virtual time\n"
         "  --script FILE              run an automation script (docs/automation.md), then exit\n"
         "  --store FILE               the progress store (default: the per-user folder)\n"
         "  --now YYYY-MM-DDTHH:MM:SS  local date-time at launch (default: now)\n"
         "  --platform NAME            android, ios, editor, desktop or web (default: desktop)\n"
         "  --seed N                   random seed (default: the clock; 1 when a script runs)\n"
         "  --data-dir DIR             folder of the log and the default store\n"
         "  --assets DIR               the game's asset folder\n"
         "  --sandbox FILE[:COMPONENT] show one component of a package file on its own\n"
         "  --clear-store              delete every store entry at launch\n"
         "  --open-all                 every level playable in the main menu\n"
         "  --fps                      show the frame rate\n"
         "  --help                     this text\n"
         "Exit codes: 0 done, 1 an unmet script step or a failed launch, 2 a bad flag or script line.\n";
}

}  // namespace app
