#pragma once
// The level's items: a tapped item flies as a copy into the backpack (four entries at most) and
// leaves the scene; an item no drop used flies back to the end of the backpack; an item dropped
// on the trash goes for good or comes back, as the player answers.
//
// Owned by the level's controller, which it serves. Flights and the trash's question reach the
// controller weakly; icons still flying go with the level (clear).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/Event.h"
#include "gui/Types.h"

namespace game {

class LevelController;

class LevelBackpack {
 public:
  // `level` owns this backpack and outlives it.
  explicit LevelBackpack(LevelController& level) : level_(level) {}
  LevelBackpack(const LevelBackpack&) = delete;
  LevelBackpack& operator=(const LevelBackpack&) = delete;

  // The click handler of every scene item (the context's sender is the item).
  void onClickedCanPickedUp(gui::EventContext& context);
  // Puts the last dragged item back: a new entry at the end of the backpack, reached by an icon
  // flying from where the drag agent (the context's sender) was let go.
  void createAReturnObj(gui::EventContext& context);
  // The trash's drop hook: asks whether to throw the dragged item away; no brings it back.
  void onDropOnComTrash(const std::string& dragged, const std::string& target);
  // The script's handler of an item thrown away in the trash (its name); empty for none.
  void setItemThrownAway(std::function<void(const std::string& item)> handler) { itemThrownAway_ = std::move(handler); }
  // Taps on items so far (a pickup, or the full-backpack message).
  std::uint64_t pickups() const { return pickups_; }
  // Icons still flying go (the level is leaving).
  void clear();

 private:
  // A new hidden entry of the item (package, component, name) at the end of the backpack,
  // draggable, with its hover and drag-start handlers; null without a backpack or the item.
  gui::Ref<gui::Object> newEntry(const std::string& package, const std::string& component, const std::string& name);
  // A new copy of the item on top of everything on the UI root, at `topLeft` (root space).
  gui::Ref<gui::Object> newFlyingIcon(const std::string& package, const std::string& component, gui::Vec2 topLeft);
  // Moves the icon onto the entry in 0.5 s; on arrival the entry shows, the icon goes and, if
  // asked, the drag-end guard is cleared.
  void flyIntoBackpack(const gui::Ref<gui::Object>& icon, const gui::Ref<gui::Object>& entry, bool clearsGuard);
  void giveEntryHandlers(gui::Object& entry);

  LevelController& level_;
  // Given by a script that needs it: called with the item's name when the player has thrown
  // an item away in the trash.
  std::function<void(const std::string& item)> itemThrownAway_;
  std::uint64_t pickups_ = 0;
  // Icons on the UI root that are still flying.
  std::vector<gui::WeakRef<gui::Object>> flyingIcons_;
};

}  // namespace game
