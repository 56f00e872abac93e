#pragma once
// Routines: game logic written as C++20 coroutines that wait across frames.
//
//   engine::Routine Door::open() {          // a member function of a SceneObject
//     playCreak();
//     co_await engine::WaitGame{0.5};       // half a second of (scaled) game time
//     swing();
//     co_await engine::NextFrame{};
//   }
//   startRoutine(open());
//
// A routine runs synchronously inside startRoutine() until its first co_await, then resumes
// in the frame loop's routine step once its wait has passed: WaitGame counts game time,
// WaitWall real time, NextFrame (or a wait of 0) just the next frame. A routine resumes at
// most once per frame. Routines belong to the scene object that started them: stopping them,
// or destroying the object, destroys the coroutine frame and it never resumes again.
//
// Do not write routines as lambdas with captures: the coroutine keeps a pointer to the
// lambda object, and its captures die with the lambda long before the routine ends. Member
// functions, and free functions taking their arguments by value, are fine (by-reference
// parameters dangle for the same reason).

#include "engine/CoroutineTypes.h"
#include <cstdint>
#include <exception>
#include <vector>

namespace engine {

class Clock;

// Awaitables for routines. A negative or NaN wait counts as 0.
struct WaitGame {
  double seconds = 0;
};
struct WaitWall {
  double seconds = 0;
};
struct NextFrame {};

// Names one routine of one scene object; 0 is never a valid id.
using RoutineId = std::uint64_t;

// The coroutine return type. Owns the coroutine frame; move-only.
class Routine {
 public:
  enum class WaitKind { NextFrame, Game, Wall };
  struct Wait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
  };

  struct promise_type {
    Wait wait;
    std::exception_ptr error;

    Routine get_return_object() noexcept;
    // Nothing runs until the owner starts the routine.
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // The frame stays until its owner destroys it.
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // Kept and rethrown to whoever resumed the routine.
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Only the engine's waits may be awaited.
    coro::suspend_always await_transform(WaitGame w) noexcept;
    coro::suspend_always await_transform(WaitWall w) noexcept;
    coro::suspend_always await_transform(NextFrame) noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool valid() const { return bool(handle_); }

 private:
  friend class RoutineSet;
  explicit Routine(Handle handle) : handle_(handle) {}
  void reset();

  Handle handle_;
};

// The routines of one owner (a scene object). Every method may be called from inside one of
// its own routines, including stopping the routine that is running: that routine runs on to
// its next co_await and is then destroyed without resuming.
class RoutineSet {
 public:
  RoutineSet() = default;
  ~RoutineSet();
  RoutineSet(const RoutineSet&) = delete;
  RoutineSet& operator=(const RoutineSet&) = delete;

  // Runs the routine's first leg now; waits are measured on `clock` (may be null: the routine
  // then never resumes). Returns its id (also when it has already finished), 0 for an empty one.
  RoutineId start(Routine routine, const Clock* clock);
  // Returns whether a live routine was stopped.
  bool stop(RoutineId id);
  void stopAll();
  // Whether the routine is still waiting (or running).
  bool isAlive(RoutineId id) const;
  std::size_t aliveCount() const;

  // Resumes, once, every routine whose wait has passed on `clock`.
  void resumeDue(const Clock& clock);

 private:
  struct Entry {
    RoutineId id = 0;
    Routine routine;
    Routine::WaitKind kind = Routine::WaitKind::NextFrame;
    double deadline = 0;
    std::int64_t suspendedFrame = 0;
    bool running = false;
    bool cancelled = false;
  };

  bool isDue(const Entry& e, const Clock& clock) const;
  // Resumes entries_[index]; afterwards it is either waiting again or dead.
  void resumeEntry(std::size_t index, const Clock* clock);
  void kill(std::size_t index);
  void compact();

  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace engine
