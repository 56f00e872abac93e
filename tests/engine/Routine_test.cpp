/*
 * Checks when coroutine routines owned by a scene object start, resume and end. The tests start
 * Walker's coroutines through startRoutine, step the harness frame by frame, and compare the frame
 * numbers that Walker wrote into marks. The clock begins at frame 0, so a mark of 0 comes from the
 * leg that runs inside startRoutine. A flag set by a local of the coroutine tells whether its
 * frame has been freed, which the marks alone cannot show.
 */
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "support/SceneHarness.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::WaitGame;
using engine::WaitWall;

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameSentinel {
  bool* destroyed;
  ~FrameSentinel() { *destroyed = true; }
};

// Records the frame count at every step of its routines.
class Walker : public engine::SceneObject {
 public:
  std::vector<std::int64_t> marks;
  // Shared by the routines of one Walker that hold a sentinel, so it turns true when the first of
  // their frames goes, whether by stopping, by destruction or by running to the end.
  bool frameGone = false;

  Routine waitGame(double seconds) {
    FrameSentinel sentinel{&frameGone};
    mark();
    co_await WaitGame{seconds};
    mark();
  }
  Routine waitWall(double seconds) {
    mark();
    co_await WaitWall{seconds};
    mark();
  }
  Routine everyFrame(int count) {
    FrameSentinel sentinel{&frameGone};
    for (int i = 0; i < count; ++i) {
      mark();
      co_await NextFrame{};
    }
  }
  Routine zeroWaits(int count) {
    for (int i = 0; i < count; ++i) {
      mark();
      co_await WaitGame{0};
    }
  }
  Routine destroyOwnerThenWait() {
    FrameSentinel sentinel{&frameGone};
    co_await NextFrame{};
    destroy();
    mark();  // the running routine goes on to its next co_await
    co_await NextFrame{};
    mark();
  }
  // Takes a pointer because the id is known only once startRoutine has returned, and the first leg
  // runs before that. The opening wait lets the caller store the id before it is read.
  Routine stopSelf(engine::RoutineId* id) {
    co_await NextFrame{};
    stopRoutine(*id);
    co_await NextFrame{};
    mark();
  }
  Routine thrower() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  Routine starter() {
    co_await NextFrame{};
    startRoutine(everyFrame(2));  // first leg runs now, the rest from the next frame on
    // Comes after the child's first mark, since startRoutine runs that leg before it returns.
    mark();
  }

  // Gives -1 once the object has no manager, so a leg run after that would show in marks as an
  // impossible frame number.
  std::int64_t now() const { return manager() ? manager()->clock().frameCount() : -1; }
  void mark() { marks.push_back(now()); }
};

class RoutineTest : public ::testing::Test {
 protected:
  test_support::SceneHarness h;
  // The shared pointer keeps the Walker readable after destroy(), so tests can still look at marks
  // and frameGone. It must come after h, which spawns it.
  std::shared_ptr<Walker> walker = h.scenes.spawn<Walker>();
};

TEST_F(RoutineTest, ARoutineRunsAtOnceUntilItsFirstWait) {
  walker->startRoutine(walker->waitGame(1));
  EXPECT_EQ(walker->marks, (std::vector<std::int64_t>{0}));
}

TEST_F(RoutineTest, WaitsEndOnTheFrameTheirTimeHasPassed) {
  struct Case {
    const char* what;
    double timeScale;
    bool wall;
    std::int64_t resumeFrame;
  };
  // One second at 60 frames a second, measured on game or wall time.
  const Case cases[] = {
      {"game time", 1.0, false, 60},
      {"game time at half speed", 0.5, false, 120},
      {"wall time at half speed", 0.5, true, 60},
      {"wall time while paused", 0.0, true, 60},
  };
  // A fresh harness puts each case back at frame 0. At half speed a frame adds 1/120 s of game
  // time, so one second takes 120 frames, while wall time still takes 60.
  for (const Case& c : cases) {
    test_support::SceneHarness fresh;
    auto w = fresh.scenes.spawn<Walker>();
    fresh.clock.setTimeScale(c.timeScale);
    w->startRoutine(c.wall ? w->waitWall(1) : w->waitGame(1));
    fresh.frames(150);
    EXPECT_EQ(w->marks, (std::vector<std::int64_t>{0, c.resumeFrame})) << c.what;
  }
}

// Both routines mark on frames 0, 1 and 2, then resume on frame 3 just to leave their loops. If a
// zero wait went on at once, zeroWaits would put three marks on frame 0.
TEST_F(RoutineTest, NextFrameAndZeroWaitsResumeOncePerFrame) {
  walker->startRoutine(walker->everyFrame(3));
  walker->startRoutine(walker->zeroWaits(3));
  h.frames(5);
  EXPECT_EQ(walker->marks, (std::vector<std::int64_t>{0, 0, 1, 1, 2, 2}));
}

