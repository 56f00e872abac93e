/*
 * Checks that gears carry a controller's page into the properties of a child object. A test builds
 * a Scene, adds gears through its gear helper, gives them values for some pages, and then selects
 * a page on c1, which makes the owner's gears apply. Without tweening the value is there at once;
 * with it the change is handed to the toolkit's tween engine, and the test has to step the
 * fixture's clock to see it move.
 */
#include "gui/Gear.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/Controller.h"
#include "gui/GearAppearance.h"
#include "gui/GearColor.h"
#include "gui/GearDisplay.h"
#include "gui/GearScale.h"
#include "gui/GearSize.h"
#include "gui/GearText.h"
#include "gui/GearXY.h"
#include "gui/Toolkit.h"
#include "gui/TweenEngine.h"
#include "support/GuiFixture.h"

namespace gui {
namespace {

// An object that keeps a colour and a text (the plain object ignores both).
struct Widget : Object {
  Color c{255, 255, 255, 255};
  std::string t;
  Color color() const override { return c; }
  void setColor(Color v) override { c = v; }
  std::string text() const override { return t; }
  void setText(std::string v) override { t = std::move(v); }
};

// A component on stage with one child and a three-page controller.
struct Scene {
  // Declared first, so it is destroyed last and the toolkit outlives the scene's own references to
  // objects and gears.
  test_support::GuiFixture ui;
  Ref<Component> owner = std::make_shared<Component>();
  Ref<Widget> child = std::make_shared<Widget>();
  Ref<Controller> c1 = std::make_shared<Controller>("c1", std::vector<std::string>{"a", "b", "c"});
  Scene() {
    owner->addController(c1);
    owner->addChild(child);
    ui.root().addChild(owner);
  }
  template <class G, class... Args>
  Ref<G> gear(Args&&... args) {
    // The gear has to be added to the owner as well as built for the child and c1; that is how a
    // later page change reaches it.
    auto g = std::make_shared<G>(child, c1, std::forward<Args>(args)...);
    owner->addGear(g);
    return g;
  }
};

TEST(Gear, aPageChangeTweensThePositionOverTheGearsDuration) {
  Scene s;
  auto g = s.gear<GearXY>(Vec2{0, 0});
  g->setValue(1, {600, 300});
  g->tween = true;
  g->duration = 1;
  g->ease = Ease::Linear;
  g->apply(false);
  s.c1->setSelectedIndex(1);
  EXPECT_EQ(s.child->position(), (Vec2{0, 0})) << "the move starts on the next frame";
  s.ui.step(0.5);
  // Half of a linear one-second move from (0, 0) to (600, 300) is (300, 150); the tolerance allows
  // for the clock advancing in frames.
  EXPECT_NEAR(s.child->x(), 300, 1);
  EXPECT_NEAR(s.child->y(), 150, 1);
  // The steps now add up to 1.1 seconds, past the duration, so the end value must be exact and not
  // overshot.
  s.ui.step(0.6);
  EXPECT_EQ(s.child->position(), (Vec2{600, 300}));
}

TEST(Gear, withTheSuppressSwitchOnAPageChangeJumps) {
  Scene s;
  auto g = s.gear<GearXY>(Vec2{0, 0});
  g->setValue(2, {1280, 0});
  g->tween = true;
  g->duration = 1;
  s.ui.toolkit().setGearTweensSuppressed(true);
  s.c1->setSelectedIndex(2);
  // The switch matters at the moment of the page change: turning it off again afterwards must not
  // start a tween for a jump already made.
  s.ui.toolkit().setGearTweensSuppressed(false);
  EXPECT_EQ(s.child->position(), (Vec2{1280, 0}));
  EXPECT_FALSE(s.ui.toolkit().tweens().isTweening(*s.child));
}

TEST(Gear, aNewPageChangeMidTweenHeadsForTheNewValueFromWhereTheChildIs) {
  Scene s;
  auto g = s.gear<GearXY>(Vec2{0, 0});
  g->setValue(1, {1000, 0});
  g->setValue(2, {0, 500});
  g->tween = true;
  g->duration = 1;
  g->ease = Ease::Linear;
  s.c1->setSelectedIndex(1);
  s.ui.step(0.5);
  // The second tween starts from wherever the child really is, so the later expectation is derived
  // from this reading and not from a fixed 500.
  const float x = s.child->x();
  ASSERT_NEAR(x, 500, 10);
  // The new tween runs from about (500, 0) to (0, 500), so half a second later the child is near
  // (250, 250). If the old tween were still running, it would keep pulling x towards 1000.
  s.c1->setSelectedIndex(2);
  s.ui.step(0.5);
  // Only the new tween runs: x falls back from where it was, y rises.
  EXPECT_NEAR(s.child->x(), x / 2, 10);
  EXPECT_NEAR(s.child->y(), 250, 10);
  s.ui.step(0.6);
  EXPECT_EQ(s.child->position(), (Vec2{0, 500}));
}

TEST(Gear, pagesWithoutAValueTakeTheDefault) {
  Scene s;
  s.child->setPosition(5, 5);
  s.child->c = {1, 2, 3, 4};
  // These values are set before the gears are made, because the text gear below takes its default
  // from the child at that point.
  s.child->t = "start";
  auto display = s.gear<GearDisplay>(false);
  display->setValue(1, true);
  auto xy = s.gear<GearXY>(Vec2{10, 20});
  xy->setValue(1, {30, 40});
  // This gear has its own value for page 2 and not for page 1, the other way round from its
  // neighbours, so one page shows own values and defaults side by side.
  auto size = s.gear<GearSize>(Vec2{100, 50});
  size->setValue(2, {10, 10});
  auto scale = s.gear<GearScale>(Vec2{1, 1});
  scale->setValue(1, {2, 3});
  auto look = s.gear<GearAppearance>(LookValue{1, 0, false});
  look->setValue(1, {0.5f, 90, true});
  auto text = s.gear<GearText>();  // default: the child's text as built
  text->setValue(1, "one");
  auto color = s.gear<GearColor>(Color{9, 9, 9, 255});
  color->setValue(1, {255, 0, 0, 255});
  // The casts give the braced list a single element type; with different gear pointers the loop
  // could not deduce one.
  for (Gear* g : {static_cast<Gear*>(display.get()), static_cast<Gear*>(xy.get()), static_cast<Gear*>(size.get()),
                  static_cast<Gear*>(scale.get()), static_cast<Gear*>(look.get()), static_cast<Gear*>(text.get()),
                  static_cast<Gear*>(color.get())})
    g->apply(false);

  struct Expect {
    int page;
    bool visible;
    Vec2 xy, size, scale;
    float alpha, rotation;
    bool grayed;
    std::string text;
    Color color;
  };
  // Page 0 comes again at the end to show that the defaults return after other pages have
  // overwritten them. On page 2 just the size has its own value, 10 by 10, and the rest falls
  // back.
  const Expect table[] = {
      {0, false, {10, 20}, {100, 50}, {1, 1}, 1, 0, false, "start", {9, 9, 9, 255}},
      {1, true, {30, 40}, {100, 50}, {2, 3}, 0.5f, 90, true, "one", {255, 0, 0, 255}},
      {2, false, {10, 20}, {10, 10}, {1, 1}, 1, 0, false, "start", {9, 9, 9, 255}},
      {0, false, {10, 20}, {100, 50}, {1, 1}, 1, 0, false, "start", {9, 9, 9, 255}},
  };
  for (const auto& e : table) {
    SCOPED_TRACE(e.page);
    s.c1->setSelectedIndex(e.page);
    const Object& o = *s.child;
    EXPECT_EQ(o.visible(), e.visible);
    EXPECT_EQ(o.position(), e.xy);
    EXPECT_EQ((Vec2{o.width(), o.height()}), e.size);
    EXPECT_EQ((Vec2{o.scaleX(), o.scaleY()}), e.scale);
    EXPECT_FLOAT_EQ(o.alpha(), e.alpha);
    EXPECT_FLOAT_EQ(o.rotation(), e.rotation);
    EXPECT_EQ(o.grayed(), e.grayed);
    EXPECT_EQ(s.child->t, e.text);
    EXPECT_EQ(s.child->c, e.color);
  }
}

TEST(Gear, lookTweensAlphaAndRotationButGreysAtOnce) {
  Scene s;
  auto look = s.gear<GearAppearance>(LookValue{1, 0, false});
  look->setValue(1, {0, 180, true});
  look->tween = true;
  look->duration = 1;
  look->ease = Ease::Linear;
  s.c1->setSelectedIndex(1);
  // Checked before any time has passed: a flag has no halfway state, so it switches with the page
  // while alpha and rotation wait for the tween.
  EXPECT_TRUE(s.child->grayed());
  s.ui.step(0.5);
  // Halfway from 1 to 0 is 0.5 for alpha, and halfway from 0 to 180 is 90 for rotation.
  EXPECT_NEAR(s.child->alpha(), 0.5f, 0.02f);
  EXPECT_NEAR(s.child->rotation(), 90, 2);
  s.ui.step(0.6);
  EXPECT_FLOAT_EQ(s.child->alpha(), 0);
  EXPECT_FLOAT_EQ(s.child->rotation(), 180);
}

TEST(Gear, colourTweensChannelByChannel) {
  Scene s;
  // Starting from black makes the midpoint easy to tell: red goes from 0 to 200 and is near 100
  // after half a second.
  s.child->c = {0, 0, 0, 255};
  auto color = s.gear<GearColor>();
  color->setValue(1, {200, 100, 0, 255});
  color->tween = true;
  color->duration = 1;
  color->ease = Ease::Linear;
  s.c1->setSelectedIndex(1);
  s.ui.step(0.5);
  EXPECT_NEAR(s.child->c.r, 100, 4);
  s.ui.step(0.6);
  EXPECT_EQ(s.child->c, (Color{200, 100, 0, 255}));
}

TEST(Gear, aGoneControllerOrADisposedTargetMakesApplyDoNothing) {
  Scene s;
  auto g = s.gear<GearXY>(Vec2{50, 50});
  s.child->dispose();
  g->apply(true);
  // The gear's default is (50, 50), so a child still at (0, 0) shows that nothing was applied.
  EXPECT_EQ(s.child->position(), (Vec2{0, 0}));

  auto other = std::make_shared<Object>();
  // The controller is passed as a temporary and the test keeps no reference to it; apply must then
  // leave the object where it is.
  auto lonely = std::make_shared<GearXY>(other, std::make_shared<Controller>("gone", std::vector<std::string>{"a"}),
                                         Vec2{50, 50});
  lonely->apply(false);
  EXPECT_EQ(other->position(), (Vec2{0, 0}));
}

TEST(Gear, aTweeningGearOnADisposedChildEndsQuietly) {
  Scene s;
  auto g = s.gear<GearXY>(Vec2{0, 0});
  g->setValue(1, {500, 0});
  g->tween = true;
  s.c1->setSelectedIndex(1);
  // One frame lets the tween get going, so the child is disposed in the middle of it.
  s.ui.frame();
  s.child->dispose();
  s.ui.step(1);
  // The tween must also leave the engine, not just stop moving the child.
  EXPECT_EQ(s.ui.toolkit().tweens().count(), 0u);
  s.owner->dispose();
  // The scene still holds c1, so its page can change although the component that listened to it
  // has been disposed.
  s.c1->setSelectedIndex(0);  // the owner is gone: nothing applies
}

}  // namespace
}  // namespace gui
