/*
 * Plays whole drags through the pointer: an entry's DragStart handler hands over to the
 * DragDropManager, whose agent follows the pointer until release, when a Drop goes to what lies
 * underneath and a DragEnd to the agent. Level builds the scene, and handlers write to its
 * journal, so comparing the journal checks both what arrived and in which order. Later tests
 * cancel, reset, dispose or start a new drag from inside those handlers.
 */
#include "gui/DragDropManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gui/Component.h"
#include "gui/InputDispatcher.h"
#include "gui/Loader.h"
#include "gui/Toolkit.h"
#include "support/GuiFixture.h"

namespace gui {
namespace {

using test_support::box;
using test_support::component;
using Journal = std::vector<std::string>;

constexpr const char* kAxeIcon = "ui://testpkg/axe";

// A level in miniature: a backpack entry "axe" that hands itself to the drag agent when dragged
// (and is used up, as the game does), a prop "woodbox" with a lid, and a rock beside it.
struct Level {
  test_support::GuiFixture ui;
  Ref<Component> backpack = component("backpack", 0, 600, 400, 120);
  Ref<Object> axe = box("axe", 10, 10, 100, 100);  // root 10..110 x 610..710
  Ref<Component> woodbox = component("woodbox", 500, 100, 200, 200);
  Ref<Object> lid = box("lid", 0, 0, 200, 50);  // root 500..700 x 100..150
  Ref<Object> rock = box("rock", 900, 100, 100, 100);
  Journal journal;
  // Read when the drag starts and not when Level is built, so a test can clear it after
  // construction.
  bool useUpEntry = true;

  Level() {
    // Makes the whole 200 x 200 box take hits; without it only the lid could be hit.
    woodbox->setOpaque(true);
    woodbox->addChild(lid);
    backpack->addChild(axe);
    ui.root().addChild(backpack);
    ui.root().addChild(woodbox);
    ui.root().addChild(rock);
    axe->setDraggable(true);
    // The handler is stored on the axe itself, so a strong reference in it would keep the axe
    // alive for good.
    WeakRef<Object> entry = axe;
    axe->on(EventType::DragStart, [this, entry](EventContext& ctx) {
      // Stops the axe from being dragged itself, because the agent takes its place.
      ctx.preventDefault();
      auto e = entry.lock();
      if (!e) return;
      // The entry goes along as the drag's data before it is disposed, so a drop can still name it
      // as "axe".
      dragDrop().startDrag(e.get(), kAxeIcon, Ref<Object>(e));
      if (useUpEntry) e->dispose();
    });
  }
  DragDropManager& dragDrop() { return ui.toolkit().dragDrop(); }
  Ref<Loader> agent() { return dragDrop().agentRef(); }

