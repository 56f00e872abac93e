/*
 * Checks tweens that move a property of an object from its current value to a given one. Each test
 * starts tweens, steps the engine by hand with advance, and looks at the object, the tween or the
 * engine's count. The harder cases are callbacks that start tweens or dispose their target while a
 * step is running.
 */
#include "gui/TweenEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/Component.h"

namespace gui {
namespace {

Ref<Object> boxAt(float x, float y) {
  auto o = std::make_shared<Object>();
  o->setPosition(x, y);
  return o;
}

// An object that keeps the colour it is given (the plain object ignores colours).
struct Tinted : Object {
  // Starts opaque white; the colour test sets its own start value directly.
  Color c{255, 255, 255, 255};
  Color color() const override { return c; }
  void setColor(Color v) override { c = v; }
};

TEST(TweenEngine, aMoveGoesThereWithTheDefaultEasingAndEndsExactly) {
  TweenEngine tweens;
  auto box = boxAt(0, 100);
  tweens.moveTo(*box, {200, 0}, 1);
  tweens.advance(0.5);
  // The default easing (quad out) is three quarters of the way at half time.
  EXPECT_FLOAT_EQ(box->x(), 150);
  EXPECT_FLOAT_EQ(box->y(), 25);
  EXPECT_TRUE(tweens.isTweening(*box));
  // 1.2 s in all, past the duration: the surplus must not carry the box beyond its goal, and the
  // finished tween leaves the engine.
  tweens.advance(0.7);
  EXPECT_EQ(box->position(), (Vec2{200, 0}));
  EXPECT_FALSE(tweens.isTweening(*box));
  EXPECT_EQ(tweens.count(), 0u);
}

TEST(TweenEngine, aDelayedTweenStartsFromTheValueItFindsWhenTheDelayIsOver) {
  TweenEngine tweens;
  auto box = boxAt(0, 0);
  tweens.to(*box, Prop::Alpha, 0, 1)->setDelay(0.5f).setEase(Ease::Linear);
  // Still within the delay, so the alpha must be untouched.
  tweens.advance(0.4);
  EXPECT_FLOAT_EQ(box->alpha(), 1);
  box->setAlpha(0.8f);
  tweens.advance(0.1);  // the delay ends; the tween starts from 0.8
  tweens.advance(0.5);
  // Half of a linear run from 0.8 to 0. The tolerance covers 0.4 + 0.1 not meeting the delay
  // exactly.
  EXPECT_NEAR(box->alpha(), 0.4f, 1e-4);
}

TEST(TweenEngine, theCompletionCallbackRunsOnceAndMayStartTweensAndDisposeTheTarget) {
  TweenEngine tweens;
  auto parent = std::make_shared<Component>();
  auto box = boxAt(0, 0);
  parent->addChild(box);
  // Weak, so the callback does not itself keep the target alive. After the reset below, the
  // parent's reference does that.
  WeakRef<Object> weak = box;
  int done = 0;
  tweens.moveTo(*box, {10, 0}, 0.5f)->onComplete([&] {
    ++done;
    auto b = lockAlive(weak);
    ASSERT_TRUE(b);
    // A follow-up tween on the same target, then the target goes away under it.
    tweens.moveTo(*b, {20, 0}, 0.5f)->onComplete([&] { ++done; });
    b->dispose();
  });
  box.reset();
  // Two seconds, enough for both half-second tweens had the second one been allowed to finish.
  for (int i = 0; i < 60; ++i) tweens.advance(1.0 / 30);
  EXPECT_EQ(done, 1) << "a tween whose target is disposed ends without its callback";
  EXPECT_EQ(tweens.count(), 0u);
}

TEST(TweenEngine, killingStopsATweenWhereItIsOrAtItsEndWithoutTheCallback) {
  struct Case {
    bool complete;
    float expectedX;
  };
  for (const Case c : {Case{false, 50}, Case{true, 100}}) {
    SCOPED_TRACE(c.complete);
    TweenEngine tweens;
    auto box = boxAt(0, 0);
    int done = 0;
    auto t = tweens.moveTo(*box, {100, 0}, 1);
    t->setEase(Ease::Linear).onComplete([&] { ++done; });
    tweens.advance(0.5);
    // At half time: a plain kill leaves the box at 50, a completing one puts it at 100. The later
    // step must neither move it nor run the callback.
    t->kill(c.complete);
    EXPECT_FALSE(t->active());
    tweens.advance(1);
    EXPECT_FLOAT_EQ(box->x(), c.expectedX);
    EXPECT_EQ(done, 0);
  }
}

TEST(TweenEngine, killTweensTouchesOnlyThatTarget) {
  TweenEngine tweens;
  auto a = boxAt(0, 0), b = boxAt(0, 0);
  tweens.to(*a, Prop::X, 100, 1);
  tweens.to(*a, Prop::ScaleX, 2, 1);
  tweens.to(*b, Prop::X, 100, 1);
  // Completes both tweens of this target, each at its own end value, while the other object's
  // tween stays in the engine.
  tweens.killTweens(*a, true);
  EXPECT_FLOAT_EQ(a->x(), 100);
  EXPECT_FLOAT_EQ(a->scaleX(), 2);
  EXPECT_FALSE(tweens.isTweening(*a));
  EXPECT_TRUE(tweens.isTweening(*b));
  EXPECT_EQ(tweens.count(), 1u);
}

TEST(TweenEngine, aTweenMadeFromACallbackWaitsForTheNextStep) {
  TweenEngine tweens;
  auto box = boxAt(0, 0);
  // Both tweens have no duration and finish in the step that first runs them. Were the second run
  // in the step that made it, x would already be 20 at the first check.
  tweens.to(*box, Prop::X, 10, 0)->onComplete([&] { tweens.to(*box, Prop::X, 20, 0); });
  tweens.advance(0.1);
  EXPECT_FLOAT_EQ(box->x(), 10);
  tweens.advance(0.1);
  EXPECT_FLOAT_EQ(box->x(), 20);
}

TEST(TweenEngine, coloursTweenChannelByChannel) {
  TweenEngine tweens;
  auto t = std::make_shared<Tinted>();
  t->c = {0, 0, 0, 255};
  tweens.colorTo(*t, {200, 100, 50, 55}, 1)->setEase(Ease::Linear);
  tweens.advance(0.5);
  // Each channel is halfway, alpha included: 255 down to 55 passes 155.
  EXPECT_EQ(t->c, (Color{100, 50, 25, 155}));
  tweens.advance(0.5);
  EXPECT_EQ(t->c, (Color{200, 100, 50, 55}));
}

TEST(TweenEngine, aDisposedTargetGetsNoTween) {
  TweenEngine tweens;
  auto box = boxAt(5, 5);
  box->dispose();
  // A tween object still comes back, so the caller can use the result without a null check, but it
  // is inactive and never enters the count.
  auto t = tweens.moveTo(*box, {100, 0}, 1);
  EXPECT_FALSE(t->active());
  tweens.advance(1);
  EXPECT_EQ(tweens.count(), 0u);
}

}  // namespace
}  // namespace gui
