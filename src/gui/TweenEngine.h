#pragma once
// Property tweens of UI objects (a move to a point in 0.5 s with the default easing, a fade...).
// A tween holds its target weakly: a disposed target ends it silently, without its callback.

#include "gui/Ease.h"
#include "gui/Object.h"

namespace gui {

class PropertyTween {
 public:
  virtual ~PropertyTween() = default;
  virtual PropertyTween& setEase(Ease e) = 0;
  virtual PropertyTween& setDelay(float seconds) = 0;
  // Runs once when the tween reaches its end (not when killed, nor when the target is gone).
  // It may start tweens, kill them or dispose anything, the target included.
  virtual PropertyTween& onComplete(Callback cb) = 0;
  // Ends the tween where it is, or at its end values with `complete` (the callback never runs).
  virtual void kill(bool complete = false) = 0;
  virtual bool active() const = 0;
};
using TweenRef = Ref<PropertyTween>;

class TweenEngine {
 public:
  TweenEngine();
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // Every tween starts from the target's value when its delay is over (at once without one)
  // and runs from the next advance on. A tween made from a callback waits for the next step.
  // Moves the object's position to `to` in `duration` seconds with the default easing.
  TweenRef moveTo(Object& target, Vec2 to, float duration);
  TweenRef to(Object& target, Prop p, float to, float duration);
  // Tweens the colour (Object::setColor) channel by channel.
  TweenRef colorTo(Object& target, Color to, float duration);
  void killTweens(const Object& target, bool complete = false);
  bool isTweening(const Object& target) const;
  void advance(double dt);
  // Tweens still running.
  std::size_t count() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gui