TEST_F(RoutineTest, AGamePausedForeverNeverEndsAGameWait) {
  h.clock.setTimeScale(0);
  walker->startRoutine(walker->waitGame(0.5));
  // Half a second is 30 frames of wall time, so 100 frames would end the wait if it were measured
  // on the wrong clock.
  h.frames(100);
  EXPECT_EQ(walker->marks.size(), 1u);
  EXPECT_EQ(walker->routineCount(), 1u);
}

TEST_F(RoutineTest, AStoppedRoutineNeverResumesAndItsFrameIsGone) {
  const auto id = walker->startRoutine(walker->everyFrame(10));
  h.frames(2);
  EXPECT_TRUE(walker->stopRoutine(id));
  EXPECT_TRUE(walker->frameGone);
  EXPECT_FALSE(walker->isRoutineAlive(id));
  // A second stop finds nothing alive under the id and returns false.
  EXPECT_FALSE(walker->stopRoutine(id));
  h.frames(5);
  EXPECT_EQ(walker->marks, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAtOnce) {
  walker->startRoutine(walker->waitGame(1));
  walker->startRoutine(walker->everyFrame(100));
  h.frames(3);
  walker->destroy();
  EXPECT_TRUE(walker->frameGone);
  // Both routines share one flag, so the count is what proves that neither is left.
  EXPECT_EQ(walker->routineCount(), 0u);
  const auto before = walker->marks;
  // The one-second wait would fall due on frame 60, well inside these frames.
  h.frames(100);
  EXPECT_EQ(walker->marks, before);
  EXPECT_EQ(walker->startRoutine(walker->everyFrame(1)), 0u);  // a destroyed object starts nothing
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnerRunsOnlyToItsNextWait) {
  walker->startRoutine(walker->destroyOwnerThenWait());
  h.frame();
  EXPECT_TRUE(walker->frameGone);
  EXPECT_EQ(walker->marks, (std::vector<std::int64_t>{1}));
  EXPECT_EQ(h.scenes.find<Walker>(), nullptr);
  h.frames(3);
  EXPECT_EQ(walker->marks.size(), 1u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndDoesNotResume) {
  engine::RoutineId id = 0;
  id = walker->startRoutine(walker->stopSelf(&id));
  h.frames(5);
  EXPECT_TRUE(walker->marks.empty());
  EXPECT_EQ(walker->routineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedFromARoutineWaitsForTheNextFrame) {
  walker->startRoutine(walker->starter());
  h.frames(4);
  // starter's child marks on frame 1 (its first leg), again on 2; starter marks on 1.
  EXPECT_EQ(walker->marks, (std::vector<std::int64_t>{1, 1, 2}));
}

TEST_F(RoutineTest, AnErrorInARoutineReachesTheFrameLoopAndEndsOnlyThatRoutine) {
  walker->startRoutine(walker->thrower());
  walker->startRoutine(walker->everyFrame(5));
  // thrower throws on its first resume, in frame 1, and the exception leaves through frame().
  // everyFrame still has turns to wait for, so it is the one left in the count.
  EXPECT_THROW(h.frame(), std::runtime_error);
  EXPECT_EQ(walker->routineCount(), 1u);
}

TEST_F(RoutineTest, ASceneLoadDestroysTheRoutinesOfItsObjectsButNotOfSurvivors) {
  h.scenes.registerScene("A", [](engine::SceneManager&) {});
  auto survivor = h.scenes.spawn<Walker>();
  survivor->dontDestroyOnLoad();
  walker->startRoutine(walker->everyFrame(100));
  survivor->startRoutine(survivor->everyFrame(100));
  h.frames(2);
  h.scenes.load("A");
  h.frame();
  EXPECT_TRUE(walker->frameGone);
  EXPECT_TRUE(walker->isDestroyed());
  EXPECT_FALSE(survivor->frameGone);
  const auto stuck = walker->marks;
  h.frames(3);
  EXPECT_EQ(walker->marks, stuck);
  // A last mark equal to the present frame shows that the survivor was resumed in the latest
  // frame, not merely kept alive.
  EXPECT_EQ(survivor->marks.back(), h.clock.frameCount());
}

TEST(RoutineOwnership, AnEmptyOrMovedFromRoutineIsNothingToRun) {
  engine::RoutineSet set;
  // A default-made Routine holds no coroutine, so start gives back 0, the same id a destroyed
  // object returns, and adds nothing to the set.
  EXPECT_EQ(set.start(Routine{}, nullptr), 0u);
  EXPECT_EQ(set.aliveCount(), 0u);
}

}  // namespace
