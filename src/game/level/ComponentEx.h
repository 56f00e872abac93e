#pragma once
// What a level script says a prop does: three hooks every component carries (a tap, a toggle,
// an item dropped on it) and the binding operations that connect them to the component's
// events. A hook is read when it is bound: assign it first, then bind.
//
//   hooks(*content->m_stone).onDropOn = [weakScript](const std::string& dragged, const std::string& target) {...};
//   stateBangdingSelected(*content->m_stone);
//
// The handlers a binding adds reach the component through the event's sender, so they keep
// nothing alive; each binding call adds its handlers again.

#include <functional>
#include <string>

#include "gui/Component.h"

namespace game {

// (name of the dragged item, name of the component it was dropped on)
using DropHook = std::function<void(const std::string& dragged, const std::string& target)>;
// The switch's new state.
using SwitchHook = std::function<void(bool on)>;
using ClickHook = std::function<void()>;

// The hooks of one component, kept on it as a game-side attachment; all empty at first and
// cleared when the component is disposed. Callbacks capture weak references only.
struct ComponentHooks {
  DropHook onDropOn;
  SwitchHook onSwitch;
  ClickHook onClicked;
};

// The component's hooks (made on first use).
ComponentHooks& hooks(gui::Component& component);

// Bind the hook the component holds now; assigning the hook later changes nothing for this binding.
void stateBangdingClicked(gui::Component& component);
void stateBangdingSwitched(gui::Component& component);
void stateBangdingSelected(gui::Component& component);

// The binding work itself, for any callback.
struct ComponentEx {
  ComponentEx() = delete;

  // A click calls `callback`.
  static void stateBangdingClicked(gui::Component& component, ClickHook callback);
  // A click flips page 1 / 0 of the component's controller "c1", calling `callback` with the new
  // state before the page changes; without a "c1" taps are ignored.
  static void stateBangdingSwitched(gui::Component& component, SwitchHook callback);
  // Drag-move notifications loop the component's "selected" transition, a drag-end one stops
  // it, and a drop calls `callback` with the carried object's name and the component's name.
  // The drop handler makes the component a drop target even when `callback` is empty.
  static void stateBangdingSelected(gui::Component& component, DropHook callback);
};

}  // namespace game
