#pragma once
// Playing a level by keyboard: ←/→ pan, Tab and Shift+Tab move a focus ring over everything the
// player could tap in the view and the backpack entries (and the trash), Enter or Space taps the
// focused thing as a finger would (so an entry, then a target, is the keyboard's tap-then-tap),
// 1–4 select a backpack entry, H opens the hints and Esc first lets go of a selected entry.
//
// The ring sits only on what a finger could reach now: never on something hidden, covered (by a
// panel, by the input block of a story step) or off the screen; it follows the views as they pan
// and finds the next thing when its own goes.
//
// Owned by the level's controller, which it serves; the ring lives on the UI root, held weakly,
// and goes with the level.

#include <optional>
#include <vector>

#include "engine/Input.h"
#include "game/core/FocusRing.h"
#include "gui/Types.h"

namespace game {

class LevelController;

class LevelKeys {
 public:
  // `level` owns these keys and outlives them.
  explicit LevelKeys(LevelController& level) : level_(level) {}
  LevelKeys(const LevelKeys&) = delete;
  LevelKeys& operator=(const LevelKeys&) = delete;

  // Hands the level's keys to the game's key controller.
  void connect();
  // A key the panels on top did not take; true when the level used it.
  bool onKey(const engine::KeyEvent& key);
  // Once a frame: the ring follows its thing, finds another when it has gone, hides while covered.
  void follow();
  // The ring goes (the level is leaving).
  void clear();

  // What the ring is on, or null.
  gui::Ref<gui::Object> focused() const;
  // The ring itself while it is shown, or null.
  gui::Ref<gui::Object> ring() const;
  // What a finger could tap now, in the ring's order: the view's props, people and items from
  // left to right, then the backpack entries, then the trash.
  std::vector<gui::Ref<gui::Object>> tappables() const;
  // A point (root space) where a finger would reach `object`, or none when it is hidden,
  // covered or off the screen.
  std::optional<gui::Vec2> reachAt(gui::Object& object) const;

 private:
  // False when nothing is in reach.
  bool moveFocus(int step);
  void focus(const gui::Ref<gui::Object>& object);
  // Taps the focused thing where a finger would.
  bool tapFocused();
  // Selects backpack entry `index` (from 0) as a tap on it would.
  bool selectEntry(int index);
  // Presses the button as a tap would, when a finger could reach it.
  bool press(const gui::Ref<gui::Object>& button);
  // Whether `object` is still something the ring may stay on (it may be covered for a while).
  bool stillThere(const gui::Object& object) const;

  LevelController& level_;
  gui::WeakRef<gui::Object> focused_;
  FocusRing ring_{"focusRing"};
  // Set by the first key that moves the focus: until then no ring shows.
  bool inUse_ = false;
};

}  // namespace game
