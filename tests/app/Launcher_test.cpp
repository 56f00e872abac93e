/*
 * Runs the launcher from its arguments to its exit code and compares what it writes to its two
 * output streams. Most tests call it in this process with string streams; those that need the
 * built program start it as a child and read its output back from files. Exit code 0 means
 * success, 1 a script expectation that did not hold, and 2 input that cannot be used, such as a
 * bad flag, script or package. Each test has a temporary folder for its scripts, store and data.
 */
#include "app/Launcher.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "SandboxSession.h"
#include "support/HeadlessApp.h"

namespace app {
namespace {

struct Outcome {
  // Starts at a value outside the launcher's 0, 1 and 2, so a code that was never set cannot pass
  // for a verdict.
  int code = -1;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a child that left no output shows up
// as a failed comparison, not an exception.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LauncherTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = dir_.file(name);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any run can open it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Flags that keep a run away from the player's folders.
  std::vector<std::string> quiet(std::vector<std::string> args) {
    // The flags go after the test's own, which works because their order does not matter to the
    // parser. Every call in one test names the same store file, so a second run opens the store
    // the first one left.
    for (const char* a : {"--headless", "--store"}) args.push_back(a);
    args.push_back(dir_.file("store.db"));
    args.push_back("--data-dir");
    args.push_back(dir_.path().string());
    return args;
  }
  Outcome inProcess(const std::vector<std::string>& args, const GameHooks& hooks = {}) {
    std::ostringstream out, err;
    Outcome o;
    o.code = Launcher::run(args, hooks, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
  }
  // Runs the real binary with the arguments; its output goes through files in the temp folder.
  Outcome binary(const std::vector<std::string>& args) {
    const std::string outPath = dir_.file("out.txt"), errPath = dir_.file("err.txt");
    // The child redirects its own descriptors after the fork, so the output of the test program
    // itself is untouched.
    const pid_t pid = fork();
    if (pid == 0) {
      const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      dup2(err, 2);
      std::vector<char*> argv;
      std::string program = FI_BINARY;
      argv.push_back(program.data());
      // execv wants writable, null-terminated strings, so the arguments are copied. argv points
      // into `copy` and `program`; neither may change or go away before execv.
      std::vector<std::string> copy = args;
      for (auto& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      // Reached only when execv fails. _exit skips the exit handlers and buffered output inherited
      // from the test program, and 127 cannot be mistaken for one of the launcher's codes.
      _exit(127);
    }
    int status = 0;
    // Waits for the child to end before its files are read, so the output is complete.
    waitpid(pid, &status, 0);
    Outcome o;
    // A child ended by a signal gets 128 plus the signal number, as shells report it: an abort,
    // signal 6, gives 134.
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    o.out = readAll(outPath);
    o.err = readAll(errPath);
    return o;
  }
  std::string sandboxFlag() const { return app_test::sandboxPackage() + ":Main"; }

  test_support::TempDir dir_;
};

TEST_F(LauncherTest, HelpListsTheFlagsAndExitsZero) {
  const Outcome o = inProcess({"--help"});
  EXPECT_EQ(o.code, 0);
  EXPECT_NE(o.out.find("--script FILE"), std::string::npos);
}

TEST_F(LauncherTest, ABadFlagExitsTwoBeforeAnythingStarts) {
  const Outcome o = inProcess({"--headless", "--seed", "x"});
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.err, "forgetful-isle: --seed: \"x\" is not a whole number from 0 to 18446744073709551615\n");
  // No app may be left behind by a run that was refused.
  EXPECT_EQ(engine::App::current(), nullptr);
}

TEST_F(LauncherTest, AScriptThatCannotBeUsedExitsTwo) {
  EXPECT_EQ(inProcess(quiet({"--script", dir_.file("none.fis")})).err, dir_.file("none.fis") + ": cannot read the script\n");
  const std::string bad = write("bad.fis", "wait 1\nwait forever\n");
  const Outcome o = inProcess(quiet({"--script", bad}));
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.err, bad + ":2: bad line: wait: \"forever\" is not a number of seconds from 0 to 86400\n");
}

TEST_F(LauncherTest, ASandboxPackageThatCannotBeUsedExitsTwo) {
  const std::string script = write("ok.fis", "wait 0\n");
  // The package file is the usual one and only the component name is wrong, so the fault must come
  // from looking up the component.
  const Outcome o = inProcess(quiet({"--script", script, "--sandbox", app_test::sandboxPackage() + ":Mian"}));
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.err, "forgetful-isle: --sandbox: " + app_test::sandboxPackage() + ": no component named \"Mian\"\n");
}

TEST_F(LauncherTest, AScriptRunsToItsVerdict) {
  const std::string good = write("good.fis", "tap btnOpen\nexpect hidden door\ndump\n");
  Outcome o = inProcess(quiet({"--script", good, "--sandbox", sandboxFlag()}));
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find("gate=open"), std::string::npos) << o.out;

