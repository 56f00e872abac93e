#pragma once
// How the game's panels are shown and closed on the UI root, and how timed steps that touch
// them are tied to their owners. Panels are sized to the root and centred horizontally;
// closing removes a panel from the root and disposes it. Everything here checks what it is
// given: a panel that has already gone is left alone.

#include <memory>
#include <string_view>
#include <utility>

#include "gui/Event.h"
#include "gui/Object.h"
#include "gui/Types.h"
#include "tween/Types.h"

namespace game {

// Sizes the panel to the UI root and sets x = (root width - panel width) / 2; not added.
void fitToRoot(gui::Object& panel);
// fitToRoot, then adds the panel to the root, above what is there.
void showOnRoot(const gui::Ref<gui::Object>& panel);
// Removes the panel from its parent and disposes it, if it is still alive.
void closePanel(const gui::WeakRef<gui::Object>& panel);

// Runs `action` on each click of `button`, beside the handlers it already has. The action holds
// what it touches weakly, as every panel button's does.
template <class Action>
void onClick(gui::Object& button, Action action) {
  button.on(gui::EventType::Click, [action = std::move(action)](gui::EventContext&) { action(); });
}
// The same for a package member, which may be missing: then nothing.
template <class Action>
void onClick(const gui::Ref<gui::Object>& button, Action action) {
  if (button) onClick(*button, std::move(action));
}

// The root's first child named `name`, when it is a live T; null when there is none or it is
// something else (a lookup by name checks what it finds).
gui::Ref<gui::Object> findOnRoot(std::string_view name);
template <class T>
gui::Ref<T> findOnRoot(std::string_view name) {
  return std::dynamic_pointer_cast<T>(findOnRoot(name));
}

// A new tween sequence that dies, silently, once `owner` is gone.
tween::SequenceRef sequenceOwnedBy(std::weak_ptr<const void> owner);

}  // namespace game
