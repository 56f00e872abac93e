/*
 * Runs short text scripts against a live sandbox scene and checks both what the run returns (code,
 * failure text, printed output) and what it leaves behind. A test builds a SandboxSession, passes
 * steps to run, then reads the store, clock, log or object tree through the same session. Steps
 * execute in order, and an unmet one ends the run with code 1 and a message that opens with the
 * script's name and the step's line. The positions, texts and child numbers expected here belong
 * to the sandbox scene, so a change to its layout or names has to be carried over.
 */
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SandboxSession.h"
#include "app/ObjectFinder.h"
#include "app/SandboxScene.h"
#include "engine/Clock.h"
#include "engine/HostBridge.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "gui/Component.h"
#include "gui/DragDropManager.h"
#include "gui/Event.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"

namespace app {
namespace {

using app_test::SandboxSession;

// Runs the script and expects every step met.
void expectMet(SandboxSession& s, const std::string& text) {
  const auto r = s.run(text);
  // EXPECT lets the calling test go on after an unmet step, and the streamed failure tells which
  // script line it was.
  EXPECT_EQ(r.code, 0) << r.failure;
}

// A path that does not parse gives null and its error text is dropped, so the tests that
// dereference the result at once rely on the path existing in the sandbox scene.
gui::Ref<gui::Object> find(SandboxSession& s, const std::string& path) {
  std::string error;
  auto parsed = parseObjectPath(path, error);
  return parsed ? ObjectFinder::find(s.session().toolkit().root(), *parsed).object : nullptr;
}

// A path has to match just the tail of an object's chain of ancestors, so three spellings of
// different length reach the same label. The segments must follow each other directly:
// cardA/bg/label is absent because no label sits under a bg in cardA.
TEST(ScriptRunner, APathMatchesTheEndOfTheChainOfNames) {
  SandboxSession s;
  expectMet(s,
            "expect text cardA/label \"甲\"\n"
            "expect text Main/cardA/label \"甲\"\n"
            "expect text root/Main/cardA/label \"甲\"\n"
            "expect absent cardA/bg/label\n"
            "expect absent Other/cardA/label\n"
            "expect visible root\n");
}

TEST(ScriptRunner, TheTopmostShownMatchCounts) {
  SandboxSession s;
  // "label" matches the tiles' labels and the three cards'; cardC, drawn last, is hidden.
  expectMet(s,
            "expect text label \"乙\"\n"
            "expect visible label\n"
            "expect hidden cardC/label\n"
            "expect text cardC/label \"丙\"\n");
  // With every card hidden, the topmost of all is what a check sees.
  find(s, "cardA")->setVisible(false);
  // Hiding a card is enough to hide its label, since a check counts the visibility of the
  // ancestors too.
  find(s, "cardB")->setVisible(false);
  expectMet(s, "expect text label \"tile\"\n");
  // Now no label is shown at all, so the search falls back to hidden matches and takes the last
  // drawn, the one in cardC. That is why the same path reads as hidden and still yields a text.
  find(s, "tiles")->setVisible(false);
  expectMet(s, "expect hidden label\nexpect text label \"丙\"\n");
}

// A segment "#n" is a zero-based index: with three tiles, #2 is the last and #3 is absent. In
// root/#0/#5/#1 the steps go to Main, then cardA, then its label.
TEST(ScriptRunner, ChildNumbersCountTheChildrenOfThePreviousSegment) {
  SandboxSession s;
  expectMet(s,
            "expect count tiles 3\n"
            "expect visible tiles/#2/label\n"
            "expect absent tiles/#3\n"
            "expect visible root/#0/#5/#1\n"
            "expect text root/#0/#5/#1 \"甲\"\n");
  auto tile = find(s, "tiles/#1");
  ASSERT_TRUE(tile);
  // Comparing pointers shows that #1 is the very child at index 1, not merely one that looks the
  // same.
  EXPECT_EQ(tile, std::dynamic_pointer_cast<gui::Component>(find(s, "tiles"))->getChildAt(1));
}

// The tap step counts as met even when another object receives it: it finds the named object,
// takes its centre and lets the hit test decide. The first "tap bell" therefore clicks the door,
// and the same step rings the bell once btnOpen has hidden the door.
TEST(ScriptRunner, ATapGoesToWhatIsOnTopAtTheObjectsCentre) {
  SandboxSession s;
  // The closed door lies over the bell: the bell's button never sees the tap.
  expectMet(s,
            "tap bell\n"
            "expect log \"sandbox: click Main/door\"\n"
            "expect page Main ring quiet\n"
            "tap btnOpen\n"
            "expect hidden door\n"
            "tap bell\n"
            "expect page Main ring rung\n"
            "expect text caption \"叮咚!\"\n");
}

TEST(ScriptRunner, ATapNeedsAShownObjectOnScreen) {
  SandboxSession s;
  // Moves the centre to -440, half the card's width to the right of -500 and so left of the
  // screen's edge at 0. The y of 210 stays as it was.
  find(s, "cardA")->setX(-500);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tap cardA", "t.fis:1: expected cardA on screen, found it off screen at -440,210"},
      {"tap cardC", "t.fis:1: expected cardC on screen, found it hidden"},
      {"tap cardD", "t.fis:1: expected cardD on screen, found no match"},
      {"drag cardB cardD", "t.fis:1: expected cardD on screen, found no match"},
  };
  for (const auto& [line, message] : cases) {
    const auto r = s.run(line + "\n");
    EXPECT_EQ(r.code, 1) << line;
    EXPECT_EQ(r.failure, message);
  }
}

TEST(ScriptRunner, UnmetExpectationsSayWhatWasExpectedAndFound) {
  SandboxSession s;
  // The three members have different JSON types because a member check compares text: the number 2
  // is met by 2 and the boolean by true. Plain exists but is no JSON object, which must read
  // differently from a missing entry.
  s.app().store().setString("Dict", R"({"1": 2, "name": "x", "on": true})");
  s.app().store().setString("Plain", "not json");
  // An empty message marks a step that must be met. Pages can be given by index or by name, and an
  // unmet page step reports both, as in "0 (closed)". Bounds allow for rounding: 40.3 and 159.6
  // are met by 40 and 160, while a height of 117 against 116 is not.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"expect visible door", ""},
      {"expect visible cardC", "expected cardC visible, found it hidden"},
      {"expect visible nothing", "expected nothing visible, found no match"},
      {"expect hidden door", "expected door hidden, found it visible"},
      {"expect hidden nothing", "expected nothing hidden, found no match"},
      {"expect absent door", "expected door absent, found it visible"},
      {"expect absent cardC", "expected cardC absent, found it hidden"},
      {"expect text caption \"沙盒小岛\"", ""},
      {"expect text caption \"Hi\"", "expected text \"Hi\" in caption, found \"沙盒小岛\""},
      {"expect text nothing x", "expected text \"x\" in nothing, found no match"},
      {"expect page Main gate 0", ""},
      {"expect page Main gate closed", ""},
      {"expect page Main gate open", "expected page open of Main.gate, found 0 (closed)"},
      {"expect page Main gate 1", "expected page 1 of Main.gate, found 0 (closed)"},
      {"expect page Main lock 0", "expected page 0 of Main.lock, found no such controller (it has gate, ring)"},
      {"expect page caption gate 0", "expected page 0 of caption.gate, found a text, which has no controllers"},
      {"expect count tiles 3", ""},
      {"expect count tiles 4", "expected 4 children in tiles, found 3"},
      {"expect count caption 0", "expected 0 children in caption, found a text, which has no children"},
      {"expect bounds tiles 40 160 360 116", ""},
      {"expect bounds tiles 40.3 159.6 360 116", ""},
      {"expect bounds tiles 40 160 360 117", "expected tiles at 40,160 360x117, found 40,160 360x116"},
      {"expect bounds nothing 0 0 1 1", "expected nothing at 0,0 1x1, found no match"},
      {"expect store Dict x", "expected store Dict to be \"x\", found \"{\"1\": 2, \"name\": \"x\", \"on\": true}\""},
      {"expect store Missing 1", "expected store Missing to be \"1\", found no entry"},
      {"expect member Dict 1 2", ""},
      {"expect member Dict name x", ""},
      {"expect member Dict on true", ""},
      {"expect member Dict 1 3", "expected store Dict member \"1\" to be \"3\", found \"2\""},
      {"expect member Dict 2 3", "expected store Dict member \"2\" to be \"3\", found no such member"},
      {"expect member Plain 1 3", "expected store Plain member \"1\" to be \"3\", found an entry that is not a JSON object"},
      {"expect member Missing 1 3", "expected store Missing member \"1\" to be \"3\", found no entry"},
      {"expect scene Sandbox", ""},
      {"expect scene Main", "expected scene Main, found Sandbox"},
      {"expect log \"showing Sandbox.Main\"", ""},
      {"expect log \"never said\"", "expected a log line containing \"never said\", found none"},
      {"scene Nowhere", "expected a scene named Nowhere, found none"},
      {"level 1", "level: no level flow in this build"},
      {"host adController onVideoEnd", "expected a host receiver adController.onVideoEnd, found none"},
  };
  for (const auto& [line, message] : cases) {
    const auto r = s.run(line + "\n");
    EXPECT_EQ(r.failure, message.empty() ? "" : "t.fis:1: " + message) << line;
    EXPECT_EQ(r.code, message.empty() ? 0 : 1) << line;
  }
}

