/*
 * Runs property and colour tweens from one list that advance steps. The maker methods build a
 * Tween that takes its start values at once, and the caller can then adjust it through the
 * returned reference. A step adds time, writes the eased values to the target and, at the end,
 * leaves the completion callback for advance to run. Finished and killed tweens are only marked
 * dead and leave the list at the end of an advance, so a callback can add or kill tweens while the
 * list is being walked.
 */
#include "gui/TweenEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace gui {

namespace {

// Negative, infinite and NaN times all become 0, so an infinite duration ends on the first step
// instead of never.
float sanitised(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

// Clamping covers easings that overshoot: 261.4 gives 255 and -3 gives 0.
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// One running tween: up to four numeric channels of one object (two props, or a colour's RGBA).
class Tween final : public PropertyTween {
 public:
  enum class Kind { Props, Color };

  Tween(Object& target, Kind kind, float duration) : target_(target.weak()), kind_(kind), duration_(sanitised(duration)) {}

  PropertyTween& setEase(Ease e) override {
    ease_ = e;
    return *this;
  }
  PropertyTween& setDelay(float seconds) override {
    // Once time has run, a new delay only pauses the tween, which keeps its start values and
    // elapsed time.
    delayLeft_ = sanitised(seconds);
    // The start values are taken again when the delay is over.
    if (delayLeft_ > 0 && elapsed_ == 0) started_ = false;
    return *this;
  }
  PropertyTween& onComplete(Callback cb) override {
    done_ = std::move(cb);
    return *this;
  }
  void kill(bool complete) override {
    if (!alive_) return;
    // Marked dead before the write below, so a kill reached from that write returns at once.
    alive_ = false;
    done_ = {};
    if (!complete) return;
    if (auto obj = lockAlive(target_)) {
      if (!started_) capture(*obj);
      write(*obj, 1);
    }
  }
  bool active() const override { return alive_; }

  // Props and end values share an index, and write looks for X followed by Y, so the order of
  // calls matters. At most four fit.
  void addProp(Prop p, float to) {
    props_[count_] = p;
    to_[count_++] = to;
  }
  void setColorTarget(Color c) {
    to_ = {float(c.r), float(c.g), float(c.b), float(c.a)};
    count_ = 4;
  }
  bool targets(const Object& o) const { return target_.lock().get() == &o; }

  void capture(const Object& obj) {
    if (kind_ == Kind::Color) {
      const Color c = obj.color();
      from_ = {float(c.r), float(c.g), float(c.b), float(c.a)};
    } else {
      for (int i = 0; i < count_; ++i) from_[i] = obj.prop(props_[i]);
    }
    started_ = true;
  }

  // Steps by dt; true when the tween reached its end in this step (its callback is then due).
  bool step(float dt) {
    auto obj = lockAlive(target_);
    if (!obj) {
      alive_ = false;
      done_ = {};
      return false;
    }
    if (delayLeft_ > 0) {
      if (dt < delayLeft_) {
        delayLeft_ -= dt;
        return false;
      }
      // Time beyond the delay goes to the tween: with 0.1 s of delay left, a step of 0.25 s runs
      // 0.15 s of it.
      dt -= delayLeft_;
      delayLeft_ = 0;
    }
    if (!started_) capture(*obj);
    elapsed_ += dt;
    // A zero duration counts as finished, so such a tween jumps to its end on the first step after
    // its delay.
    const float p = duration_ > 0 ? std::min(1.f, elapsed_ / duration_) : 1.f;
    write(*obj, p);
    if (p < 1) return false;
    // If the write killed this tween, done_ is already empty and advance finds nothing to call.
    alive_ = false;
    return true;
  }

  Callback takeCallback() { return std::exchange(done_, {}); }

 private:
  void write(Object& obj, float p) {
    const float k = easeValue(ease_, p);
    std::array<float, 4> v{};
    // The end is written exactly, whatever the easing yields at 1. Going from 10 to 30 with k at
    // 0.5 gives 20.
    for (int i = 0; i < count_; ++i) v[i] = p >= 1 ? to_[i] : from_[i] + (to_[i] - from_[i]) * k;
    if (kind_ == Kind::Color) {
      obj.setColor(Color{channel(v[0]), channel(v[1]), channel(v[2]), channel(v[3])});
      return;
    }
    // Both channels of a move at once, so a position tween is one setPosition.
    if (count_ == 2 && props_[0] == Prop::X && props_[1] == Prop::Y) {
      obj.setPosition(v[0], v[1]);
      return;
    }
    for (int i = 0; i < count_; ++i) obj.setProp(props_[i], v[i]);
  }

  WeakRef<Object> target_;
  Kind kind_;
  std::array<Prop, 4> props_{};
  std::array<float, 4> from_{}, to_{};
  int count_ = 0;
  float duration_ = 0;
  float delayLeft_ = 0;
  float elapsed_ = 0;
  Ease ease_ = kDefaultEase;
  Callback done_;
  bool started_ = false;
  bool alive_ = true;
};

}  // namespace

struct TweenEngine::Impl {
  std::vector<std::shared_ptr<Tween>> tweens;
  bool advancing = false;

