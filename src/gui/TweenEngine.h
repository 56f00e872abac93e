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
  virtual PropertyTween& onComplete(Callback cb) = 0;
  virtual void kill(bool complete = false) = 0;
  virtual bool active() const = 0;
};
using TweenRef = Ref<PropertyTween>;

class TweenEngine {
 public:
  TweenEngine();
  ~TweenEngine();
  // Moves the object's position to `to` in `duration` seconds with the default easing.
  TweenRef moveTo(Object& target, Vec2 to, float duration);
  TweenRef to(Object& target, Prop p, float to, float duration);
  void killTweens(const Object& target, bool complete = false);
  bool isTweening(const Object& target) const;
  void advance(double dt);
  std::size_t count() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gui
