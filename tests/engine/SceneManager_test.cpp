/*
 * Pins down the order in which the scene manager calls its objects, and when loads, spawns and
 * destroys take effect. Probe writes a line to a shared journal for each lifecycle call and then
 * runs a hook, which lets a test act in the middle of that call. A test sets up scenes, runs
 * frames and compares the journal with the exact sequence expected. Within a frame the order is
 * pending load, awakes, starts, updates, and last the onDestroy calls of objects destroyed on the
 * way.
 */
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SceneHarness.h"

namespace {

using engine::SceneManager;
using engine::SceneObject;
using Journal = std::vector<std::string>;

// Writes "name:event" for each call into a journal the test owns.
class Probe : public SceneObject {
 public:
  Probe(std::string name, Journal* journal) : SceneObject(std::move(name)), journal_(journal) {}

  // Set these on the object that spawn returns. Outside a frame or inside an update, awake has
  // already run by then, so an onAwake hook takes effect just for objects spawned in a scene's
  // builder, whose awakes wait until the builder is done.
  std::function<void(Probe&)> onAwake, onStart, onUpdate, onDestroyed;
  int updates = 0;

 protected:
  void awake() override { note("awake", onAwake); }
  void start() override { note("start", onStart); }
  void update() override {
    ++updates;
    note("update", onUpdate);
  }
  void onDestroy() override { note("destroy", onDestroyed); }

 private:
  void note(const char* what, const std::function<void(Probe&)>& hook) {
    // Logged before the hook runs, so whatever the hook causes, such as a child's awake, appears
    // after this entry.
    journal_->push_back(name() + ":" + what);
    if (hook) hook(*this);
  }
  Journal* journal_;
};

// Adds no behaviour; a type of its own lets find<Other>() single out one object among Probes.
class Other : public Probe {
 public:
  using Probe::Probe;
};

class SceneManagerTest : public ::testing::Test {
 protected:
  Journal journal;  // declared first: objects still write to it while the harness shuts down
  test_support::SceneHarness h;
  // Binds to a member of h, so it must be declared after it.
  SceneManager& scenes = h.scenes;

