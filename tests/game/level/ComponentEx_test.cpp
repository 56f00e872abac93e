// The hooks every component carries: a tap, a switch and a drop, bound through real pointer
// input and the toolkit's drag agent.
#include "game/level/ComponentEx.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gui/Controller.h"
#include "gui/DragDropManager.h"
#include "gui/Transition.h"
#include "support/GuiFixture.h"

namespace game {
namespace {

using Drop = std::pair<std::string, std::string>;

// A prop of 100 x 100 at (x, y) on the root, hit on its whole box.
gui::Ref<gui::Component> prop(gui::Root& root, std::string name, float x, float y) {
  auto c = test_support::component(std::move(name), x, y, 100, 100);
  c->setOpaque(true);
  root.addChild(c);
  return c;
}

// A "selected" highlight: scale 1 -> 2 over one second, linear.
gui::Ref<gui::Transition> addHighlight(gui::Component& c) {
  // The name is what ties this transition to the binding: drag notifications play and stop the one
  // called "selected". self() yields a less specific pointer, hence the cast.
  auto t = std::make_shared<gui::Transition>(std::static_pointer_cast<gui::Component>(c.self()), "selected");
  gui::TransitionItem grow;
  grow.action = gui::TransitionAction::Scale;
  grow.tween = true;
  grow.duration = 1;
  grow.ease = gui::Ease::Linear;
  // Both axes get the same values, so with linear easing the scale after t seconds of a run is 1 +
  // t, for example 1.5 at half a second.
  grow.start.a = grow.start.b = 1;
  grow.end.a = grow.end.b = 2;
  t->addItem(grow);
  c.addTransition(t);
  return t;
}

// Common ground for the tests: a GUI driven by simulated pointer input, and the list of drops in
// the order in which the hooks reported them.
struct Hooks : ::testing::Test {
  test_support::GuiFixture ui;
  std::vector<Drop> drops;

