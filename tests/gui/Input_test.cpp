/*
 * Checks how pointer presses, moves and releases turn into touch, click, roll and drag events on a
 * tree of GUI objects. All tests but the first build a fresh Scene, steer the pointer through its
 * GuiFixture and then compare the journal, the objects' state or both. The journal holds lines
 * such as "click icon" in the order the handlers ran, so it shows the target and the bubbling path
 * at once. Recorders must be attached before the pointer acts, and tests with several steps clear
 * the journal in between.
 */
#include "gui/InputDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/Component.h"
#include "gui/Object.h"
#include "support/GuiFixture.h"

namespace gui {
namespace {

using test_support::box;
using test_support::component;
using test_support::record;
using Journal = std::vector<std::string>;

// A panel at (100, 100) holding a card, which holds an icon; and a stone beside the panel.
struct Scene {
  // Declared first, so it is built before the objects and destroyed after the Refs and the journal
  // below it.
  test_support::GuiFixture ui;
  // Offsets add up through the parents, so on both screen axes the panel spans 100..400, the card
  // 150..350 and the icon 200..300; the stone covers 600..700 by 100..200. The tests rely on this:
  // (210, 210) is the icon, (170, 170) the card alone, (650, 150) the stone and (900, 600)
  // nothing.
  Ref<Component> panel = component("panel", 100, 100, 300, 300);
  Ref<Component> card = component("card", 50, 50, 200, 200);
  Ref<Object> icon = box("icon", 50, 50, 100, 100);
  Ref<Object> stone = box("stone", 600, 100, 100, 100);
  Journal journal;

