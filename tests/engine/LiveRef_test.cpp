/*
 * Checks that a handle or a bound callback follows an object without owning it: it reaches the
 * object while it lives and gives nothing from destroy() on. Receiver notes in heard what got
 * through, and the harness's frame() carries out the removal that destroy() only asks for.
 */
#include "engine/LiveRef.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/SceneHarness.h"

namespace {

using engine::bound;
using engine::LiveRef;

class Receiver : public engine::SceneObject {
 public:
  Receiver() : engine::SceneObject("receiver") {}
  std::vector<std::string> heard;
  void plain() { heard.push_back("plain"); }
  void pair(const std::string& a, const std::string& b) { heard.push_back(a + "+" + b); }
};

class LiveRefTest : public ::testing::Test {
 protected:
  test_support::SceneHarness h;
  std::shared_ptr<Receiver> receiver = h.scenes.spawn<Receiver>();
};

TEST_F(LiveRefTest, aHandleGivesTheObjectUntilItIsDestroyedThoughTheManagerStillHoldsIt) {
  const LiveRef<Receiver> ref(*receiver);
  EXPECT_EQ(ref.lock(), receiver);
  receiver->destroy();
  // Waiting for its removal at the end of the frame: already gone for every callback.
  EXPECT_FALSE(ref.alive());
  h.frame();
  receiver.reset();
  EXPECT_EQ(ref.lock(), nullptr);
  EXPECT_FALSE(LiveRef<Receiver>().alive());
}

TEST_F(LiveRefTest, aBoundCallRunsOnTheLivingReceiverAndNothingAfterItHasGone) {
  std::function<void(const std::string&, const std::string&)> drop = bound(*receiver, &Receiver::pair);
  std::function<void()> tap = bound(*receiver, [](Receiver& r) { r.heard.push_back("lambda"); });
  drop("stone", "box");
  tap();
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"stone+box", "lambda"}));
  receiver->destroy();
  drop("stone", "box");
  tap();
  EXPECT_EQ(receiver->heard.size(), 2u);
  h.frame();
  // After the frame the test's own pointer is the last owner, so the reset frees the object. The
  // two calls at the end then have no receiver left and must return without touching it.
  const std::weak_ptr<Receiver> freed = receiver;
  receiver.reset();
  ASSERT_TRUE(freed.expired()) << "a bound call must not keep its receiver alive";
  drop("stone", "box");
  tap();
}

TEST_F(LiveRefTest, argumentsTheMethodDoesNotTakeAreDropped) {
  // The event passes an int& and plain() takes nothing, so the binding has to discard it.
  std::function<void(int&)> event = bound(*receiver, &Receiver::plain);
  int context = 7;
  event(context);
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"plain"}));
}

}  // namespace
