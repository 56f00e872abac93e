/*
 * Feeds argument lists to the command line parser and looks at the options or the error that come
 * back. Parsing reports a fault in its result, so each test looks at ok() before it trusts the
 * options. The tests cover the defaults, every value reaching its field, the splitting of the
 * sandbox argument, and the exact wording of each error.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// The list holds the arguments alone, without the program name, so an empty list means no flags
// were given.
ParsedCommandLine parse(std::vector<std::string> args) { return CommandLine::parse(args); }

TEST(CommandLine, NoFlagsMeanAWindowedGameWithDefaults) {
  const ParsedCommandLine r = parse({});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_FALSE(r.options.app.headless);
  EXPECT_FALSE(r.options.script);
  EXPECT_FALSE(r.options.sandbox);
  // The seed stays unset instead of becoming 0, which lets the launcher tell a missing seed from a
  // given one and supply its own for scripted runs.
  EXPECT_FALSE(r.options.app.seed);
  EXPECT_FALSE(r.options.app.now);
  EXPECT_EQ(r.options.app.platform, engine::Platform::Desktop);
  EXPECT_TRUE(r.options.app.storePath.empty());
}

TEST(CommandLine, EveryFlagReachesItsOption) {
  const ParsedCommandLine r =
      parse({"--headless", "--script", "a.fis", "--store", "s.db", "--now", "2025-03-01T09:30:00", "--platform",
             "android", "--seed", "18446744073709551615", "--data-dir", "data", "--assets", "assets",
             "--sandbox", "ui/Kit.json:Main", "--clear-store", "--open-all", "--fps"});
  ASSERT_TRUE(r.ok()) << r.error;
  const LaunchOptions& o = r.options;
  EXPECT_TRUE(o.app.headless);
  EXPECT_EQ(o.script, "a.fis");
  EXPECT_EQ(o.app.storePath, "s.db");
  EXPECT_EQ(o.app.now, "2025-03-01T09:30:00");
  EXPECT_EQ(o.app.platform, engine::Platform::Android);
  // This is 2^64 - 1, the largest seed; a trip through a signed integer or a double would change
  // it.
  EXPECT_EQ(o.app.seed, 18446744073709551615ull);
  EXPECT_EQ(o.app.dataDir, "data");
  EXPECT_EQ(o.app.assetDir, "assets");
  ASSERT_TRUE(o.sandbox);
  EXPECT_EQ(o.sandbox->packageFile, "ui/Kit.json");
  EXPECT_EQ(o.sandbox->component, "Main");
  EXPECT_TRUE(o.clearStore);
  EXPECT_TRUE(o.openAll);
  EXPECT_TRUE(o.showFps);
  EXPECT_FALSE(o.help);
}

// In "/tmp/a:b/Kit.json" the only colon comes before the last slash, so it belongs to a folder and
// the component stays empty. With ":Main" added, the last colon follows the last slash and splits
// the argument.
TEST(CommandLine, SandboxComponentIsWhatFollowsTheLastColonOutsideFolders) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"Kit.json", "Kit.json", ""},
      {"Kit.json:Main", "Kit.json", "Main"},
      {"/tmp/a:b/Kit.json", "/tmp/a:b/Kit.json", ""},
      {"/tmp/a:b/Kit.json:Main", "/tmp/a:b/Kit.json", "Main"},
  };
  for (const auto& [arg, file, component] : cases) {
    const ParsedCommandLine r = parse({"--sandbox", arg});
    // ASSERT, since the lines below dereference `sandbox`, which a failed parse may leave unset.
    ASSERT_TRUE(r.ok()) << arg << ": " << r.error;
    EXPECT_EQ(r.options.sandbox->packageFile, file) << arg;
    EXPECT_EQ(r.options.sandbox->component, component) << arg;
  }
}

TEST(CommandLine, HelpIsASwitch) {
  EXPECT_TRUE(parse({"--help"}).options.help);
  EXPECT_NE(CommandLine::usage().find("--sandbox FILE[:COMPONENT]"), std::string::npos);
}

// "--store --headless" counts as a missing value, while "--seed -1" takes "-1" as the value and
// rejects it as a number. 2025-02-30 has the right shape but is no real day, and
// 18446744073709551616 is one past the largest seed. With two faults, the first one in order is
// reported.
TEST(CommandLine, ABadFlagOrValueIsOneLineNamingIt) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--sead", "4"}, "unknown flag --sead"},
      {{"-h"}, "unknown flag -h"},
      {{"game.fis"}, "unexpected argument \"game.fis\""},
      {{"--script"}, "--script needs a value"},
      {{"--store", "--headless"}, "--store needs a value"},
      {{"--data-dir", ""}, "--data-dir needs a value"},
      {{"--now", "2025-03-01 09:30:00"}, "--now: \"2025-03-01 09:30:00\" is not a date-time YYYY-MM-DDTHH:MM:SS"},
      {{"--now", "2025-02-30T09:30:00"}, "--now: \"2025-02-30T09:30:00\" is not a date-time YYYY-MM-DDTHH:MM:SS"},
      {{"--platform", "Android"}, "--platform: unknown platform \"Android\" (android, ios, editor, desktop or web)"},
      {{"--seed", "12a"}, "--seed: \"12a\" is not a whole number from 0 to 18446744073709551615"},
      {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"}, "--seed: \"18446744073709551616\" is not a whole number from 0 to 18446744073709551615"},
      {{"--sandbox", "Kit.json:"}, "--sandbox: no component name after ':' in \"Kit.json:\""},
      {{"--sandbox", ":Main"}, "--sandbox: no package file in \":Main\""},
      {{"--headless", "--bogus", "--seed", "x"}, "unknown flag --bogus"},
  };
  for (const auto& [args, message] : cases) {
    const ParsedCommandLine r = parse(args);
    EXPECT_FALSE(r.ok()) << args[0];
    EXPECT_EQ(r.error, "forgetful-isle: " + message) << args[0];
    // The message carries no line break of its own; the launcher's error output ends it with one.
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace app