  Scene() {
    // Opaque: their own boxes take touches where no child does.
    panel->setOpaque(true);
    card->setOpaque(true);
    card->addChild(icon);
    panel->addChild(card);
    ui.root().addChild(panel);
    ui.root().addChild(stone);
  }
  // Hooks a recorder for one event type to all four objects, so a bubbling event leaves one line
  // for each object it reaches.
  void recordAll(EventType type) {
    // The casts give the braced list a single element type: panel and card yield Component*, the
    // other two Object*, and the loop cannot deduce a type from a mix.
    for (Object* o : {static_cast<Object*>(panel.get()), static_cast<Object*>(card.get()), icon.get(), stone.get()})
      record(*o, type, journal);
  }
};

// The block is added after the button and so lies over it at (120, 120). Its only child refuses
// touches, so the click on the block can come only from its being opaque.
TEST(Input, aCoveringBlockSwallowsTheTapAndAHiddenBlockLetsItThrough) {
  test_support::GuiFixture ui;
  Journal journal;
  auto button = box("button", 100, 100, 80, 40);
  ui.root().addChild(button);
  // A full-screen block whose picture does not take touches: the block's own box does.
  auto block = component("block", 0, 0, 1280, 720);
  block->setOpaque(true);
  auto shade = box("shade", 0, 0, 1280, 720);
  shade->setTouchable(false);
  block->addChild(shade);
  ui.root().addChild(block);
  record(*button, EventType::Click, journal);
  record(*block, EventType::Click, journal);

  ui.tap(120, 120);
  EXPECT_EQ(journal, (Journal{"click block"}));
  block->setVisible(false);
  journal.clear();
  ui.tap(120, 120);
  EXPECT_EQ(journal, (Journal{"click button"}));
}

// Each event climbs from icon to panel before the next type starts, and the click comes after the
// last touchEnd. The panel's handler sees the release point in screen coordinates, (212, 211), not
// the press point and not a panel-local (112, 111).
TEST(Input, touchEventsAndTheClickBubbleFromThePressedObjectWithThePointer) {
  Scene s;
  for (EventType t : {EventType::TouchBegin, EventType::TouchMove, EventType::TouchEnd, EventType::Click})
    s.recordAll(t);
  Vec2 clickPointer;
  s.panel->on(EventType::Click, [&](EventContext& ctx) { clickPointer = ctx.pointer; });

  s.ui.press(210, 210);
  s.ui.move(212, 211);
  s.ui.release(212, 211);
  EXPECT_EQ(s.journal, (Journal{"touchBegin icon", "touchBegin card", "touchBegin panel", "touchMove icon",
                                "touchMove card", "touchMove panel", "touchEnd icon", "touchEnd card",
                                "touchEnd panel", "click icon", "click card", "click panel"}));
  EXPECT_EQ(clickPointer, (Vec2{212, 211}));
}

// The card's own recorder still logs the click; only the step up to the panel is cut off.
TEST(Input, stoppingPropagationKeepsTheClickFromTheParents) {
  Scene s;
  s.recordAll(EventType::Click);
  s.card->on(EventType::Click, [](EventContext& ctx) { ctx.stopPropagation(); });
  s.ui.tap(210, 210);
  EXPECT_EQ(s.journal, (Journal{"click icon", "click card"}));
}

// One gesture of a press, a single move to via and a release. Empty clicks mean that none of the
// scene's objects may be clicked.
struct ReleaseCase {
  const char* what;
  Vec2 press, via, release;
  Journal clicks;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.what; }

class ClickRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ClickRelease, aClickNeedsTheReleaseOnThePressedObject) {
  const ReleaseCase& c = GetParam();
  Scene s;
  s.recordAll(EventType::Click);
  s.ui.press(c.press.x, c.press.y);
  s.ui.move(c.via.x, c.via.y);
  s.ui.release(c.release.x, c.release.y);
  EXPECT_EQ(s.journal, c.clicks) << c.what;
}

// The pressed object is clicked if the release lands on it or on something inside it, wherever the
// pointer went in between. Going from the icon to (170, 170) clicks nothing, although the card
// contains both points; the reverse clicks the card but not the icon, which was never pressed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickRelease,
    ::testing::Values(
        ReleaseCase{"same spot", {210, 210}, {210, 210}, {210, 210}, {"click icon", "click card", "click panel"}},
        ReleaseCase{"elsewhere on the icon", {210, 210}, {240, 240}, {240, 240}, {"click icon", "click card", "click panel"}},
        ReleaseCase{"away and back", {210, 210}, {650, 150}, {210, 210}, {"click icon", "click card", "click panel"}},
        ReleaseCase{"on its parent only", {210, 210}, {170, 170}, {170, 170}, {}},
        ReleaseCase{"on another object", {210, 210}, {650, 150}, {650, 150}, {}},
        ReleaseCase{"on nothing", {210, 210}, {900, 600}, {900, 600}, {}},
        ReleaseCase{"pressed on the card, released on its icon", {170, 170}, {210, 210}, {210, 210},
                    {"click card", "click panel"}}));

// Only the difference between the old and the new chain is reported: from the icon back to the
// card, the card and the panel stay under the pointer and hear nothing.
TEST(Input, rollOverAndOutFollowTheChainUnderThePointer) {
  Scene s;
  s.recordAll(EventType::RollOver);
  s.recordAll(EventType::RollOut);

  s.ui.move(210, 210);  // onto the icon: outermost first
  EXPECT_EQ(s.journal, (Journal{"rollOver panel", "rollOver card", "rollOver icon"}));
  s.journal.clear();
  s.ui.move(170, 170);  // back onto the card only
  EXPECT_EQ(s.journal, (Journal{"rollOut icon"}));
  s.journal.clear();
  s.ui.move(650, 150);  // across to the stone: deepest first out, then in
  EXPECT_EQ(s.journal, (Journal{"rollOut card", "rollOut panel", "rollOver stone"}));
  s.journal.clear();
  s.ui.press(650, 150);  // a press and release on the same object changes nothing
  s.ui.release(650, 150);
  s.ui.move(900, 600);
  EXPECT_EQ(s.journal, (Journal{"rollOut stone"}));
}