  // The hook captures the fixture by pointer and appends to drops, so it is valid only as long as
  // the running test.
  DropHook recorder() {
    return [this](const std::string& dragged, const std::string& target) { drops.emplace_back(dragged, target); };
  }
  // Drags an object named `item` with the agent from (10, 10) and lets go at (x, y).
  void dropAt(const std::string& item, float x, float y) {
    // The hook later receives this object's name as the dragged item, so the name matters and the
    // 10 x 10 size does not. The pointer has to be down before startDrag, because the release is
    // what ends the drag and makes the drop.
    auto carried = test_support::box(item, 0, 0, 10, 10);
    ui.press(10, 10);
    ui.toolkit().dragDrop().startDrag(nullptr, "", carried);
    ui.move(x, y);
    ui.release(x, y);
  }
};

TEST_F(Hooks, aTapCallsTheHookThatWasAssignedWhenItWasBound) {
  auto stone = prop(ui.root(), "stone", 200, 200);
  std::vector<std::string> calls;
  hooks(*stone).onClicked = [&calls] { calls.push_back("before"); };
  stateBangdingClicked(*stone);
  // The binding keeps the hook as it was when bound, so this later assignment has no effect on the
  // tap. Level code must therefore assign hooks first and bind afterwards.
  hooks(*stone).onClicked = [&calls] { calls.push_back("after"); };
  ui.tap(250, 250);
  EXPECT_EQ(calls, std::vector<std::string>{"before"});
}

TEST_F(Hooks, aDropPassesTheDraggedItemsNameThenThePropsOwn) {
  auto woodbox = prop(ui.root(), "woodbox", 400, 300);
  hooks(*woodbox).onDropOn = recorder();
  stateBangdingSelected(*woodbox);
  dropAt("axe", 450, 350);
  // The order of the pair counts: the dragged item first, the prop that was hit second.
  EXPECT_EQ(drops, (std::vector<Drop>{{"axe", "woodbox"}}));
}

TEST_F(Hooks, aPropBoundWithoutAHookStillTakesTheDropAndDoesNothing) {
  auto scene = test_support::component("scene", 0, 0, 1280, 720);
  ui.root().addChild(scene);
  // The scene lies behind the rock and listens too, so a drop that passed through the rock or
  // bubbled up from it would leave a "scene" entry in drops.
  scene->on(gui::EventType::Drop, [this](gui::EventContext&) { drops.emplace_back("scene", "scene"); });
  auto rock = test_support::component("rock", 100, 100, 100, 100);
  rock->setOpaque(true);
  scene->addChild(rock);
  stateBangdingSelected(*rock);
  hooks(*rock).onDropOn = recorder();  // too late for the binding
  dropAt("axe", 150, 150);
  EXPECT_TRUE(drops.empty()) << "the rock is the drop target; its binding had no hook";
}

TEST_F(Hooks, dragMovesLoopTheHighlightWithoutRestartingItAndADragEndStopsIt) {
  auto stone = prop(ui.root(), "stone", 0, 0);
  auto selected = addHighlight(*stone);
  stateBangdingSelected(*stone);
  stone->emit(gui::EventType::DragEnd);  // not playing: nothing to stop
  EXPECT_FALSE(selected->playing());
  stone->emit(gui::EventType::DragMove);
  ui.step(0.5);
  // About 1.5 after half of the one-second growth; the bound of 1.3 leaves room for the stepping
  // of frames.
  const float halfway = stone->scaleX();
  EXPECT_GT(halfway, 1.3f);
  // Drag moves arrive again and again while the finger is over a prop. A restart would throw the
  // scale back to about 1, so one frame later it must be larger than halfway instead.
  stone->emit(gui::EventType::DragMove);
  ui.frame();
  EXPECT_GT(stone->scaleX(), halfway) << "a second notification restarted the highlight";
  // This passes the one-second end of the first run, so a transition that is still playing must
  // have begun again.
  ui.step(1.0);
  EXPECT_TRUE(selected->playing()) << "the highlight loops";
  stone->emit(gui::EventType::DragEnd);
  EXPECT_FALSE(selected->playing());
}

TEST_F(Hooks, aPropWithoutAHighlightStillCallsItsHookOnADrop) {
  auto stone = prop(ui.root(), "stone", 0, 200);
  hooks(*stone).onDropOn = recorder();
  stateBangdingSelected(*stone);
  // No "selected" transition exists here, so both notifications must pass without effect and leave
  // the drop binding working.
  stone->emit(gui::EventType::DragMove);
  stone->emit(gui::EventType::DragEnd);
  dropAt("shuzhi", 50, 250);
  EXPECT_EQ(drops, (std::vector<Drop>{{"shuzhi", "stone"}}));
}

TEST_F(Hooks, aPropBoundTwiceCallsItsHookTwicePerDrop) {
  auto stone = prop(ui.root(), "stone", 0, 200);
  hooks(*stone).onDropOn = recorder();
  stateBangdingSelected(*stone);
  // Binding adds a listener and does not replace the earlier one, so a prop should be bound once
  // unless a doubled hook is wanted.
  stateBangdingSelected(*stone);
  dropAt("axe", 50, 250);
  EXPECT_EQ(drops.size(), 2u);
}

TEST_F(Hooks, aHookMayDisposeItsOwnProp) {
  auto stone = prop(ui.root(), "stone", 0, 200);
  // The hook holds its prop weakly; with a strong reference the prop's own hook would hold the
  // prop itself.
  hooks(*stone).onDropOn = [this, weak = gui::WeakRef<gui::Component>(stone)](const std::string& d, const std::string& t) {
    drops.emplace_back(d, t);
    if (auto s = weak.lock()) s->dispose();
  };
  stateBangdingSelected(*stone);
  dropAt("axe", 50, 250);
  // The prop is disposed by now, so the second drop finds no target there and the count stays at
  // one.
  dropAt("axe", 50, 250);
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_TRUE(stone->isDisposed());
}

TEST_F(Hooks, aSwitchFlipsItsPageAfterTellingTheNewState) {
  auto lamp = prop(ui.root(), "lamp", 600, 100);
  auto c1 = std::make_shared<gui::Controller>("c1", std::vector<std::string>{"off", "on"});
  lamp->addController(c1);
  // Starts on "on". The first tap tells false while the page is still 1 and then turns to page 0;
  // the second tells true on page 0 and then turns to page 1.
  c1->setSelectedIndex(1);
  std::vector<std::pair<bool, int>> calls;  // (state told, page while told)
  hooks(*lamp).onSwitch = [&calls, c1](bool on) { calls.emplace_back(on, c1->selectedIndex()); };
  stateBangdingSwitched(*lamp);
  ui.tap(650, 150);
  EXPECT_EQ(c1->selectedIndex(), 0);
  ui.tap(650, 150);
  EXPECT_EQ(c1->selectedIndex(), 1);
  EXPECT_EQ(calls, (std::vector<std::pair<bool, int>>{{false, 1}, {true, 0}}));
}

// The switch takes its state from the controller "c1"; without one there is no state to tell, so
// the hook stays silent.
TEST_F(Hooks, aSwitchWithoutItsControllerIgnoresTaps) {
  auto lamp = prop(ui.root(), "lamp", 600, 100);
  int calls = 0;
  hooks(*lamp).onSwitch = [&calls](bool) { ++calls; };
  stateBangdingSwitched(*lamp);
  ui.tap(650, 150);
  EXPECT_EQ(calls, 0);
}

TEST_F(Hooks, hooksAreEmptyOnANewComponentAndGoWithItsDisposal) {
  auto stone = prop(ui.root(), "stone", 0, 0);
  EXPECT_FALSE(hooks(*stone).onClicked);
  EXPECT_FALSE(hooks(*stone).onDropOn);
  EXPECT_FALSE(hooks(*stone).onSwitch);
  hooks(*stone).onClicked = [] {};
  stone->dispose();
  // Asking for the hooks of a disposed component is still allowed; it yields empty ones, not those
  // assigned before.
  EXPECT_FALSE(hooks(*stone).onClicked);
}

}  // namespace
}  // namespace game