  TweenRef add(std::shared_ptr<Tween> t, Object& target) {
    // With a disposed target the caller still gets a reference, but to a dead tween that never
    // enters the list.
    if (target.isDisposed()) {
      t->kill(false);
      return t;
    }
    t->capture(target);
    tweens.push_back(t);
    return t;
  }
};

TweenEngine::TweenEngine() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
TweenEngine::~TweenEngine() = default;

TweenRef TweenEngine::moveTo(Object& target, Vec2 to, float duration) {
  auto t = std::make_shared<Tween>(target, Tween::Kind::Props, duration);
  t->addProp(Prop::X, to.x);
  t->addProp(Prop::Y, to.y);
  return impl_->add(std::move(t), target);
}

TweenRef TweenEngine::to(Object& target, Prop p, float to, float duration) {
  auto t = std::make_shared<Tween>(target, Tween::Kind::Props, duration);
  t->addProp(p, to);
  return impl_->add(std::move(t), target);
}

TweenRef TweenEngine::colorTo(Object& target, Color to, float duration) {
  auto t = std::make_shared<Tween>(target, Tween::Kind::Color, duration);
  t->setColorTarget(to);
  return impl_->add(std::move(t), target);
}

void TweenEngine::killTweens(const Object& target, bool complete) {
  // Killing with `complete` writes values; take a snapshot in case that reaches user code.
  const auto snapshot = impl_->tweens;
  for (const auto& t : snapshot)
    if (t->active() && t->targets(target)) t->kill(complete);
}

bool TweenEngine::isTweening(const Object& target) const {
  // Killed tweens can stay in the list until the next sweep, hence the check for active.
  return std::any_of(impl_->tweens.begin(), impl_->tweens.end(),
                     [&](const auto& t) { return t->active() && t->targets(target); });
}

void TweenEngine::advance(double dt) {
  // A callback that calls advance gets nothing: a nested sweep would erase entries under the outer
  // loop.
  if (impl_->advancing) return;
  const float step = sanitised(static_cast<float>(dt));
  impl_->advancing = true;
  // Tweens made by callbacks during this step wait for the next one.
  const std::size_t n = impl_->tweens.size();
  // Uses an index and a copied reference because a callback may push tweens and reallocate the
  // list. The index stays good since entries are erased only after the loop.
  for (std::size_t i = 0; i < n; ++i) {
    const auto t = impl_->tweens[i];
    if (!t->active() || !t->step(step)) continue;
    if (auto cb = t->takeCallback()) cb();
  }
  auto& v = impl_->tweens;
  v.erase(std::remove_if(v.begin(), v.end(), [](const auto& t) { return !t->active(); }), v.end());
  impl_->advancing = false;
}

std::size_t TweenEngine::count() const {
  return static_cast<std::size_t>(
      std::count_if(impl_->tweens.begin(), impl_->tweens.end(), [](const auto& t) { return t->active(); }));
}

}  // namespace gui