// The move enters panel, card and icon at once. If rollOver bubbled, the panel's handler would log
// three initiators instead of its own name alone.
TEST(Input, rollEventsDoNotBubble) {
  Scene s;
  Journal seenByPanel;
  s.panel->on(EventType::RollOver, [&](EventContext& ctx) { seenByPanel.push_back(ctx.initiator()->name()); });
  s.ui.move(210, 210);
  EXPECT_EQ(seenByPanel, (Journal{"panel"}));
}

TEST(Input, theTouchTargetIsTheDeepestTouchableObjectUnderThePointer) {
  Scene s;
  s.ui.move(210, 210);
  EXPECT_EQ(s.ui.toolkit().input().touchTarget(), s.icon);
  // No move follows this change, so the target has to reflect the current touchable state rather
  // than that of the last move.
  s.icon->setTouchable(false);
  EXPECT_EQ(s.ui.toolkit().input().touchTarget(), s.card);
  s.ui.move(900, 600);
  EXPECT_EQ(s.ui.toolkit().input().touchTarget(), nullptr);
}

// The card moves by the whole way from the press, threshold included: (260, 270) minus (210, 210)
// is (50, 60), added to (50, 50). The move that crosses the threshold brings both dragStart and
// the first dragMove. The icon travels along and is still under the pointer at the release, so it
// is the drag that rules out the click. The panel logs nothing because drag events do not bubble.
TEST(Input, aDraggedObjectFollowsThePointerKeepingItsOffset) {
  Scene s;
  s.card->setDraggable(true);
  for (EventType t : {EventType::DragStart, EventType::DragMove, EventType::DragEnd, EventType::Click})
    s.recordAll(t);
  Vec2 startPointer;
  s.card->on(EventType::DragStart, [&](EventContext& ctx) { startPointer = ctx.pointer; });

  s.ui.press(210, 210);  // on the icon: its parent, the card, is what drags
  s.ui.move(213, 210);   // within the threshold: nothing yet
  EXPECT_EQ(s.card->position(), (Vec2{50, 50}));
  s.ui.move(230, 250);
  s.ui.move(260, 270);
  s.ui.release(260, 270);
  EXPECT_EQ(s.journal, (Journal{"dragStart card", "dragMove card", "dragMove card", "dragEnd card"}));
  EXPECT_EQ(startPointer, (Vec2{230, 250}));
  EXPECT_EQ(s.card->position(), (Vec2{100, 110}));
}

// The release is back on the pressed spot, where a plain press would click; a refused drag still
// uses up the gesture.
TEST(Input, aPreventedDragStartLeavesTheObjectInPlaceAndNoClickFollows) {
  Scene s;
  s.icon->setDraggable(true);
  for (EventType t : {EventType::DragStart, EventType::DragMove, EventType::DragEnd, EventType::Click})
    s.recordAll(t);
  s.icon->on(EventType::DragStart, [](EventContext& ctx) { ctx.preventDefault(); });
  s.ui.press(210, 210);
  s.ui.move(240, 240);
  s.ui.move(210, 210);
  s.ui.release(210, 210);
  EXPECT_EQ(s.journal, (Journal{"dragStart icon"}));
  EXPECT_EQ(s.icon->position(), (Vec2{50, 50}));
}

// The pointer travels (100, 40) on screen, which is (50, 20) in the units of a parent scaled by 2,
// so (50, 50) becomes (100, 70).
TEST(Input, aDragInsideAScaledParentMovesByTheParentsUnits) {
  Scene s;
  s.panel->setScale(2, 2);  // the card's space is twice as large on screen
  s.card->setDraggable(true);
  // The icon now covers 300..500 on screen.
  s.ui.drag(350, 350, 450, 390);
  EXPECT_EQ(s.card->position(), (Vec2{100, 70}));
}

