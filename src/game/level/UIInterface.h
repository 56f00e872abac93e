#pragma once
// The panel operations every component has: put it on the UI root as a full-screen panel, hide
// it, take it off again. Safe on a disposed component (nothing happens) and from the
// component's own handlers.

#include "gui/Component.h"

namespace game {

// Makes the root its home, sizes it to the root and keeps it so (a size relation), and adds it
// above everything on the root.
void ShowUI(gui::Component& component);
// Makes it invisible where it is.
void HideUI(gui::Component& component);
// Takes it off the root (if it is there), then disposes it.
void RemoveUI(gui::Component& component);

}  // namespace game