  std::shared_ptr<Probe> probe(const std::string& name) { return scenes.spawn<Probe>(name, &journal); }
  // Journal entries since the last call.
  Journal take() { return std::exchange(journal, {}); }
};

TEST_F(SceneManagerTest, EveryObjectOfASceneExistsBeforeAnyAwakesAndTheyAwakeInSpawnOrder) {
  std::string seenByFirst;
  scenes.registerScene("Main", [&](SceneManager& s) {
    auto a = s.spawn<Probe>("a", &journal);
    a->onAwake = [&](Probe&) { seenByFirst = scenes.find<Other>() ? "other" : "none"; };
    journal.push_back("spawned a");
    s.spawn<Other>("b", &journal);
    journal.push_back("spawned b");
  });
  scenes.load("Main");
  EXPECT_EQ(scenes.activeName(), "");  // nothing happens before the frame's scene step
  h.frame();
  EXPECT_EQ(scenes.activeName(), "Main");
  EXPECT_EQ(seenByFirst, "other");
  // All awakes come before the first start, and all starts before the first update, so in start an
  // object can count on its neighbours having awoken.
  EXPECT_EQ(take(), (Journal{"spawned a", "spawned b", "a:awake", "b:awake", "a:start", "b:start",
                             "a:update", "b:update"}));
  h.frame();
  EXPECT_EQ(take(), (Journal{"a:update", "b:update"}));
}

TEST_F(SceneManagerTest, AnObjectSpawnedDuringAFrameAwakesAtOnceAndStartsOnTheNextFrame) {
  auto parent = probe("p");
  parent->onUpdate = [&](Probe& p) {
    // Limited to the first update, or each frame would add another child.
    if (p.updates == 1) probe("child");
  };
  h.frame();
  EXPECT_EQ(take(), (Journal{"p:awake", "p:start", "p:update", "child:awake"}));
  h.frame();
  // Starts run ahead of updates, so the child starts before its older parent updates.
  EXPECT_EQ(take(), (Journal{"child:start", "p:update", "child:update"}));
}

TEST_F(SceneManagerTest, ADestroyedObjectGetsNoMoreCallsAndLeavesAtTheEndOfTheFrame) {
  auto a = probe("a");
  auto b = probe("b");
  std::weak_ptr<SceneObject> weakB = b->weak();
  a->onUpdate = [&](Probe&) {
    // On the second frame b is gone and lock() gives null.
    if (auto alive = weakB.lock()) alive->destroy();
  };
  // Drops the test's own reference, so that expired() below shows whether the manager has let go
  // of b.
  b.reset();
  take();
  h.frame();
  // b was destroyed before its turn this frame: no update, onDestroy at the frame's end.
  EXPECT_EQ(take(), (Journal{"a:start", "b:start", "a:update", "b:destroy"}));
  EXPECT_TRUE(weakB.expired());
  h.frame();
  EXPECT_EQ(take(), (Journal{"a:update"}));
}

TEST_F(SceneManagerTest, ASecondSingletonDestroysItselfInAwakeAndNeverStarts) {
  scenes.registerScene("Boot", [&](SceneManager& s) {
    for (const char* name : {"first", "second"}) {
      auto p = s.spawn<Probe>(name, &journal);
      p->onAwake = [&](Probe& self) {
        // The first Probe finds itself and stays; the second finds the first and destroys itself.
        // Its onDestroy waits for the frame's end, which puts it after first:update.
        auto* registered = scenes.find<Probe>();
        if (registered != &self) self.destroy();
      };
    }
  });
  scenes.load("Boot");
  h.frame();
  EXPECT_EQ(take(), (Journal{"first:awake", "second:awake", "first:start", "first:update", "second:destroy"}));
  ASSERT_EQ(scenes.objects().size(), 1u);
  EXPECT_EQ(scenes.objects()[0]->name(), "first");
}

TEST_F(SceneManagerTest, LoadingReplacesTheSceneButSurvivorsStayAndKeepUpdating) {
  scenes.registerScene("A", [&](SceneManager& s) {
    s.spawn<Probe>("keeper", &journal)->dontDestroyOnLoad();
    s.spawn<Probe>("a1", &journal);
  });
  scenes.registerScene("B", [&](SceneManager& s) { s.spawn<Other>("b1", &journal); });
  scenes.load("A");
  h.frame();
  auto* a1 = scenes.findByName("a1");
  ASSERT_NE(a1, nullptr);
  // Holds no ownership, so it can show that the old scene's object was really freed.
  std::weak_ptr<SceneObject> weakA1 = a1->weak();
  take();

  scenes.load("B");
  h.frame();
  // The old scene's object ends before the new one awakes. keeper gets no second awake or start.
  EXPECT_EQ(take(), (Journal{"a1:destroy", "b1:awake", "b1:start", "keeper:update", "b1:update"}));
  EXPECT_TRUE(weakA1.expired());
  EXPECT_EQ(scenes.activeName(), "B");
  EXPECT_NE(scenes.find<Other>(), nullptr);
  EXPECT_EQ(scenes.findByName("keeper"), scenes.find<Probe>());  // survivors are found too
  // keeper went first in the list, so it updates before the new scene's objects.
  EXPECT_EQ(scenes.objects().size(), 2u);
}

TEST_F(SceneManagerTest, LoadingTheSameSceneAgainBuildsFreshObjects) {
  int builds = 0;
  scenes.registerScene("Level", [&](SceneManager& s) {
    ++builds;
    s.spawn<Probe>("obj", &journal);
  });
  scenes.load("Level");
  h.frame();
  // Taken before the reload, since the new object has the same name and findByName could not tell
  // the two apart.
  std::weak_ptr<SceneObject> first = scenes.findByName("obj")->weak();
  scenes.load("Level");
  h.frame();
  EXPECT_EQ(builds, 2);
  EXPECT_TRUE(first.expired());
  ASSERT_NE(scenes.findByName("obj"), nullptr);
  EXPECT_EQ(scenes.objects().size(), 1u);
}

TEST_F(SceneManagerTest, AnUnknownSceneLogsAnErrorAndChangesNothing) {
  scenes.registerScene("A", [&](SceneManager& s) { s.spawn<Probe>("a", &journal); });
  scenes.load("A");
  // The refused request leaves the earlier one in place, so A still loads on the next frame.
  EXPECT_FALSE(scenes.load("Nowhere"));
  EXPECT_TRUE(h.log.contains("Nowhere"));
  EXPECT_EQ(scenes.pendingLoad(), "A");
  h.frame();
  EXPECT_EQ(scenes.activeName(), "A");
  EXPECT_FALSE(scenes.hasScene("Nowhere"));
}

TEST_F(SceneManagerTest, ALoadAskedForDuringUpdateHappensOnTheNextFrame) {
  scenes.registerScene("A", [&](SceneManager& s) {
    auto p = s.spawn<Probe>("a", &journal);
    // Asked for in the first frame's update. The second frame swaps scenes before its updates, so
    // a gets its destroy call and no second update.
    p->onUpdate = [&](Probe&) { scenes.load("B"); };
  });
  scenes.registerScene("B", [&](SceneManager& s) { s.spawn<Probe>("b", &journal); });
  scenes.load("A");
  h.frame();
  EXPECT_EQ(scenes.activeName(), "A");
  take();
  h.frame();
  EXPECT_EQ(scenes.activeName(), "B");
  EXPECT_EQ(take(), (Journal{"a:destroy", "b:awake", "b:start", "b:update"}));
}

TEST_F(SceneManagerTest, UpdatesMaySpawnAndDestroyFreelyWhileTheListIsWalked) {
  // Each update destroys the oldest other object and spawns two more: the list grows and
  // shrinks under the walk (the sanitizer build catches any dangling element).
  std::function<void(Probe&)> churn = [&](Probe& self) {
    for (const auto& o : scenes.objects()) {
      if (o.get() != &self) {
        o->destroy();
        break;
      }
    }
    for (int i = 0; i < 2; ++i) probe("n")->onUpdate = churn;
  };
  // churn refers to itself, so it must outlive the frames below. The first frame leaves three
  // objects. In the second, seed destroys the first n, the other n destroys seed, and the two that
  // updated spawn four, so five remain.
  probe("seed")->onUpdate = churn;
  for (int i = 0; i < 6; ++i) h.frame();
  // Destroyed objects leave the list by the end of their frame, so none may be seen between
  // frames.
  for (const auto& o : scenes.objects()) EXPECT_FALSE(o->isDestroyed());
  EXPECT_GT(scenes.objects().size(), 10u);
}

TEST_F(SceneManagerTest, AnOnDestroyThatDestroysAnotherObjectIsHandledInTheSameFrame) {
  auto a = probe("a");
  auto b = probe("b");
  // Runs while the manager is already ending a, so b has to be picked up by that same pass. b has
  // had its update by then.
  a->onDestroyed = [&](Probe&) { b->destroy(); };
  h.frame();
  take();
  a->destroy();
  h.frame();
  EXPECT_EQ(take(), (Journal{"b:update", "a:destroy", "b:destroy"}));
  EXPECT_TRUE(scenes.objects().empty());
}

TEST_F(SceneManagerTest, ShutdownEndsEveryObjectSurvivorsIncludedAndRefusesNewOnes) {
  probe("keeper")->dontDestroyOnLoad();
  auto plain = probe("plain");
  // Tries to spawn from inside shutdown. The journal below has no late:awake, so the request comes
  // to nothing.
  plain->onDestroyed = [&](Probe&) { probe("late"); };
  h.frame();
  take();
  scenes.shutdown();
  EXPECT_EQ(take(), (Journal{"keeper:destroy", "plain:destroy"}));
  EXPECT_TRUE(scenes.objects().empty());
  // The test's pointer keeps plain alive past shutdown, with its link to the manager cut.
  EXPECT_EQ(plain->manager(), nullptr);
}

}  // namespace
