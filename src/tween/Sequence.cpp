#include "tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tween/Manager.h"

namespace tween {

namespace {

// A nanosecond of slack: a delay that is a whole number of frames (0.55 s at 60 frames a
// second) fires on that frame even though 1/60 has no exact binary value.
constexpr double kSlack = 1e-9;

// Time steps and intervals come from the frame loop and game code; a bad value must not
// poison the running sum, so anything negative or non-finite counts as no time at all.
double usableSeconds(double seconds) {
  return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

}  // namespace

SequenceRef Sequence::create() {
  auto sequence = std::make_shared<Sequence>(Token{});
  if (Manager* manager = Manager::current()) {
    sequence->state_ = State::Live;
    manager->add(sequence);
  }
  return sequence;
}

Sequence::Sequence(Token) {}

Sequence& Sequence::appendInterval(double seconds) {
  if (state_ == State::Live || state_ == State::Inert) end_.add(usableSeconds(seconds));
  return *this;
}

Sequence& Sequence::appendCallback(Callback cb) {
  // An inert or finished sequence would only keep the captures alive for nothing.
  if (state_ == State::Live) steps_.push_back({end_.value(), std::move(cb)});
  return *this;
}

Sequence& Sequence::setUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Sequence& Sequence::linkTo(std::weak_ptr<const void> owner) {
  if (state_ == State::Live) {
    linked_ = true;
    owner_ = std::move(owner);
  }
  return *this;
}

Sequence& Sequence::onComplete(Callback cb) {
  if (state_ == State::Live) onComplete_ = std::move(cb);
  return *this;
}

void Sequence::play() {
  if (state_ == State::Live) playing_ = true;
}

void Sequence::pause() {
  if (state_ == State::Live) playing_ = false;
}

void Sequence::kill() {
  if (state_ == State::Live) finish(State::Killed);
}

bool Sequence::isActive() const { return state_ == State::Live; }

bool Sequence::isPlaying() const { return state_ == State::Live && playing_; }

double Sequence::elapsed() const { return std::min(elapsed_.value(), end_.value()); }

double Sequence::duration() const { return end_.value(); }

void Sequence::advance(double gameDt, double wallDt) {
  if (state_ != State::Live) return;
  // A callback may drop the last outside reference and kill this sequence.
  const SequenceRef keepAlive = shared_from_this();
  if (ownerGone()) {
    finish(State::Killed);
    return;
  }
  if (!playing_) return;
  elapsed_.add(usableSeconds(unscaled_ ? wallDt : gameDt));
  const double now = elapsed_.value();
  fireDueSteps(now);
  if (state_ == State::Live && playing_ && next_ == steps_.size() && now + kSlack >= end_.value()) {
    complete();
  }
}

bool Sequence::ownerGone() const { return linked_ && owner_.expired(); }

void Sequence::fireDueSteps(double now) {
  while (next_ < steps_.size() && steps_[next_].offset <= now + kSlack) {
    if (ownerGone()) {
      finish(State::Killed);
      return;
    }
    // Moved out before the call: the callback may append steps (reallocating the list) or
    // kill the sequence (clearing it) while it runs.
    Callback callback = std::move(steps_[next_].callback);
    ++next_;
    if (callback) callback();
    if (state_ != State::Live || !playing_) return;
  }
}

void Sequence::complete() {
  Callback done = std::move(onComplete_);
  finish(State::Completed);
  if (done) done();
}

void Sequence::finish(State state) {
  state_ = state;
  playing_ = false;
  // The captures die when these locals do, after the state is final: a destructor that
  // reaches back into this sequence finds it finished.
  std::vector<Step> steps = std::move(steps_);
  Callback done = std::move(onComplete_);
  steps_.clear();
  onComplete_ = nullptr;
  next_ = 0;
  owner_.reset();
}

}  // namespace tween
