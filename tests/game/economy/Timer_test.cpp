// The delayed task: once, after its delay of game time, and never when its object goes first.
#include "game/economy/Timer.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "support/SceneHarness.h"

namespace game {
namespace {

struct LevelObject : engine::SceneObject {
  LevelObject() : engine::SceneObject("level") {}
};

struct TimerTest : ::testing::Test {
  test_support::SceneHarness h;
  // Held weakly so that the fixture does not keep the object alive after its scene is left;
  // levelObject() may be called only while it exists.
  std::weak_ptr<LevelObject> level;
  int runs = 0;

  TimerTest() {
    h.scenes.registerScene("Level_bridge", [this](engine::SceneManager& s) { level = s.spawn<LevelObject>(); });
    h.scenes.registerScene("Main", [](engine::SceneManager&) {});
    h.scenes.load("Level_bridge");
    // Lets a frame pass after the load, so the tests begin with the level object in place.
    h.frame();
  }
  LevelObject& levelObject() { return *level.lock(); }
  Timer::Task counter() {
    return [this] { ++runs; };
  }
};

// The delay ends between frame 50 and frame 65. The 120 further frames would show a task that
// repeats.
TEST_F(TimerTest, theTaskRunsOnceAfterItsDelay) {
  Timer::Schedule(levelObject(), 1.0f, counter());
  h.frames(50);
  EXPECT_EQ(runs, 0);
  h.frames(15);
  EXPECT_EQ(runs, 1);
  h.frames(120);
  EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, theDelayIsGameTime) {
  // At half speed the same delay takes twice the frames, so it ends between frame 100 and frame
  // 125.
  h.clock.setTimeScale(0.5);
  Timer::Schedule(levelObject(), 1.0f, counter());
  h.frames(100);
  EXPECT_EQ(runs, 0);
  h.frames(25);
  EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, aTaskOfALevelLeftBeforeItsDelayNeverRuns) {
  Timer::Schedule(levelObject(), 1.0f, counter());
  h.frames(30);
  h.scenes.load("Main");
  h.frames(120);
  EXPECT_EQ(runs, 0);
  // A waiting task must not own its object, or the level would live on after its scene.
  EXPECT_TRUE(level.expired());
}

TEST_F(TimerTest, anObjectAlreadyDestroyedTakesNoTask) {
  levelObject().destroy();
  Timer::Schedule(levelObject(), 0.0f, counter());
  h.frames(10);
  EXPECT_EQ(runs, 0);
}

TEST_F(TimerTest, tasksOfOneObjectRunEachInTurn) {
  std::vector<int> order;
  Timer::Schedule(levelObject(), 0.5f, [&] { order.push_back(2); });
  Timer::Schedule(levelObject(), 0.25f, [&] { order.push_back(1); });
  Timer::Schedule(levelObject(), 0.0f, [&] { order.push_back(0); });
  // A negative delay counts as none. Both tasks without a delay push 0, so the order between these
  // two is left open.
  Timer::Schedule(levelObject(), -1.0f, [&] { order.push_back(0); });
  h.frames(60);
  EXPECT_EQ(order, (std::vector<int>{0, 0, 1, 2}));
}

TEST_F(TimerTest, aTaskMayScheduleAnotherAndLeaveTheLevel) {
  // The second-level tasks are added while a task of the same object is running. They fall due at
  // about 0.2 s and 0.6 s, and the later one leaves the level that owns it.
  Timer::Schedule(levelObject(), 0.1f, [this] {
    Timer::Schedule(levelObject(), 0.1f, counter());
    Timer::Schedule(levelObject(), 0.5f, [this] {
      ++runs;
      h.scenes.load("Main");
    });
  });
  h.frames(60);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(h.scenes.activeName(), "Main");
}

TEST_F(TimerTest, anEmptyTaskIsHarmless) {
  Timer::Schedule(levelObject(), 0.0f, Timer::Task{});
  h.frames(5);
  // The empty task has to be gone as well, not left waiting on the object.
  EXPECT_EQ(levelObject().routineCount(), 0u);
}

}  // namespace
}  // namespace game
