#pragma once
// The keyboard's way round every screen that has no keys of its own (the title, the chapter page,
// the level lists, the book, the story list, the settings, any panel, a level's panels too):
// Tab and Shift+Tab move the focus ring over what a finger could tap now, in reading order (row by
// row, top to bottom, left to right; the entries of a list in the list's own order, scrolled into
// view as the ring reaches them); Enter or Space press the focused thing as a tap would.
//
// Only what a finger would reach counts: shown, enabled, not covered by anything over it, not a
// layer over the whole screen. While the focused thing is gone or covered (a new page, a panel over
// it) the ring hides. Its ring is "screenFocusRing", a level's own is "focusRing".
//
// Owned by the key controller; the ring lives on the UI root, held weakly.

#include <optional>
#include <vector>

#include "game/core/FocusRing.h"
#include "gui/Types.h"

namespace game {

class ScreenFocus {
 public:
  // Tab (+1) or Shift+Tab (-1); false when nothing on the screen takes a tap.
  bool move(int step);
  // Enter or Space: presses the focused thing when the ring shows on it; else false.
  bool pressFocused();
  // Once a frame: the ring follows its thing, and hides when it has gone or is covered.
  void follow();
  void clear();

  gui::Ref<gui::Object> focused() const;
  // What a finger could tap now, in the ring's order.
  static std::vector<gui::Ref<gui::Object>> tappables();
  // A point (root space) where a finger would reach `object`, or none.
  static std::optional<gui::Vec2> reachAt(gui::Object& object);

 private:
  void focus(const gui::Ref<gui::Object>& object);

  gui::WeakRef<gui::Object> focused_;
  FocusRing ring_{"screenFocusRing"};
};

}  // namespace game
