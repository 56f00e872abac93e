/*
 * Connects a component's stored hooks, or any callback given directly, to its click, drag and drop
 * events. The free functions pass a copy of the hook to the ComponentEx functions, which register
 * the handlers. Controllers and transitions are looked up by name when an event fires, so a
 * component without them simply shows no change.
 */
#include "game/level/ComponentEx.h"

#include <string>
#include <utility>

#include "gui/Controller.h"
#include "gui/Event.h"
#include "gui/Transition.h"

namespace game {

namespace {

// Null when the event has no sender or the sender is not a component; the handlers test for both
// at once.
gui::Component* componentOf(gui::EventContext& ctx) { return dynamic_cast<gui::Component*>(ctx.sender()); }

gui::Ref<gui::Transition> highlightOf(gui::EventContext& ctx) {
  gui::Component* component = componentOf(ctx);
  return component ? component->getTransition("selected") : nullptr;
}

}  // namespace

ComponentHooks& hooks(gui::Component& component) { return component.attachment<ComponentHooks>(); }

void stateBangdingClicked(gui::Component& component) {
  ComponentEx::stateBangdingClicked(component, hooks(component).onClicked);
}

void stateBangdingSwitched(gui::Component& component) {
  ComponentEx::stateBangdingSwitched(component, hooks(component).onSwitch);
}

void stateBangdingSelected(gui::Component& component) {
  ComponentEx::stateBangdingSelected(component, hooks(component).onDropOn);
}

void ComponentEx::stateBangdingClicked(gui::Component& component, ClickHook callback) {
  component.on(gui::EventType::Click, [callback = std::move(callback)](gui::EventContext&) {
    if (callback) callback();
  });
}

void ComponentEx::stateBangdingSwitched(gui::Component& component, SwitchHook callback) {
  component.on(gui::EventType::Click, [callback = std::move(callback)](gui::EventContext& ctx) {
    gui::Component* self = componentOf(ctx);
    const gui::Ref<gui::Controller> c1 = self ? self->getController("c1") : nullptr;
    if (!c1) return;
    // Any page other than 1 counts as off: a tap on page 0 or 2 reports true and goes to 1, a tap
    // on page 1 reports false and goes to 0.
    const bool on = c1->selectedIndex() != 1;
    // The callback sees the old page; it may dispose the component, which the controller outlives here.
    if (callback) callback(on);
    c1->setSelectedIndex(on ? 1 : 0);
  });
}

void ComponentEx::stateBangdingSelected(gui::Component& component, DropHook callback) {
  component.on(gui::EventType::DragMove, [](gui::EventContext& ctx) {
    // Move notifications keep coming during a drag; the playing test stops each one from
    // restarting the loop.
    if (auto selected = highlightOf(ctx); selected && !selected->playing()) selected->play(-1);
  });
  component.on(gui::EventType::DragEnd, [](gui::EventContext& ctx) {
    if (auto selected = highlightOf(ctx); selected && selected->playing()) selected->stop();
  });
  component.on(gui::EventType::Drop, [callback = std::move(callback)](gui::EventContext& ctx) {
    gui::Component* self = componentOf(ctx);
    const gui::Ref<gui::Object> carried = ctx.dataObject();
    if (!self || !carried || !callback) return;
    // Copies: the callback may dispose either object.
    const std::string dragged = carried->name(), target = self->name();
    callback(dragged, target);
  });
}

}  // namespace game