TEST(ScriptRunner, ARunStopsAtTheFirstUnmetStep) {
  SandboxSession s;
  const auto r = s.run("expect visible door\n\nexpect hidden door\nset store After 1\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.failure, "t.fis:3: expected door hidden, found it visible");
  // The missing key proves that the run stopped, and did not just report the failure and carry on.
  EXPECT_FALSE(s.app().store().hasKey("After"));
}

TEST(ScriptRunner, SetStoreKeepsIntegersAsIntegersUnlessQuoted) {
  SandboxSession s;
  // Unquoted 12 and -3 are stored as integers, while quotes or a non-numeric word give a string.
  expectMet(s, "set store N 12\nset store T \"12\"\nset store W twelve\nset store M -3\n");
  engine::SettingsStore& store = s.app().store();
  EXPECT_EQ(store.getInt("N"), 12);
  EXPECT_EQ(store.getInt("M"), -3);
  EXPECT_EQ(store.getString("W"), "twelve");
  EXPECT_EQ(store.getString("T"), "12");
  // The check compares the text form, so the integer 12 and the string "12" both meet it.
  expectMet(s, "expect store N 12\nexpect store T 12\n");
}

TEST(ScriptRunner, AHostCallReachesItsReceiver) {
  SandboxSession s;
  std::vector<std::string> got;
  // The receiver is registered with an owner, and this local keeps that owner alive until the
  // script has run.
  auto owner = std::make_shared<int>(0);
  s.app().host().registerReceiver("adController", "onVideoEnd", [&got](const std::string& arg) { got.push_back(arg); },
                                  owner);
  expectMet(s, "host adController onVideoEnd\nhost adController onVideoEnd \"a b\"\n");
  // A call without an argument arrives as an empty string, and a quoted one arrives whole, without
  // its quotes.
  EXPECT_EQ(got, (std::vector<std::string>{"", "a b"}));
}

TEST(ScriptRunner, ADragDeliversADrop) {
  SandboxSession s;
  std::vector<std::string> drops;
  // Game code's pattern: a draggable prop hands its drag to the drag agent.
  auto cardA = find(s, "cardA");
  auto cardB = find(s, "cardB");
  ASSERT_TRUE(cardA && cardB);
  cardA->setDraggable(true);
  cardA->on(gui::EventType::DragStart, [](gui::EventContext& ctx) {
    // Cancels the card's own dragging so that the drag manager carries the gesture. The sender
    // goes along as the drag's data, which is where the Drop handler gets the name from.
    ctx.preventDefault();
    gui::toolkit().dragDrop().startDrag(ctx.sender(), "", ctx.sender()->self());
  });
  cardB->on(gui::EventType::Drop, [&drops](gui::EventContext& ctx) {
    if (auto dropped = ctx.dataObject()) drops.push_back(dropped->name());
  });
  expectMet(s, "drag cardA cardB\n");
  EXPECT_EQ(drops, (std::vector<std::string>{"cardA"}));
  // The drag step includes the release, so no drag may be left open after it.
  EXPECT_FALSE(gui::toolkit().dragDrop().dragging());
}

TEST(ScriptRunner, PointerCommandsDeliverOneEventAFrame) {
  SandboxSession s;
  std::vector<std::string> seen;
  auto door = find(s, "door");
  for (auto type : {gui::EventType::TouchBegin, gui::EventType::TouchEnd, gui::EventType::Click})
    door->on(type, [&seen, type](gui::EventContext&) { seen.push_back(gui::eventTypeName(type)); });
  const auto frames = s.app().clock().frameCount();
  expectMet(s, "press 1000 320\nmove 1010 320\nrelease 1010 320\n");
  // Press, move and release take one frame each.
  EXPECT_EQ(s.app().clock().frameCount() - frames, 3);
  // Stops here on a wrong count, because front() on an empty vector is undefined. Moving 10 units
  // between press and release still leaves a click.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.front(), gui::eventTypeName(gui::EventType::TouchBegin));
}

TEST(ScriptRunner, WaitAdvancesGameAndWallTimeFrameByFrame) {
  SandboxSession s;
  const auto frames = s.app().clock().frameCount();
  const double wall = s.app().clock().realTime(), game = s.app().clock().gameTime();
  // The hint hides itself one second after the scene is shown.
  expectMet(s, "wait 0.5\nexpect visible hint\nwait 0.6\nexpect hidden hint\n");
  // 0.5 s and 0.6 s at 60 frames a second are 30 + 36 = 66 frames, so the expect steps take none.
  EXPECT_EQ(s.app().clock().frameCount() - frames, 66);
  // The time is a sum of many frame steps, so it is compared with a small tolerance instead of
  // exactly.
  EXPECT_NEAR(s.app().clock().realTime() - wall, 1.1, 1e-9);
  EXPECT_NEAR(s.app().clock().gameTime() - game, 1.1, 1e-9);
}

// Writes to the store when it ends: a save that a kill would never make.
class LateWriter : public engine::SceneObject {
 protected:
  // Writes through the current app, so the write happens while the old launch is being torn down.
  void onDestroy() override { engine::App::current()->store().setInt("LateWrite", 1); }
};

TEST(ScriptRunner, RestartKeepsTheStoreAndDropsWhatATeardownWrites) {
  SandboxSession s;
  s.app().scenes().spawn<LateWriter>();
  // A weak reference, since a strong one would itself keep the old door alive and hide whether the
  // restart released the tree.
  gui::WeakRef<gui::Object> oldDoor = find(s, "door");
  // The gate is opened before the restart, so finding it closed afterwards shows a rebuilt scene,
  // while Score shows that the store was carried over.
  const auto r = s.run(
      "tap btnOpen\n"
      "set store Score 12\n"
      "restart\n"
      "expect scene Sandbox\n"
      "expect store Score 12\n"
      "expect page Main gate closed\n"
      "expect visible door\n");
  EXPECT_EQ(r.code, 0) << r.failure;
  EXPECT_EQ(s.session().launches(), 2);
  EXPECT_TRUE(oldDoor.expired());
  EXPECT_FALSE(s.app().store().hasKey("LateWrite"));
}

TEST(ScriptRunner, DumpPrintsTheTreeWithChildNumbers) {
  SandboxSession s;
  const auto r = s.run("dump\n");
  ASSERT_EQ(r.code, 0) << r.failure;
  // rfind with position 0 matches at the very start or not at all, so this fixes the first two
  // lines of the dump. Later lines are searched from their line break, which pins their
  // indentation of two spaces per level.
  EXPECT_EQ(r.out.rfind("root (root) visible 0,0 1280x720\n  #0 Main (component) visible 0,0 1280x720 gate=closed ring=quiet\n", 0), 0u)
      << r.out;
  EXPECT_NE(r.out.find("\n    #6 cardB (component) visible 600,170 120x80\n"), std::string::npos) << r.out;
  // Positions are given in root coordinates: the label shows the same 600,170 as its card, not an
  // offset within it.
  EXPECT_NE(r.out.find("\n      #1 label (text) visible 600,170 120x80 text=\"乙\"\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n    #7 cardC (component) hidden 740,170 120x80\n"), std::string::npos) << r.out;
}

TEST(ScriptRunner, TheSameScriptGivesTheSameRun) {
  const std::string script = "tap btnOpen\ndrag volume/grip volume/end\nwait 0.3\ntap bell\ndump\n";
  std::string first;
  for (int run = 0; run < 2; ++run) {
    // A fresh session for each pass, so that nothing from the first run can reach the second.
    SandboxSession s;
    const auto r = s.run(script);
    ASSERT_EQ(r.code, 0) << r.failure;
    std::string log;
    for (const auto& line : s.app().log().lines()) log += line + "\n";
    // The log is compared along with the dump, because the dump shows just the final tree and not
    // the order of events that led to it.
    if (run == 0) first = r.out + log;
    else EXPECT_EQ(r.out + log, first);
  }
}

TEST(ScriptRunner, ARelativeScreenshotPathStartsAtTheScreenshotFolder) {
  SandboxSession s;
  const std::string dir = s.dir().file("shots");
  setenv(ScriptRunner::kScreenshotDirVar, dir.c_str(), 1);
  const auto r = s.run("screenshot sub/a.png\n");
  // The variable belongs to the whole process, so it is cleared before the assertion below can
  // leave the test early.
  unsetenv(ScriptRunner::kScreenshotDirVar);
  ASSERT_EQ(r.code, 0) << r.failure;
  // The test never creates "sub", so the step has to. The size limit rules out an empty image
  // file.
  EXPECT_GT(std::filesystem::file_size(dir + "/sub/a.png"), 1000u);
}

TEST(ScriptRunner, StepsThatNeedFramesAreUnmetOnceTheGameQuit) {
  SandboxSession s;
  s.app().quit();
  const auto r = s.run("set store A 1\nexpect store A 1\nwait 1\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.failure, "t.fis:3: expected the game running, found it quit");
}

}  // namespace
}  // namespace app
