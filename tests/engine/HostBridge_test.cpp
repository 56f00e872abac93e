/*
 * Exercises a bridge that carries calls both ways between the engine and its host. Outgoing calls
 * are recorded and passed to an activity if one is installed, or logged if none is. Incoming calls
 * are looked up by an object and method pair, and the receiver runs while its registered owner is
 * alive. The fixture shares one log, one bridge and one owner within a test, and the log is how
 * refused incoming calls are observed.
 */
#include "engine/HostBridge.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

using engine::HostActivity;
using engine::HostBridge;
using engine::HostCall;
using engine::Log;

namespace {

// Keeps the delivered calls so a test can compare them with what the bridge recorded.
struct RecordingActivity : HostActivity {
  std::vector<HostCall> seen;
  void invoke(const std::string& method, const std::vector<std::string>& args) override {
    seen.push_back({method, args});
  }
};

class HostBridgeTest : public testing::Test {
 protected:
  // Keeps info and warning lines off the console; they still reach the in-memory lines that the
  // tests search.
  HostBridgeTest() { log.setStderrLevel(Log::Level::Error); }
  // Declared before the bridge, which is constructed from it, so the log also outlives the bridge.
  Log log;
  HostBridge bridge{log};
  // The sole strong reference in the fixture; resetting it ends the life of registrations made
  // with it.
  std::shared_ptr<int> owner = std::make_shared<int>(0);
};

}  // namespace

TEST_F(HostBridgeTest, a_call_with_no_activity_is_recorded_and_logged) {
  bridge.call("request_android_banner");
  bridge.call("share", {"level 3", "won"});
  ASSERT_EQ(bridge.calls().size(), 2u);
  EXPECT_EQ(bridge.calls()[1], (HostCall{"share", {"level 3", "won"}}));
  EXPECT_TRUE(log.contains("[INFO] host call: request_android_banner()"));
  EXPECT_TRUE(log.contains("[INFO] host call: share(level 3, won)"));
}

TEST_F(HostBridgeTest, a_call_reaches_the_installed_activity) {
  auto activity = std::make_shared<RecordingActivity>();
  bridge.setActivity(activity);
  bridge.call("request_android_video", {"x"});
  ASSERT_EQ(activity->seen.size(), 1u);
  EXPECT_EQ(activity->seen[0], (HostCall{"request_android_video", {"x"}}));
  // Removing the activity stops delivery but not recording: the activity has still seen one call
  // while the bridge lists two.
  bridge.setActivity(nullptr);
  bridge.call("exitTavlo");
  EXPECT_EQ(activity->seen.size(), 1u);
  EXPECT_EQ(bridge.calls().size(), 2u);
}

TEST_F(HostBridgeTest, a_host_call_reaches_the_receiver_registered_for_exactly_that_pair) {
  std::vector<std::string> got;
  bridge.registerReceiver("adController", "callback_video", [&got](const std::string& a) { got.push_back(a); },
                          owner);
  EXPECT_TRUE(bridge.receive("adController", "callback_video", "done"));
  EXPECT_EQ(got, std::vector<std::string>{"done"});

  struct Case { const char* object; const char* method; };
  // Near misses: wrong case in either half, an empty pair, and the right names swapped. The lookup
  // must not fold case or ignore the order.
  for (const Case& c : {Case{"adController", "callback_Video"}, Case{"AdController", "callback_video"},
                        Case{"", ""}, Case{"callback_video", "adController"}}) {
    SCOPED_TRACE(std::string(c.object) + "." + c.method);
    EXPECT_FALSE(bridge.receive(c.object, c.method, "x"));
    EXPECT_TRUE(log.contains(std::string("[WARNING] host call to unregistered ") + c.object + "." + c.method));
  }
  // Still the one delivery from before the loop, so no near miss reached the receiver.
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(HostBridgeTest, a_registration_dies_with_its_owner) {
  int runs = 0;
  bridge.registerReceiver("a", "m", [&runs](const std::string&) { ++runs; }, owner);
  EXPECT_TRUE(bridge.hasReceiver("a", "m"));
  owner.reset();
  EXPECT_FALSE(bridge.hasReceiver("a", "m"));
  EXPECT_FALSE(bridge.receive("a", "m"));
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(log.contains("host call to unregistered a.m"));
}

TEST_F(HostBridgeTest, a_receiver_without_a_live_owner_is_refused) {
  int runs = 0;
  std::weak_ptr<int> dead;
  { auto gone = std::make_shared<int>(1); dead = gone; }
  bridge.registerReceiver("a", "m", [&runs](const std::string&) { ++runs; }, dead);
  // Three unusable registrations: an owner already destroyed, a weak pointer that never had an
  // owner, and a live owner with an empty function. None may become callable.
  bridge.registerReceiver("a", "n", [&runs](const std::string&) { ++runs; }, std::weak_ptr<const void>{});
  bridge.registerReceiver("a", "o", nullptr, owner);
  EXPECT_FALSE(bridge.receive("a", "m"));
  EXPECT_FALSE(bridge.receive("a", "n"));
  EXPECT_FALSE(bridge.receive("a", "o"));
  EXPECT_EQ(runs, 0);
}

TEST_F(HostBridgeTest, registering_a_pair_again_replaces_the_receiver) {
  std::string which;
  bridge.registerReceiver("a", "m", [&which](const std::string&) { which = "first"; }, owner);
  bridge.registerReceiver("a", "m", [&which](const std::string&) { which = "second"; }, owner);
  bridge.receive("a", "m");
  EXPECT_EQ(which, "second");
  bridge.unregisterReceiver("a", "m");
  EXPECT_FALSE(bridge.receive("a", "m"));
}

TEST_F(HostBridgeTest, a_receiver_may_unregister_itself_and_register_others_while_it_runs) {
  int runs = 0;
  bool otherRan = false;
  auto other = [&otherRan](const std::string&) { otherRan = true; };
  bridge.registerReceiver("a", "once", [&, this](const std::string&) {
    ++runs;
    // Removes the entry whose function is executing. The captures are used again on the next
    // lines, so the bridge has to keep the running function alive until it returns.
    bridge.unregisterReceiver("a", "once");
    bridge.registerReceiver("a", "next", other, owner);
    // Reaching into the bridge again from inside a receiver must work too.
    bridge.receive("a", "next");
  }, owner);
  EXPECT_TRUE(bridge.receive("a", "once"));
  // The first run removed the pair, so the second call finds nothing and the run count stays at
  // one.
  EXPECT_FALSE(bridge.receive("a", "once"));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(otherRan);
}

TEST_F(HostBridgeTest, an_owner_released_inside_its_receiver_lives_until_the_receiver_returns) {
  auto panel = std::make_shared<std::string>("panel");
  std::weak_ptr<std::string> watch = panel;
  std::string seen;
  // The receiver captures a weak reference and the only strong one is dropped mid-call.
  bridge.registerReceiver("ui", "close", [&panel, &seen, watch](const std::string&) {
    // Drops the test's last strong reference. The lock on the next line can succeed only because
    // receive() holds the owner during the call.
    panel.reset();
    if (auto p = watch.lock()) seen = *p;
  }, panel);
  EXPECT_TRUE(bridge.receive("ui", "close"));
  EXPECT_EQ(seen, "panel");
  // Once receive() has returned, its hold is gone too, so the owner is destroyed and the
  // registration with it.
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(bridge.receive("ui", "close"));
}
