#include "game/level/LevelDrag.h"

#include <algorithm>

#include "engine/LiveRef.h"
#include "game/core/SoundEffects.h"
#include "game/level/ConstValueManager.h"
#include "game/level/LevelController.h"
#include "game/level/UI_compTrash.h"
#include "gui/DragDropManager.h"
#include "gui/InputDispatcher.h"
#include "gui/Loader.h"
#include "gui/Toolkit.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

// The first object from the one under the finger up through its parents that takes drops.
gui::Ref<gui::Object> dropTargetUnderFinger() {
  for (auto o = gui::toolkit().input().touchTarget(); o; o = o->parentRef().lock()) {
    if (o->hasListeners(gui::EventType::Drop)) return o;
  }
  return nullptr;
}

// Forgets targets that have gone, then `target` if given.
void prune(std::vector<gui::WeakRef<gui::Object>>& list, const gui::Object* target = nullptr) {
  std::erase_if(list, [target](const gui::WeakRef<gui::Object>& w) {
    auto o = w.lock();
    return !o || o.get() == target;
  });
}

}  // namespace

void LevelDrag::attachAgentHandlers() {
  gui::DragDropManager& drag = gui::toolkit().dragDrop();
  const gui::Ref<gui::Loader> agent = drag.agentRef();
  // One pair per agent does what a pair per pickup would: the agent is new after every scene change.
  if (agentWithHandlers_.lock() == agent) return;
  agentWithHandlers_ = agent;
  agent->on(gui::EventType::DragMove,
            engine::bound(level_, [](LevelController& c, gui::EventContext& ctx) { c.drag().onAgentDragMove(ctx); }),
            level_.weak());
  agent->on(gui::EventType::DragEnd,
            engine::bound(level_, [](LevelController& c, gui::EventContext& ctx) { c.drag().onAgentDragEnd(ctx); }),
            level_.weak());
}

void LevelDrag::onEntryDragStart(gui::EventContext& context) {
  // The entry stays in the list; the agent carries its picture instead.
  context.preventDefault();
  gui::Object* entry = context.sender();
  gui::DragDropManager& drag = gui::toolkit().dragDrop();
  // A busy agent would ignore this drag, and the entry must not go without one.
  if (!entry || drag.dragging()) return;
  const gui::Ref<gui::Object> keep = entry->self();
  attachAgentHandlers();
  drag.startDrag(entry, entry->item().url(), keep);
  drag.agent().setScale(1, 1);
  takeOut(*entry);
}

void LevelDrag::takeOut(gui::Object& entry) {
  ++drags_;
  storyStepsAtStart_ = level_.storyStepsSoFar();
  ConstValueManager::Instance().record(entry);
  if (gui::Component* list = entry.parent()) list->removeChild(entry);
  entry.dispose();
}

void LevelDrag::onAgentDragMove(gui::EventContext&) {
  const auto target = dropTargetUnderFinger();
  if (!target) {
    endHighlights();
    return;
  }
  target->emit(gui::EventType::DragMove);
  prune(hovered_);
  const bool known = std::any_of(hovered_.begin(), hovered_.end(),
                                 [&target](const gui::WeakRef<gui::Object>& w) { return w.lock() == target; });
  if (!known) hovered_.push_back(target);
}

void LevelDrag::endHighlights() {
  const auto hovered = hovered_;  // a notification's handler may change the list
  for (const auto& w : hovered) {
    if (auto o = gui::lockAlive(w)) o->emit(gui::EventType::DragEnd);
  }
}

// Runs after the toolkit has delivered the drop, so the target's hook has had its say.
void LevelDrag::onAgentDragEnd(gui::EventContext& context) {
  // Only drags of this level's entries, and each one's end once.
  if (endHandled_ == drags_) return;
  endHandled_ = drags_;
  // The guard may still be set by the previous drop's follow-up (its return flight, or its story
  // step's half second); this drag is handled all the same, so its item is never lost.
  guard_ = true;
  const gui::Ref<gui::Object> droppedOn = dropTargetUnderFinger();
  gui::Ref<gui::Object> current = gui::toolkit().input().touchTarget();
  if (!current) {
    refuseDrop(context, nullptr);
    return;
  }
  for (;;) {
    endHighlights();
    prune(hovered_, current.get());
    if (!current->hasListeners(gui::EventType::Drop)) break;
    current = current->parentRef().lock();
    if (!current) {
      refuseDrop(context, droppedOn);
      return;
    }
  }
  settle(context, droppedOn);
}

void LevelDrag::settle(gui::EventContext& context, const gui::Ref<gui::Object>& droppedOn) {
  // Used up only when a story step started while this drag's drop was delivered; a mark left
  // by an earlier step does not count.
  const bool answered = level_.isObj1AndObj2HaveEvent() && level_.storyStepsSoFar() != storyStepsAtStart_;
  if (!answered) {
    refuseDrop(context, droppedOn);
    return;
  }
  // The trash has its own sound, when the player has said yes.
  const auto panel = level_.levelPanel();
  if (!droppedOn || !panel || droppedOn != panel->m_comTrash) sfx::play(sfx::kStoryDrop);
}

void LevelDrag::refuseDrop(gui::EventContext& context, const gui::Ref<gui::Object>& droppedOn) {
  sfx::play(sfx::kDropRefused);
  if (droppedOn) level_.touches().refusedDrop(*droppedOn);
  level_.backpack().createAReturnObj(context);
}

}  // namespace game