  const std::string unmet = write("unmet.fis", "tap btnOpen\n# then\nexpect visible door\n");
  o = inProcess(quiet({"--script", unmet, "--sandbox", sandboxFlag()}));
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find(unmet + ":3: expected door visible, found it hidden\n"), std::string::npos) << o.err;
}

TEST_F(LauncherTest, AScriptedRunHasAFixedSeedUnlessOneIsGiven) {
  std::uint64_t seen = 0;
  static std::uint64_t* out = nullptr;
  // The pointer is static so the hook can use it without a capture. It is assigned here and not in
  // its initialiser, which would run only once and leave it dangling if the test is repeated, as
  // `seen` is a new variable each time.
  out = &seen;
  GameHooks hooks;
  hooks.registerGame = [](engine::App&, gui::Toolkit&, const LaunchOptions& o) {
    *out = o.app.seed.value_or(0);
  };
  const std::string script = write("s.fis", "dump\n");
  inProcess(quiet({"--script", script}), hooks);
  // The hook receives the options with the launcher's seed already filled in; an unset seed would
  // have been recorded as 0.
  EXPECT_EQ(seen, Launcher::kScriptSeed);
  inProcess(quiet({"--script", script, "--seed", "99"}), hooks);
  EXPECT_EQ(seen, 99u);
}

#ifdef FI_BINARY
// This test and those below are built only when FI_BINARY is defined; it holds the path of the
// program to start.
TEST_F(LauncherTest, TheBinaryExitsOneNamingTheLineOfAFalseExpectation) {
  const std::string script = write("false.fis", "expect scene Sandbox\n\nexpect text caption \"nope\"\nwait 1\n");
  const Outcome o = binary(quiet({"--script", script, "--sandbox", sandboxFlag()}));
  EXPECT_EQ(o.code, 1) << o.err;
  EXPECT_NE(o.err.find(script + ":3: expected text \"nope\" in caption, found \"沙盒小岛\"\n"), std::string::npos)
      << o.err;
}

TEST_F(LauncherTest, TheBinaryExitsTwoNamingABadLine) {
  const std::string script = write("bad.fis", "# fine\nexpect scene Sandbox\ntap\n");
  const Outcome o = binary(quiet({"--script", script, "--sandbox", sandboxFlag()}));
  EXPECT_EQ(o.code, 2);
  // Equality, not a search: nothing else may appear in the error output of a script that does not
  // parse.
  EXPECT_EQ(o.err, script + ":3: bad line: tap takes PATH\n");
}

TEST_F(LauncherTest, TheBinaryExitsTwoOnABadFlag) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--headless", "--frobnicate"}, "forgetful-isle: unknown flag --frobnicate\n"},
      {{"--headless", "--now"}, "forgetful-isle: --now needs a value\n"},
      {{"--headless", "--now", "tomorrow"}, "forgetful-isle: --now: \"tomorrow\" is not a date-time YYYY-MM-DDTHH:MM:SS\n"},
      {{"--headless", "--platform", "pc"}, "forgetful-isle: --platform: unknown platform \"pc\" (android, ios, editor, desktop or web)\n"},
  };
  for (const auto& [args, message] : cases) {
    // These arguments go in without quiet(), since a bad flag ends the run before a store or data
    // folder is needed.
    const Outcome o = binary(args);
    // args[0] is --headless in every case, so args[1] is the flag that names the failing case.
    EXPECT_EQ(o.code, 2) << args[1];
    EXPECT_EQ(o.err, message);
  }
}

TEST_F(LauncherTest, TheBinaryRunsAGoodScriptToExitZero) {
  const std::string script = write("good.fis", "tap btnOpen\nexpect page Main gate open\ndump\n");
  const Outcome o = binary(quiet({"--script", script, "--sandbox", sandboxFlag()}));
  EXPECT_EQ(o.code, 0) << o.err;
  // The dump comes from the state after the tap: the gate controller of the root stands at open.
  EXPECT_NE(o.out.find("#0 Main (component) visible 0,0 1280x720 gate=open ring=quiet"), std::string::npos) << o.out;
}
#endif

}  // namespace
}  // namespace app
