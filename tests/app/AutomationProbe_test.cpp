/*
 * Launches headless sandbox sessions with the probe flag on and questions the probe the way the
 * host would, through the engine's host bridge. Each question goes in as a method name and one
 * string, and the answer comes back as JSON in the last recorded call out. An empty `unmet` means
 * the check held; otherwise it carries the reason. The tests cover where a tap would land, single
 * expect checks, refusal of lines that act, the clock in the answers, and which launches have a
 * probe.
 */
#include "app/AutomationProbe.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SandboxSession.h"
#include "engine/Clock.h"
#include "engine/HostBridge.h"
#include "engine/SettingsStore.h"

namespace app {
namespace {

using app_test::SandboxSession;

// Handed to SandboxSession as its tweak, so the flag is set before the session is built.
void withProbe(LaunchOptions& o) { o.probe = true; }

// Asks the probe as the host does; its answer is the bridge's last call out.
nlohmann::json ask(SandboxSession& s, const std::string& method, const std::string& arg) {
  engine::HostBridge& host = s.app().host();
  // Earlier calls are dropped first, so the size check below counts only what this question
  // caused.
  host.clearCalls();
  EXPECT_TRUE(host.receive(AutomationProbe::kHostObject, method, arg));
  // EXPECT_TRUE above does not stop the helper, so this guard keeps calls()[0] from being read
  // when nothing was answered.
  if (host.calls().size() != 1 || host.calls()[0].method != AutomationProbe::kAnswer) {
    ADD_FAILURE() << "no single answer to " << method << " " << arg;
    return {};
  }
  return nlohmann::json::parse(host.calls()[0].args.at(0));
}

TEST(AutomationProbe, LocateAnswersWhereATapLandsInRootCoordinates) {
  SandboxSession s({}, withProbe);
  const nlohmann::json tiles = ask(s, "locate", "tiles");
  // The whole object is compared, so a key too many fails as well. The time is copied from the
  // answer itself, because only the geometry matters here.
  EXPECT_EQ(tiles, (nlohmann::json{{"unmet", ""}, {"x", 220}, {"y", 218}, {"width", 1280}, {"height", 720},
                                   {"time", tiles["time"]}}));
  EXPECT_EQ(ask(s, "locate", "cardC")["unmet"], "expected cardC on screen, found it hidden");
  EXPECT_EQ(ask(s, "locate", "nothing")["unmet"], "expected nothing on screen, found no match");
  // rfind(prefix, 0) can match only at position 0, so a result of 0 means the message starts with
  // that text; the rest is left open.
  EXPECT_EQ(ask(s, "locate", "tiles//x")["unmet"].get<std::string>().rfind("bad path: ", 0), 0u);
}

TEST(AutomationProbe, CheckAnswersWhatTheScriptCheckFinds) {
  SandboxSession s({}, withProbe);
  s.app().store().setInt("Coins", 3);
  struct Case {
    const char* line;
    const char* unmet;
  };
  const Case cases[] = {
      {"expect visible door", ""},
      {"expect hidden door", "expected door hidden, found it visible"},
      {"expect text cardA/label \"甲\"  # a comment", ""},
      {"expect store Coins 3", ""},
      {"expect store Coins 4", "expected store Coins to be \"4\", found \"3\""},
      {"expect scene Sandbox", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ask(s, "check", c.line)["unmet"], c.unmet) << c.line;
}

// The probe only looks: a line that would act, run frames or write is refused and does nothing.
TEST(AutomationProbe, CheckRefusesEverythingButOneCheck) {
  SandboxSession s({}, withProbe);
  // Taken before the refused lines and compared after them: "wait 1" or "restart" taking effect
  // would show here, and "set store Coins 9" would leave a key behind.
  const auto frames = s.app().clock().frameCount();
  for (const char* line : {"tap btnOpen", "wait 1", "set store Coins 9", "restart", "dump", "",
                           "expect visible door\nexpect visible door"}) {
    EXPECT_EQ(ask(s, "check", line)["unmet"].get<std::string>().rfind("check takes one line that is an expect check", 0), 0u)
        << line;
  }
  EXPECT_EQ(ask(s, "check", "expect visible door")["unmet"], "");
  EXPECT_EQ(s.app().clock().frameCount(), frames);
  EXPECT_FALSE(s.app().store().hasKey("Coins"));
  // This line passes as an expect check but does not parse, so the parser's message comes back
  // with `check` in place of a script file name.
  EXPECT_EQ(ask(s, "check", "expect nonsense")["unmet"].get<std::string>().rfind("check:1: bad line", 0), 0u);
  // Bytes that are no UTF-8 still get an answer, with the bad bytes replaced.
  EXPECT_EQ(ask(s, "check", "expect visible \xff\xfe")["unmet"], "expected \uFFFD\uFFFD visible, found no match");
  EXPECT_EQ(ask(s, "locate", "\xff")["unmet"], "expected \uFFFD on screen, found no match");
}

// Every answer tells the game's time, which the host's waits go by.
TEST(AutomationProbe, AnswersCarryTheGamesClock) {
  SandboxSession s({}, withProbe);
  const double before = ask(s, "clock", "")["time"];
  EXPECT_EQ(before, s.app().clock().gameTime());
  for (int i = 0; i < 30; ++i) s.app().runFrame();
  // Thirty frames of 1/60 s make 0.5 s; the tolerance absorbs rounding. An unmet check carries the
  // time too.
  EXPECT_NEAR(ask(s, "check", "expect visible nothing")["time"].get<double>() - before, 0.5, 1e-9);
}

TEST(AutomationProbe, OnlyWithTheFlagAndOnEveryLaunch) {
  {
    SandboxSession plain;
    EXPECT_FALSE(plain.app().host().hasReceiver(AutomationProbe::kHostObject, "locate"));
    EXPECT_FALSE(plain.app().host().receive(AutomationProbe::kHostObject, "check", "expect visible door"));
  }
  SandboxSession s({}, withProbe);
  // s.app() is asked for afresh after the restart; a reference kept from before it could point at
  // the old app.
  s.session().restart();
  s.app().runFrame();  // the relaunch's first scene loads in its first frame
  EXPECT_TRUE(s.app().host().hasReceiver(AutomationProbe::kHostObject, "locate"));
  EXPECT_TRUE(s.app().host().hasReceiver(AutomationProbe::kHostObject, "check"));
  EXPECT_EQ(ask(s, "check", "expect visible door")["unmet"], "");
}

}  // namespace
}  // namespace app
