#include "game/level/LevelDrag.h"

#include <algorithm>

#include "engine/LiveRef.h"
#include "game/core/SoundEffects.h"
#include "game/level/ConstValueManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelTouches.h"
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
  // A drag or a second tap ends whatever selection there was.
  level_.selection().clear();
  ++drags_;
  storyStepsAtStart_ = level_.storyStepsSoFar();
  playingBeforeDrop_ = playingAround(nullptr);
  ConstValueManager::Instance().record(entry);
  if (gui::Component* list = entry.parent()) list->removeChild(entry);
  entry.dispose();
}

void LevelDrag::useOn(gui::Object& entry, const gui::Ref<gui::Object>& target, gui::Vec2 point) {
  if (!target) return;
  const gui::Ref<gui::Object> keep = entry.self();
  takeOut(entry);
  playingBeforeDrop_ = playingAround(target);
  const engine::LiveRef<LevelController> self(level_);
  gui::EventContext drop(gui::EventType::Drop, target.get(), target.get());
  drop.pointer = point;
  drop.data = keep;
  target->emit(drop);
  // The hook may have ended the level.
  if (!self.lock()) return;
  endHandled_ = drags_;
  guard_ = true;
  // The return flight starts where the finger tapped, as a drag's starts where it was let go.
  gui::EventContext end(gui::EventType::DragEnd, nullptr, nullptr);
  end.pointer = point;
  settle(end, target);
}

void LevelDrag::onAgentDragMove(gui::EventContext&) {
  const auto target = dropTargetUnderFinger();
  playingBeforeDrop_ = playingAround(target);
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

int LevelDrag::playingAround(const gui::Ref<gui::Object>& target) const {
  const LevelTouches& touches = level_.touches();
  return touches.playingAround(target ? touches.propOf(*target).get() : nullptr);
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
  // A hook that set its story going without the controller took the drop all the same: the item
  // comes back, but nobody refused it.
  const bool storyStarted = droppedOn && playingAround(droppedOn) > playingBeforeDrop_;
  if (!storyStarted) {
    sfx::play(sfx::kDropRefused);
    if (droppedOn) level_.touches().refusedDrop(*droppedOn);
  }
  level_.backpack().createAReturnObj(context);
}

}  // namespace game
