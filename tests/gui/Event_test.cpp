/*
 * Exercises event dispatch on plain objects and on a small component tree. Handlers are registered
 * with on, run by emit on one object or by bubble from an object up through its parents, and write
 * to a local string or counter that the test then compares. A handler list may change while it is
 * being dispatched, so the first two tests pin what a running event does with a removal and an
 * addition.
 */
#include "gui/Event.h"

#include <gtest/gtest.h>

#include "gui/Component.h"

namespace gui {
namespace {

TEST(Event, aHandlerRemovedDuringDispatchIsNotCalledAfterwards) {
  auto o = std::make_shared<Object>();
  std::string trace;
  ListenerId second = 0;
  o->on(EventType::Click, [&](EventContext&) {
    trace += "1";
    // The id is captured by reference because the second handler is registered after this one; by
    // the time an event runs it holds the real id.
    o->off(EventType::Click, second);
  });
  second = o->on(EventType::Click, [&](EventContext&) { trace += "2"; });
  o->emit(EventType::Click);
  o->emit(EventType::Click);
  EXPECT_EQ(trace, "11");
}

TEST(Event, aHandlerAddedDuringDispatchRunsFromTheNextEvent) {
  auto o = std::make_shared<Object>();
  int added = 0;
  bool once = false;
  o->on(EventType::Click, [&](EventContext&) {
    if (!once) o->on(EventType::Click, [&](EventContext&) { ++added; });
    once = true;
  });
  o->emit(EventType::Click);
  EXPECT_EQ(added, 0);
  o->emit(EventType::Click);
  EXPECT_EQ(added, 1);
}

TEST(Event, anOwnedHandlerDiesWithItsOwner) {
  auto o = std::make_shared<Object>();
  auto owner = std::make_shared<int>(0);
  int calls = 0;
  o->on(EventType::Click, [&](EventContext&) { ++calls; }, owner);
  o->emit(EventType::Click);
  // The listener must not keep its owner alive, or this reset would not end it.
  owner.reset();
  o->emit(EventType::Click);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(o->hasListeners(EventType::Click));
}

TEST(Event, setReplacesEarlierHandlers) {
  auto o = std::make_shared<Object>();
  std::string trace;
  o->on(EventType::Click, [&](EventContext&) { trace += "a"; });
  o->events().set(EventType::Click, [&](EventContext&) { trace += "b"; });
  o->emit(EventType::Click);
  EXPECT_EQ(trace, "b");
}

TEST(Event, bubblingRunsParentsUntilStoppedAndKeepsTheInitiator) {
  auto outer = std::make_shared<Component>(), inner = std::make_shared<Component>();
  auto leaf = std::make_shared<Object>();
  outer->setName("outer");
  inner->setName("inner");
  leaf->setName("leaf");
  inner->addChild(leaf);
  outer->addChild(inner);
  std::string trace;
  auto record = [&](EventContext& ctx) { trace += ctx.sender()->name() + "<" + ctx.initiator()->name() + " "; };
  leaf->on(EventType::Click, record);
  inner->on(EventType::Click, [&](EventContext& ctx) {
    record(ctx);
    ctx.stopPropagation();
  });
  outer->on(EventType::Click, record);
  EventContext ctx(EventType::Click, leaf.get(), leaf.get());
  leaf->bubble(ctx);
  // Each entry is sender<initiator: the sender moves up to inner while the initiator stays leaf,
  // and outer is absent because inner stopped the event.
  EXPECT_EQ(trace, "leaf<leaf inner<leaf ");
}

TEST(Event, dropDataCarriesTheDroppedObject) {
  auto target = std::make_shared<Object>();
  auto dragged = std::make_shared<Object>();
  dragged->setName("axe");
  std::string got;
  target->on(EventType::Drop, [&](EventContext& ctx) { got = ctx.dataObject() ? ctx.dataObject()->name() : "none"; });
  EventContext ctx(EventType::Drop, target.get(), target.get());
  ctx.data = dragged;
  target->emit(ctx);
  EXPECT_EQ(got, "axe");
}

}  // namespace
}  // namespace gui
