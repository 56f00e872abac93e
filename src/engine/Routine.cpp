#include "engine/Routine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Clock.h"

namespace engine {

namespace {

// Waits are compared with a little slack so a one-second wait at 60 frames a second ends on
// frame 60 even though sixty steps of 1/60 do not add up to exactly 1.
constexpr double kSlack = 1e-9;

double sanitized(double seconds) { return seconds > 0 ? seconds : 0; }

}  // namespace

// ---- Routine ----

Routine Routine::promise_type::get_return_object() noexcept {
  return Routine(Handle::from_promise(*this));
}

coro::suspend_always Routine::promise_type::await_transform(WaitGame w) noexcept {
  wait = {WaitKind::Game, sanitized(w.seconds)};
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitWall w) noexcept {
  wait = {WaitKind::Wall, sanitized(w.seconds)};
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) noexcept {
  wait = {WaitKind::NextFrame, 0};
  return {};
}

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    reset();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() { reset(); }

void Routine::reset() {
  if (handle_) std::exchange(handle_, {}).destroy();
}

// ---- RoutineSet ----

RoutineSet::~RoutineSet() {
  assert(resumeDepth_ == 0 && "a routine's owner died while the routine was running");
  stopAll();
}

RoutineId RoutineSet::start(Routine routine, const Clock* clock) {
  if (!routine.valid()) return 0;
  const RoutineId id = nextId_++;
  Entry entry;
  entry.id = id;
  entry.routine = std::move(routine);
  entries_.push_back(std::move(entry));
  resumeEntry(entries_.size() - 1, clock);
  compact();
  return id;
}

bool RoutineSet::stop(RoutineId id) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.id != id || !e.routine.valid() || e.cancelled) continue;
    if (e.running) {
      e.cancelled = true;  // destroyed as soon as it suspends; a frame cannot die mid-run
    } else {
      kill(i);
      compact();
    }
    return true;
  }
  return false;
}

void RoutineSet::stopAll() {
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!entries_[i].routine.valid()) continue;
    if (entries_[i].running) {
      entries_[i].cancelled = true;
    } else {
      kill(i);
    }
  }
  compact();
}

bool RoutineSet::isAlive(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) {
    return e.id == id && e.routine.valid() && !e.cancelled;
  });
}

std::size_t RoutineSet::aliveCount() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.routine.valid() && !e.cancelled; });
}

void RoutineSet::resumeDue(const Clock& clock) {
  ++resumeDepth_;
  // Routines started during this pass are appended; their first leg already ran, and isDue()
  // holds them back until the next frame.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (isDue(entries_[i], clock)) {
      try {
        resumeEntry(i, &clock);
      } catch (...) {
        --resumeDepth_;
        compact();
        throw;
      }
    }
  }
  --resumeDepth_;
  compact();
}

bool RoutineSet::isDue(const Entry& e, const Clock& clock) const {
  if (!e.routine.valid() || e.running || e.cancelled) return false;
  if (e.suspendedFrame >= clock.frameCount()) return false;
  switch (e.kind) {
    case Routine::WaitKind::NextFrame: return true;
    case Routine::WaitKind::Game: return clock.gameTime() + kSlack >= e.deadline;
    case Routine::WaitKind::Wall: return clock.realTime() + kSlack >= e.deadline;
  }
  return false;
}

void RoutineSet::resumeEntry(std::size_t index, const Clock* clock) {
  Routine::Handle handle = entries_[index].routine.handle_;
  entries_[index].running = true;
  ++resumeDepth_;
  handle.resume();  // may start or stop routines of this set: entries_ can reallocate
  --resumeDepth_;
  Entry& e = entries_[index];
  e.running = false;

  if (handle.done() || e.cancelled) {
    const std::exception_ptr error = handle.promise().error;
    kill(index);
    if (error) std::rethrow_exception(error);
    return;
  }
  const Routine::Wait wait = handle.promise().wait;
  e.kind = wait.kind;
  e.suspendedFrame = clock ? clock->frameCount() : 0;
  if (wait.kind == Routine::WaitKind::Game) e.deadline = (clock ? clock->gameTime() : 0) + wait.seconds;
  if (wait.kind == Routine::WaitKind::Wall) e.deadline = (clock ? clock->realTime() : 0) + wait.seconds;
  if (!clock) e.suspendedFrame = std::numeric_limits<std::int64_t>::max();  // no clock, no frames: it waits for ever
}

void RoutineSet::kill(std::size_t index) {
  // Destroying the frame runs its locals' destructors, which may touch this set.
  Routine dead = std::move(entries_[index].routine);
  entries_[index].cancelled = false;
}

void RoutineSet::compact() {
  if (resumeDepth_ > 0) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.routine.valid() && !e.running; });
}

}  // namespace engine
