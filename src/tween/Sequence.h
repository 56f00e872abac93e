#pragma once
// A timeline of intervals and callbacks played in order: the short delays of the scene flow,
// dialogs and level scripts ("after 0.5 s do this, 0.05 s after that do that").
//
// Timing: every callback sits at the sum of the intervals appended before it. A callback at
// time t fires in the update whose step carries the sequence's elapsed time to t or past it,
// so one big step fires every crossed callback, in append order, in that one update. Elapsed
// time is one compensated running sum compared against those cumulative offsets, so no
// rounding builds up over long sequences and an overshoot is never lost.
//
// Lifetime: create() registers the sequence with Manager::current(), which holds it alive until
// it completes or is killed; a caller may drop its SequenceRef. Once done, a sequence lets go of
// its callbacks (and whatever they captured). Without a current manager a sequence is inert.
//
// Re-entrancy: every method may be called from inside any sequence's callback, including the
// sequence's own; a sequence killed inside one of its callbacks fires nothing more.

#include <cstddef>
#include <memory>
#include <vector>

#include "tween/Types.h"
#include "tween/detail/ExactSum.h"

namespace tween {

class Sequence : public std::enable_shared_from_this<Sequence> {
  struct Token {};  // only create() constructs

 public:
  // A new sequence registered with Manager::current(); it starts playing at the manager's next
  // update. With no current manager it never plays and isActive() is false.
  static SequenceRef create();

  explicit Sequence(Token);
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;

  // Moves the end of the timeline on by `seconds` (negative or non-finite counts as 0).
  Sequence& appendInterval(double seconds);
  // Calls `cb` when the timeline reaches its current end. Appending while playing is allowed.
  Sequence& appendCallback(Callback cb);
  // Runs on wall time instead of game time, so a paused or slowed game does not hold it back.
  Sequence& setUnscaled(bool unscaled);
  // Kills the sequence, silently, once `owner` is gone: checked every update and before each
  // callback. A later call replaces the owner.
  Sequence& linkTo(std::weak_ptr<const void> owner);
  // Called once after the last step has passed; not called when the sequence is killed.
  Sequence& onComplete(Callback cb);

  // Resumes a paused sequence; a finished, killed or inert sequence stays as it is.
  void play();
  // Stops the clock; a callback that pauses its own sequence stops the rest of this update.
  void pause();
  // Stops for good without completing; callbacks not yet fired never fire.
  void kill();

  // Registered with a manager and neither completed nor killed (paused counts as active).
  bool isActive() const;
  bool isPlaying() const;
  // Seconds played so far, never past duration().
  double elapsed() const;
  // Sum of the appended intervals.
  double duration() const;

 private:
  friend class Manager;

  enum class State { Inert, Live, Completed, Killed };
  struct Step {
    double offset;  // cumulative seconds from the start of the timeline
    Callback callback;
  };

  // Advances by the step of this sequence's clock; called once per manager update.
  void advance(double gameDt, double wallDt);
  bool ownerGone() const;
  void fireDueSteps(double now);
  void complete();
  // Ends the sequence and releases every callback without calling any.
  void finish(State state);

  State state_ = State::Inert;
  bool playing_ = true;
  bool unscaled_ = false;
  bool linked_ = false;
  std::weak_ptr<const void> owner_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;  // first step not yet fired
  detail::ExactSum end_;  // offset of the end of the timeline
  detail::ExactSum elapsed_;
  Callback onComplete_;
};

}  // namespace tween
