#pragma once
// Tap-then-tap, beside dragging: a tap on a backpack entry selects it (it lifts and glows, and
// the props that take drops pulse faintly); a tap on a target then does exactly what dropping the
// item there would (LevelDrag::useOn). A tap on the same entry, on another entry or on anything
// in the scene that takes no drops changes or clears the selection.
//
// While an entry is selected a transparent catcher lies over the level's content, so a tap in the
// scene reaches no prop's own tap handler: the catcher finds what lies under it and uses the item
// there, or clears the selection. The pan arrows, the backpack and the trash stay above it.
//
// Owned by the level's controller, which it serves; the selection, the catcher and the glow are
// held weakly and go with the level.

#include <vector>

#include "gui/Event.h"
#include "gui/Types.h"

namespace game {

class LevelController;

class ItemSelection {
 public:
  // `level` owns this selection and outlives it.
  explicit ItemSelection(LevelController& level) : level_(level) {}
  ItemSelection(const ItemSelection&) = delete;
  ItemSelection& operator=(const ItemSelection&) = delete;

  // A tap on the backpack entry `entry`: selects it, or clears the selection when it was selected.
  void tapEntry(gui::Object& entry);
  // A tap on `target` (a drop target) while an entry is selected: the item is used on it as a
  // drop would use it, from `point` (root space); false, and nothing done, without a selection.
  bool useOn(const gui::Ref<gui::Object>& target, gui::Vec2 point);
  // The selected entry, or null.
  gui::Ref<gui::Object> selected() const;
  // Clears the selection: the entry settles, the catcher and the faint highlights go.
  void clear();
  // The catcher over the content while an entry is selected, or null.
  gui::Ref<gui::Object> catcher() const;
  // What a finger at `point` (root space) would reach if no catcher lay over the scene.
  gui::Ref<gui::Object> hitAt(gui::Vec2 point) const;
  // The drop target a finger at `point` would reach, the catcher set aside; null for none.
  gui::Ref<gui::Object> dropTargetAt(gui::Vec2 point) const;

 private:
  void select(gui::Object& entry);
  void onCatcherClick(gui::EventContext& context);
  // The faint pulse of every drop target in the content, on or off.
  void pulseTargets(bool on);

  LevelController& level_;
  gui::WeakRef<gui::Object> selected_;
  gui::WeakRef<gui::Object> glow_;
  gui::WeakRef<gui::Object> catcher_;
  std::vector<gui::WeakRef<gui::Object>> pulsing_;
};

}  // namespace game