TEST(Input, handlersThatDisposeWhatThePressTouchedEndTheGestureSafely) {
  Scene s;
  s.recordAll(EventType::Click);
  // The icon's press disposes the whole panel; the rest of the gesture finds nothing.
  s.icon->on(EventType::TouchBegin, [&s](EventContext&) { s.panel->dispose(); });
  s.ui.press(210, 210);
  s.ui.move(220, 220);
  s.ui.release(220, 220);
  // Disposing the panel reaches the icon two levels down; the scene's own Ref keeps the object
  // there to be asked.
  EXPECT_TRUE(s.icon->isDisposed());
  EXPECT_TRUE(s.journal.empty());
}

TEST(Input, aClickHandlerMayDisposeItsParentWhileTheClickBubbles) {
  Scene s;
  s.recordAll(EventType::Click);
  // Weak, because the handler is stored on a descendant of the panel: a strong Ref would let the
  // panel be kept alive by its own subtree.
  WeakRef<Component> panel = s.panel;
  s.icon->on(EventType::Click, [panel](EventContext&) {
    if (auto p = panel.lock()) p->dispose();
  });
  s.ui.tap(210, 210);
  // The icon was torn from the tree by the dispose: the click stops with it.
  EXPECT_EQ(s.journal, (Journal{"click icon"}));
  EXPECT_TRUE(s.card->isDisposed());
}

TEST(Input, aDraggedObjectDisposedByItsDragMoveGetsNoMore) {
  Scene s;
  s.card->setDraggable(true);
  s.recordAll(EventType::DragEnd);
  s.card->on(EventType::DragMove, [&s](EventContext&) { s.card->dispose(); });
  s.ui.drag(210, 210, 300, 300);
  EXPECT_TRUE(s.journal.empty());
}

// After cancelPress the release has no press left to end, so even touchEnd stays away; cancelClick
// in the next test drops only the click.
TEST(Input, aCancelledPressEndsWithoutTouchEndOrClick) {
  Scene s;
  s.recordAll(EventType::TouchEnd);
  s.recordAll(EventType::Click);
  s.ui.press(210, 210);
  s.ui.toolkit().input().cancelPress();
  s.ui.release(210, 210);
  EXPECT_TRUE(s.journal.empty());
}

TEST(Input, aCancelledClickStillEndsThePressButClicksNothing) {
  Scene s;
  s.recordAll(EventType::TouchEnd);
  s.recordAll(EventType::Click);
  // As a list does once a press has scrolled it; here decided as late as the release.
  Toolkit* tk = &s.ui.toolkit();
  // Runs while touchEnd is bubbling, between icon and panel, so a click can be called off until
  // that event has been handled.
  s.card->on(EventType::TouchEnd, [tk](EventContext&) { tk->input().cancelClick(); });
  s.ui.tap(210, 210);
  EXPECT_EQ(s.journal, (Journal{"touchEnd icon", "touchEnd card", "touchEnd panel"}));
  s.journal.clear();
  // This removes the card's recorder along with the cancelling handler, which is why "touchEnd
  // card" is absent from the second journal.
  s.card->events().clear(EventType::TouchEnd);
  s.ui.tap(210, 210);  // the next press starts afresh
  EXPECT_EQ(s.journal,
            (Journal{"touchEnd icon", "touchEnd panel", "click icon", "click card", "click panel"}));
}

TEST(Input, onlyThePrimaryButtonPresses) {
  Scene s;
  s.recordAll(EventType::Click);
  // Built by hand to set the button, which the press calls above do not pass.
  engine::PointerEvent e;
  e.type = engine::PointerEvent::Type::Down;
  e.pos = {210, 210};
  e.button = 2;
  s.ui.app().injectPointer(e);
  e.type = engine::PointerEvent::Type::Up;
  s.ui.app().injectPointer(e);
  s.ui.frame();
  EXPECT_TRUE(s.journal.empty());
  EXPECT_FALSE(s.ui.toolkit().input().pointerDown());
}

}  // namespace
}  // namespace gui