  // Drop handlers that write what arrived.
  void acceptDrops(Object& target) {
    target.on(EventType::Drop, [this](EventContext& ctx) {
      auto dropped = ctx.dataObject();
      journal.push_back("drop " + ctx.sender()->name() + " " + (dropped ? dropped->name() : "nothing"));
    });
  }
  // Attaches to the agent of the moment; an agent made after a reset does not have these handlers.
  void endHandler(const std::string& name) {
    agent()->on(EventType::DragEnd, [this, name](EventContext&) { journal.push_back(name); });
  }
  // Presses the axe and moves far enough to start the drag.
  void pickUpAxe() {
    // (60, 660) is the centre of the axe, and the move of 10 across and 20 up is enough to count
    // as a drag.
    ui.press(60, 660);
    ui.move(70, 640);
  }
};

TEST(DragDrop, theAgentIsAnUntouchableLoaderCentredOnTheFingerAboveEverything) {
  Level l;
  l.pickUpAxe();
  Ref<Loader> agent = l.agent();
  ASSERT_TRUE(l.dragDrop().dragging());
  EXPECT_EQ(agent->parent(), &l.ui.root());
  EXPECT_EQ(agent->url(), kAxeIcon);
  EXPECT_FALSE(agent->touchable());
  EXPECT_EQ(agent->sortingOrder(), INT_MAX);
  // The pointer is at (70, 640) and the agent is 100 x 100, so its box starts 50 to the left and
  // 50 above: (20, 590).
  EXPECT_EQ(agent->rootBounds(), (Rect{20, 590, 100, 100}));
  // A panel opened during the drag still stays below the agent.
  auto panel = component("panel", 0, 0, 1280, 720);
  panel->setSortingOrder(1000);
  l.ui.root().addChild(panel);
  // The last child is drawn on top. The panel's order of 1000 stays below the agent's INT_MAX
  // although it was added later.
  EXPECT_EQ(l.ui.root().children().back(), agent);

  l.ui.move(600, 200);
  EXPECT_EQ(agent->rootBounds(), (Rect{550, 150, 100, 100}));
  l.ui.release(600, 200);
  EXPECT_FALSE(l.dragDrop().dragging());
  EXPECT_EQ(agent->parent(), nullptr);
}

TEST(DragDrop, theDropArrivesBeforeEveryDragEndHandlerWhichRunInTheOrderAttached) {
  Level l;
  // The game's handlers are attached before the prop becomes a drop target.
  l.endHandler("end1");
  l.endHandler("end2");
  l.acceptDrops(*l.woodbox);
  l.pickUpAxe();
  l.ui.move(600, 250);
  l.ui.release(600, 250);
  EXPECT_EQ(l.journal, (Journal{"drop woodbox axe", "end1", "end2"}));
}

TEST(DragDrop, theDropWalksUpToTheFirstObjectWithDropHandlersAndCarriesThePointer) {
  Level l;
  l.acceptDrops(*l.woodbox);
  Vec2 dropPointer, endPointer;
  l.woodbox->on(EventType::Drop, [&](EventContext& ctx) { dropPointer = ctx.pointer; });
  l.agent()->on(EventType::DragEnd, [&](EventContext& ctx) { endPointer = ctx.pointer; });
  l.pickUpAxe();
  l.ui.move(550, 120);
  l.ui.release(560, 125);  // on the lid, which takes no drops
  EXPECT_EQ(l.journal, (Journal{"drop woodbox axe"}));
  EXPECT_EQ(dropPointer, (Vec2{560, 125}));
  EXPECT_EQ(endPointer, (Vec2{560, 125}));
  // The position equals the pointer although the box is centred on it, so the agent is anchored at
  // its middle. It can still be read after the drag.
  EXPECT_EQ(l.agent()->position(), (Vec2{560, 125}));
}

TEST(DragDrop, aDropOverNothingReachesNoOneButTheDragStillEnds) {
  Level l;
  l.acceptDrops(*l.woodbox);
  l.endHandler("end");
  l.pickUpAxe();
  // Clear of every object: the woodbox ends at (700, 300), the rock at (1000, 200) and the
  // backpack at x 400.
  l.ui.move(1100, 500);
  l.ui.release(1100, 500);
  EXPECT_EQ(l.journal, (Journal{"end"}));
}

TEST(DragDrop, theAgentFollowsEveryMoveWithDragMoveAndWhatIsUnderItStaysFindable) {
  Level l;
  Journal hover;
  std::vector<Vec2> moves;
  l.pickUpAxe();
  l.agent()->on(EventType::DragMove, [&](EventContext& ctx) { moves.push_back(ctx.pointer); });
  test_support::record(*l.woodbox, EventType::RollOver, hover);
  test_support::record(*l.woodbox, EventType::RollOut, hover);
  l.ui.move(600, 120);
  // The agent lies right under the pointer, yet the lid is found, because an untouchable object is
  // passed over.
  EXPECT_EQ(l.ui.toolkit().input().touchTarget(), l.lid);
  // y 400 is below the woodbox's bottom edge at 300, which gives the roll out.
  l.ui.move(600, 400);
  EXPECT_EQ(moves, (std::vector<Vec2>{{600, 120}, {600, 400}}));
  EXPECT_EQ(hover, (Journal{"rollOver woodbox", "rollOut woodbox"}));
}

TEST(DragDrop, anObjectOfAnyClassAsDataArrivesAsAnObject) {
  Level l;
  l.useUpEntry = false;
  l.acceptDrops(*l.woodbox);
  // This drag starts by a direct call and not by a press, so the pointer is first brought over the
  // woodbox.
  l.ui.move(600, 200);
  Ref<Component> bag = component("bag", 0, 0, 10, 10);
  l.dragDrop().startDrag(bag.get(), "ui://testpkg/bag", bag);
  l.ui.release(600, 200);
  EXPECT_EQ(l.journal, (Journal{"drop woodbox bag"}));
}

TEST(DragDrop, aSecondStartWhileDraggingIsIgnored) {
  Level l;
  l.acceptDrops(*l.woodbox);
  l.pickUpAxe();
  auto other = box("shovel", 0, 0, 10, 10);
  l.dragDrop().startDrag(other.get(), "ui://testpkg/shovel", Ref<Object>(other));
  EXPECT_EQ(l.agent()->url(), kAxeIcon);
  l.ui.move(600, 200);
  l.ui.release(600, 200);
  EXPECT_EQ(l.journal, (Journal{"drop woodbox axe"}));
}

TEST(DragDrop, noClickFollowsADragOfTheAgent) {
  Level l;
  // Keeps the entry alive, so the release lands on an object that could be clicked and an empty
  // list proves something.
  l.useUpEntry = false;
  Journal clicks;
  test_support::record(*l.axe, EventType::Click, clicks);
  test_support::record(*l.backpack, EventType::Click, clicks);
  l.pickUpAxe();
  l.ui.move(60, 660);
  l.ui.release(60, 660);  // back where it started, on the entry
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(l.dragDrop().dragging());
}

TEST(DragDrop, cancelStopsAtOnceWithNoDropAndNoDragEnd) {
  Level l;
  l.acceptDrops(*l.woodbox);
  l.endHandler("end");
  l.pickUpAxe();
  l.ui.move(600, 200);
  l.dragDrop().cancel();
  EXPECT_FALSE(l.dragDrop().dragging());
  EXPECT_EQ(l.agent()->parent(), nullptr);
  // The release after a cancel must not be taken for the end of a drag.
  l.ui.release(600, 200);
  EXPECT_TRUE(l.journal.empty());
}

TEST(DragDrop, aDragEndHandlerMayDisposeTheSourceAndTheTarget) {
  Level l;
  l.useUpEntry = false;
  l.acceptDrops(*l.woodbox);
  WeakRef<Object> axe = l.axe;
  WeakRef<Component> woodbox = l.woodbox;
  l.agent()->on(EventType::DragEnd, [axe, woodbox](EventContext&) {
    if (auto a = axe.lock()) a->dispose();
    if (auto w = woodbox.lock()) w->dispose();
  });
  // Attached after the disposing handler and still runs, because disposing the source and the
  // target leaves the agent alone.
  l.endHandler("after");
  l.pickUpAxe();
  l.ui.move(600, 200);
  l.ui.release(600, 200);
  EXPECT_EQ(l.journal, (Journal{"drop woodbox axe", "after"}));
  EXPECT_TRUE(l.axe->isDisposed());
  EXPECT_TRUE(l.woodbox->isDisposed());
  EXPECT_EQ(l.agent()->parent(), nullptr);
}

TEST(DragDrop, aDragEndHandlerMayResetTheManagerAndTheNextUseHasAFreshAgent) {
  Level l;
  l.acceptDrops(*l.woodbox);
  Ref<Loader> oldAgent = l.agent();
  Toolkit* tk = &l.ui.toolkit();
  // Disposes the very agent whose handlers are running. The reference held in oldAgent lets the
  // test look at it afterwards.
  oldAgent->on(EventType::DragEnd, [tk](EventContext&) { tk->resetDragDrop(); });
  l.endHandler("old handler");
  l.pickUpAxe();
  l.ui.move(600, 200);
  l.ui.release(600, 200);
  // The reset disposed the old agent mid-dispatch: its later handler never ran.
  EXPECT_EQ(l.journal, (Journal{"drop woodbox axe"}));
  EXPECT_TRUE(oldAgent->isDisposed());
  EXPECT_EQ(oldAgent->parent(), nullptr);
  // Checked before the next use of dragDrop(), which would make a new manager.
  EXPECT_FALSE(l.ui.toolkit().hasDragDrop());

  // A new entry dragged the same way uses a new agent without the old handlers.
  l.axe = box("axe", 10, 10, 100, 100);
  l.axe->setDraggable(true);
  l.backpack->addChild(l.axe);
  Level* level = &l;
  // The handler that Level attached went with the old axe, so the new entry needs its own. This
  // one does not dispose the entry.
  l.axe->on(EventType::DragStart, [level](EventContext& ctx) {
    ctx.preventDefault();
    level->dragDrop().startDrag(ctx.sender(), kAxeIcon, ctx.sender()->self());
  });
  l.journal.clear();
  l.pickUpAxe();
  EXPECT_NE(l.agent(), oldAgent);
  EXPECT_EQ(l.agent()->parent(), &l.ui.root());
  l.ui.move(600, 200);
  l.ui.release(600, 200);
  EXPECT_EQ(l.journal, (Journal{"drop woodbox axe"}));
}

TEST(DragDrop, resettingDuringADragCancelsItAndRemovesTheAgent) {
  Level l;
  l.acceptDrops(*l.woodbox);
  l.endHandler("end");
  l.pickUpAxe();
  Ref<Loader> agent = l.agent();
  l.ui.toolkit().resetDragDrop();
  EXPECT_TRUE(agent->isDisposed());
  // The agent also has to leave the root's list of children, not just be marked disposed.
  EXPECT_EQ(l.ui.root().getChildIndex(*agent), -1);
  l.ui.move(600, 200);
  l.ui.release(600, 200);
  EXPECT_TRUE(l.journal.empty());
}

TEST(DragDrop, aDropHandlerThatCancelsSkipsTheDragEnd) {
  Level l;
  DragDropManager* dd = &l.dragDrop();
  // The drop has already been delivered when the cancel comes, so only the DragEnd is left to be
  // held back.
  l.woodbox->on(EventType::Drop, [dd](EventContext&) { dd->cancel(); });
  l.endHandler("end");
  l.pickUpAxe();
  l.ui.move(600, 200);
  l.ui.release(600, 200);
  EXPECT_TRUE(l.journal.empty());
  EXPECT_EQ(l.agent()->parent(), nullptr);
}

TEST(DragDrop, aDragEndHandlerMayStartTheNextDrag) {
  Level l;
  l.acceptDrops(*l.woodbox);
  auto shovel = box("shovel", 0, 0, 10, 10);
  DragDropManager* dd = &l.dragDrop();
  WeakRef<Object> weakShovel = shovel;
  l.agent()->on(EventType::DragEnd, [dd, weakShovel](EventContext&) {
    // A start during a drag is ignored, so the first drag has to count as finished before its
    // DragEnd handlers run.
    if (auto s = weakShovel.lock()) dd->startDrag(s.get(), "ui://testpkg/shovel", Ref<Object>(s));
  });
  l.pickUpAxe();
  l.ui.move(600, 200);
  l.ui.release(600, 200);
  EXPECT_TRUE(l.dragDrop().dragging());
  EXPECT_EQ(l.agent()->parent(), &l.ui.root());
  weakShovel.reset();  // the handler starts no third drag
  // With the handlers gone, the second release ends the shovel's drag without starting another.
  l.agent()->events().clear(EventType::DragEnd);
  // (600, 220) is still on the woodbox, which therefore receives the shovel as its second drop.
  l.ui.move(600, 220);
  l.ui.release(600, 220);
  EXPECT_EQ(l.journal, (Journal{"drop woodbox axe", "drop woodbox shovel"}));
}

}  // namespace
}  // namespace gui
