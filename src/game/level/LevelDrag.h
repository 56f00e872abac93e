#pragma once
// The life of a drag from the backpack: the entry hands its picture to the drag agent, the
// props the finger passes over light up, and once the drop has been delivered the drag's end
// decides whether the item was used up by a story step or flies back into the backpack.
//
// Owned by the level's controller, which it serves. The agent's handlers reach the controller
// weakly, so a drag that ends after the level has gone does nothing.

#include <cstdint>
#include <vector>

#include "gui/Event.h"
#include "gui/Types.h"

namespace game {

class LevelController;

class LevelDrag {
 public:
  // `level` owns this drag and outlives it.
  explicit LevelDrag(LevelController& level) : level_(level) {}
  LevelDrag(const LevelDrag&) = delete;
  LevelDrag& operator=(const LevelDrag&) = delete;

  // Drop targets that dragged items have hovered in this level, without duplicates.
  const std::vector<gui::WeakRef<gui::Object>>& hovered() const { return hovered_; }
  // The drag-end guard: set when a drag's end is handled, cleared when its follow-up (a return
  // flight, a story step's half second) is over.
  bool guard() const { return guard_; }
  void setGuard(bool set) { guard_ = set; }

  // Gives the scene's drag agent the move and end handlers; once per agent (it is new after
  // every scene change).
  void attachAgentHandlers();
  // The drag-start handler of a backpack entry (the context's sender): the agent carries its
  // picture and the entry goes, recorded in ConstValueManager.
  void onEntryDragStart(gui::EventContext& context);
  // The agent's drag move: the prop under the finger lights up, or every lit one goes dark.
  void onAgentDragMove(gui::EventContext& context);
  // The agent's drag end, after the toolkit has delivered the drop: the item is used up when a
  // story step started while its drop was delivered, else it flies back.
  void onAgentDragEnd(gui::EventContext& context);
  // The second tap of tap-then-tap: the backpack entry is dropped on `target` at `point` (root
  // space) as a drag let go there would drop it, with the same hook, the same rules for using it
  // up and the same flight back. May end the level (the hook may).
  void useOn(gui::Object& entry, const gui::Ref<gui::Object>& target, gui::Vec2 point);

 private:
  // A drop no rule took (on `droppedOn`, or on nothing that takes drops): the item flies back,
  // and the prop answers with a refusal unless the drop set one of its transitions going.
  void refuseDrop(gui::EventContext& context, const gui::Ref<gui::Object>& droppedOn);
  // The item is used up when a story step started since the drag began (the answered mark is
  // set), else it flies back; `droppedOn` is the drop target that took the drop, if any.
  void settle(gui::EventContext& context, const gui::Ref<gui::Object>& droppedOn);
  // The entry goes, recorded in ConstValueManager; the story steps so far are noted.
  void takeOut(gui::Object& entry);
  // Transitions playing now on the level's content and on the prop `target` is part of.
  int playingAround(const gui::Ref<gui::Object>& target) const;
  // Every hovered drop target's highlight stops.
  void endHighlights();

  LevelController& level_;
  std::vector<gui::WeakRef<gui::Object>> hovered_;
  bool guard_ = false;
  // Drags started from the backpack, the story steps counted when the current one started, and
  // the last drag whose end has been handled.
  std::uint64_t drags_ = 0;
  std::uint64_t storyStepsAtStart_ = 0;
  std::uint64_t endHandled_ = 0;
  // What playingAround was at the drag's last move, just before its drop was delivered.
  int playingBeforeDrop_ = 0;
  // The drag agent that has this drag's handlers.
  gui::WeakRef<gui::Object> agentWithHandlers_;
};

}  // namespace game
