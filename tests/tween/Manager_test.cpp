/*
 * Checks how a manager becomes the current one, steps sequences and lets them go. Sequences are
 * never handed over: create() ties each to the manager living at that moment, so a test builds its
 * manager first, appends steps, then calls update() with game and wall seconds. Callbacks write to
 * a local flag, counter or list, which is compared after the update along with activeCount().
 */
#include "tween/Manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tween/Sequence.h"

namespace {

TEST(Manager, IsCurrentWhileItLives) {
  EXPECT_EQ(tween::Manager::current(), nullptr);
  {
    tween::Manager manager;
    EXPECT_EQ(tween::Manager::current(), &manager);
  }
  EXPECT_EQ(tween::Manager::current(), nullptr);
  tween::Manager again;  // a game torn down can boot again in the same process
  EXPECT_EQ(tween::Manager::current(), &again);
}

TEST(Manager, RefusesASecondManagerWhileOneLives) {
  tween::Manager manager;
  // The failed constructor must leave the current pointer alone: neither cleared nor moved to the
  // object that never came to be.
  EXPECT_THROW(tween::Manager second, std::logic_error);
  EXPECT_EQ(tween::Manager::current(), &manager);
}

TEST(Manager, DestroyingItDropsEverySequenceWithoutCallingIt) {
  bool called = false;
  auto capture = std::make_shared<int>(1);
  std::weak_ptr<int> watch = capture;
  // `kept` holds its sequence past the manager's end, while `dropped` only watches one that the
  // manager alone keeps alive after the inner block.
  tween::SequenceRef kept;
  tween::WeakSequenceRef dropped;
  {
    tween::Manager manager;
    kept = tween::Sequence::create();
    kept->appendInterval(1).appendCallback([&called, capture] { called = true; });
    kept->onComplete([&called] { called = true; });
    auto other = tween::Sequence::create();
    other->appendInterval(1).appendCallback([&called] { called = true; });
    dropped = other;
    // From here the callback's copy is the sole owner of the int, so `watch` expiring shows the
    // callback was destroyed even though `kept` still holds the sequence.
    capture.reset();
    manager.update(0.5, 0.5);
    ASSERT_FALSE(called);
  }
  EXPECT_FALSE(called);
  EXPECT_TRUE(watch.expired()) << "the captures die with the manager";
  EXPECT_TRUE(dropped.expired());
  EXPECT_FALSE(kept->isActive());
  // The survivor is inert: nothing it does reaches a manager that is gone.
  kept->play();
  kept->appendCallback([&called] { called = true; });
  kept->kill();
  tween::Manager next;
  // Five seconds would pass the survivor's 1 s interval if the new manager had taken it over.
  next.update(5, 5);
  EXPECT_FALSE(called);
  EXPECT_EQ(next.activeCount(), 0u);
}

TEST(Manager, SequencesDueInOneUpdateRunInTheOrderTheyWereCreated) {
  tween::Manager manager;
  std::vector<std::string> order;
  // Two scene changes requested back to back: both loads happen, in the order of their timers.
  for (const char* name : {"first", "second", "third"}) {
    tween::Sequence::create()->appendInterval(0.5).appendCallback([&order, name] { order.push_back(name); });
  }
  // One step crosses all three 0.5 s timers, so creation order alone decides the result.
  manager.update(1, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(Manager, ASequenceCreatedInACallbackStartsAtTheNextUpdate) {
  tween::Manager manager;
  std::vector<std::string> order;
  tween::Sequence::create()->appendCallback([&order] {
    order.push_back("outer");
    tween::Sequence::create()->appendCallback([&order] { order.push_back("inner"); });
  });
  // Ten seconds are plenty for the inner callback, yet a sequence born during an update waits for
  // the next one, where even a zero step fires it.
  manager.update(10, 10);
  EXPECT_EQ(order, std::vector<std::string>{"outer"});
  EXPECT_EQ(manager.activeCount(), 1u);
  manager.update(0, 0);
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
  EXPECT_EQ(manager.activeCount(), 0u);
}

TEST(Manager, KillAllFromACallbackStopsEverySequenceAndSparesNewOnes) {
  tween::Manager manager;
  std::vector<std::string> order;
  tween::Sequence::create()->appendCallback([&order, &manager] {
    order.push_back("killer");
    // Kills the calling sequence too, so its second callback is lost along with the victim. The
    // sequence created on the next line comes after the kill and is the one still counted.
    manager.killAll();
    tween::Sequence::create()->appendCallback([&order] { order.push_back("made after"); });
  }).appendCallback([&order] { order.push_back("killer's own rest"); });
  tween::Sequence::create()->appendCallback([&order] { order.push_back("victim"); });
  manager.update(1, 1);
  EXPECT_EQ(order, std::vector<std::string>{"killer"});
  EXPECT_EQ(manager.activeCount(), 1u);
  manager.update(1, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"killer", "made after"}));
}

TEST(Manager, KillAllBetweenFramesFinishesEverything) {
  tween::Manager manager;
  bool called = false;
  for (int i = 0; i < 3; ++i) tween::Sequence::create()->appendCallback([&called] { called = true; });
  EXPECT_EQ(manager.activeCount(), 3u);
  manager.killAll();
  EXPECT_EQ(manager.activeCount(), 0u);
  manager.update(1, 1);
  EXPECT_FALSE(called);
}

TEST(Manager, ActiveCountCountsPausedSequencesUntilTheyFinish) {
  tween::Manager manager;
  auto paused = tween::Sequence::create();
  paused->appendInterval(1);
  paused->pause();
  tween::Sequence::create()->appendInterval(1);
  // Two seconds finish the playing 1 s sequence; the paused one gains no time and stays in the
  // count.
  manager.update(2, 2);
  EXPECT_EQ(manager.activeCount(), 1u);
  paused->play();
  manager.update(2, 2);
  EXPECT_EQ(manager.activeCount(), 0u);
}

TEST(Manager, AnUpdateFromInsideACallbackDoesNothing) {
  tween::Manager manager;
  int fired = 0;
  auto seq = tween::Sequence::create();
  seq->appendCallback([&manager, &fired] {
    ++fired;
    // If this nested step ran, it would carry the sequence past its 1 s interval and raise `fired`
    // to 2. An elapsed time of 0.5 shows that just the outer step counted.
    manager.update(1, 1);
  }).appendInterval(1).appendCallback([&fired] { ++fired; });
  manager.update(0.5, 0.5);
  EXPECT_EQ(fired, 1);
  EXPECT_DOUBLE_EQ(seq->elapsed(), 0.5);
}

TEST(Manager, AThrowingCallbackLeavesTheManagerUsable) {
  tween::Manager manager;
  tween::Sequence::create()->appendCallback([] { throw std::runtime_error("boom"); });
  // The exception reaches the caller of update(). Were the manager left thinking an update was
  // still running, the next one would do nothing, as a nested one does, and `called` would stay
  // false.
  EXPECT_THROW(manager.update(1, 1), std::runtime_error);
  bool called = false;
  tween::Sequence::create()->appendCallback([&called] { called = true; });
  manager.update(1, 1);
  EXPECT_TRUE(called);
}

}  // namespace
