// The level controller's items: pickup into the backpack, the flights of the icons, dragging a
// backpack entry with the drag agent, the return of an item no drop used, and the trash.
#include <algorithm>
#include <limits>

#include "game/core/GameLog.h"
#include "game/core/GameRules.h"
#include "game/core/SoundEffects.h"
#include "game/flow/GameController.h"
#include "game/host/soundController.h"
#include "game/level/ConstValueManager.h"
#include "game/level/ItemCopy.h"
#include "game/level/LevelController.h"
#include "game/level/UI_compTrash.h"
#include "gui/DragDropManager.h"
#include "gui/InputDispatcher.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "gui/TweenEngine.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {


constexpr float kFlightSeconds = 0.5f;
constexpr float kHoverScale = 1.3f;
constexpr int kTopmost = std::numeric_limits<int>::max();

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

bool itemBeingCarried() {
  gui::Toolkit& toolkit = gui::toolkit();
  return toolkit.hasDragDrop() && toolkit.dragDrop().dragging();
}

void centreOn(gui::Object& icon, gui::Vec2 point) {
  icon.setPosition(point.x - icon.width() / 2, point.y - icon.height() / 2);
}

}  // namespace

// ---- pickup ------------------------------------------------------------------------------------------

void LevelController::onClickedCanPickedUp(gui::EventContext& context) {
  const gui::Ref<gui::Object> item = context.sender() ? context.sender()->self() : nullptr;
  ++pickups_;
  if (auto* sound = soundController::instance()) sound->PlayingSound("itemClicked");
  GuideStepProcess(guideStep_);
  const auto backpack = backPack();
  if (!item || item->isDisposed() || !backpack) return;
  if (backpack->numItems() >= rules::kBackpackSize) {
    if (auto* game = GameController::Instance()) game->showMessage("notice", "ItemsMoreThanFour");
    return;
  }
  const gui::ItemInfo from = item->item();
  const auto entry = newBackpackEntry(from.packageName, from.itemName, item->name());
  if (!entry) return;
  flyIntoBackpack(newFlyingIcon(from.packageName, from.itemName, item->localToRoot({0, 0})), entry, false);
  attachAgentHandlers();
  item->dispose();
}

gui::Ref<gui::Object> LevelController::newBackpackEntry(const std::string& package, const std::string& component,
                                                        const std::string& name) {
  const auto backpack = backPack();
  if (!backpack) return nullptr;
  auto entry = makeCopy(package, component);
  if (!entry) return nullptr;
  entry->setName(name);
  entry->setDraggable(true);
  // The whole slot takes the finger, not only the picture's strokes: a matchbox or a stick
  // leaves gaps, and the hover scale moves the picture off the slot's centre.
  if (auto* box = dynamic_cast<gui::Component*>(entry.get())) box->setOpaque(true);
  backpack->addChild(entry);
  // Its place is known now; it stays hidden (and cannot be dragged) until its icon arrives.
  backpack->layoutNow();
  entry->setVisible(false);
  giveEntryHandlers(*entry);
  return entry;
}

gui::Ref<gui::Object> LevelController::newFlyingIcon(const std::string& package, const std::string& component,
                                                     gui::Vec2 topLeft) {
  auto icon = makeCopy(package, component);
  if (!icon) return nullptr;
  icon->setSortingOrder(kTopmost);
  // Only a picture on its way: it takes no touches from the level under it.
  icon->setTouchable(false);
  icon->setPosition(topLeft.x, topLeft.y);
  gui::toolkit().root().addChild(icon);
  prune(flyingIcons_);
  flyingIcons_.push_back(icon);
  return icon;
}

void LevelController::flyIntoBackpack(const gui::Ref<gui::Object>& icon, const gui::Ref<gui::Object>& entry,
                                      bool clearsGuard) {
  auto arrive = [self = weakSelf(), icon = gui::WeakRef<gui::Object>(icon), entry = gui::WeakRef<gui::Object>(entry),
                 clearsGuard] {
    if (auto flown = gui::lockAlive(icon)) flown->dispose();
    auto controller = self.lock();
    if (!controller) return;
    if (auto shown = gui::lockAlive(entry)) {
      shown->setVisible(true);
      sfx::play(sfx::kIntoBackpack);
    }
    if (clearsGuard) controller->dragEndGuard_ = false;
  };
  if (!icon || !entry) {
    arrive();
    return;
  }
  gui::toolkit().tweens().moveTo(*icon, entry->localToRoot({0, 0}), kFlightSeconds)->onComplete(std::move(arrive));
}

void LevelController::giveEntryHandlers(gui::Object& entry) {
  // It grows about its own centre, so a grown entry stays over its own slot; and not while an
  // item is being carried over it: an entry takes no drops, and a grown one would stay grown
  // under the finger once the carried item is back, half over the next slot.
  entry.setPivot(0.5f, 0.5f);
  entry.on(gui::EventType::RollOver, [](gui::EventContext& ctx) {
    if (ctx.sender() && !itemBeingCarried()) ctx.sender()->setScale(kHoverScale, kHoverScale);
  });
  entry.on(gui::EventType::RollOut, [](gui::EventContext& ctx) {
    if (ctx.sender()) ctx.sender()->setScale(1, 1);
  });
  entry.on(gui::EventType::DragStart,
           engine::bound(*this, &LevelController::onEntryDragStart));
}

void LevelController::onDestroy() {
  for (const auto& icon : flyingIcons_) {
    if (auto flying = icon.lock()) flying->dispose();
  }
  flyingIcons_.clear();
  touchAnswers_.clear();
}

// ---- drag ------------------------------------------------------------------------------------------------

void LevelController::attachAgentHandlers() {
  gui::DragDropManager& drag = gui::toolkit().dragDrop();
  const gui::Ref<gui::Loader> agent = drag.agentRef();
  // One pair per agent does what a pair per pickup would: the agent is new after every scene change.
  if (agentWithHandlers_.lock() == agent) return;
  agentWithHandlers_ = agent;
  agent->on(gui::EventType::DragMove, engine::bound(*this, &LevelController::onAgentDragMove), weak());
  agent->on(gui::EventType::DragEnd, engine::bound(*this, &LevelController::onAgentDragEnd), weak());
}

void LevelController::onEntryDragStart(gui::EventContext& context) {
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
  ++drags_;
  storyStepsAtDragStart_ = storySteps_;
  ConstValueManager::Instance().record(*entry);
  if (gui::Component* list = entry->parent()) list->removeChild(*entry);
  entry->dispose();
}

void LevelController::onAgentDragMove(gui::EventContext&) {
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

void LevelController::endHighlights() {
  const auto hovered = hovered_;  // a notification's handler may change the list
  for (const auto& w : hovered) {
    if (auto o = gui::lockAlive(w)) o->emit(gui::EventType::DragEnd);
  }
}

// Runs after the toolkit has delivered the drop, so the target's hook has had its say.
void LevelController::onAgentDragEnd(gui::EventContext& context) {
  // Only drags of this level's entries, and each one's end once.
  if (dragEndHandled_ == drags_) return;
  dragEndHandled_ = drags_;
  // The guard may still be set by the previous drop's follow-up (its return flight, or its story
  // step's half second); this drag is handled all the same, so its item is never lost.
  dragEndGuard_ = true;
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
  // Used up only when a story step started while this drag's drop was delivered; a mark left
  // by an earlier step does not count.
  const bool answered = answered_ && storySteps_ != storyStepsAtDragStart_;
  if (!answered) {
    refuseDrop(context, droppedOn);
    return;
  }
  // The trash has its own sound, when the player has said yes.
  const auto panel = levelPanel();
  if (!droppedOn || !panel || droppedOn != panel->m_comTrash) sfx::play(sfx::kStoryDrop);
}

void LevelController::refuseDrop(gui::EventContext& context, const gui::Ref<gui::Object>& droppedOn) {
  sfx::play(sfx::kDropRefused);
  if (auto prop = droppedOn ? propOf(*droppedOn) : nullptr) touchAnswers_.refusedDrop(*prop);
  createAReturnObj(context);
}

// ---- return and trash ----------------------------------------------------------------------------------

void LevelController::createAReturnObj(gui::EventContext& context) {
  const ConstValueManager& record = ConstValueManager::Instance();
  const auto entry =
      newBackpackEntry(record.clickItem2DataPackageString, record.clickItem2DataTypeString, record.clickItem2DataNameString);
  if (!entry) {
    dragEndGuard_ = false;
    return;
  }
  // The agent's position is its centre, where it was let go.
  const gui::Vec2 release = context.sender() ? context.sender()->position() : context.pointer;
  auto icon = newFlyingIcon(record.clickItem2DataPackageString, record.clickItem2DataTypeString, {0, 0});
  if (icon) centreOn(*icon, release);
  flyIntoBackpack(icon, entry, true);
}

void LevelController::onDropOnComTrash(const std::string& dragged, const std::string& target) {
  // The drop counts as answered, so the item does not fly back while the question is open.
  playStoryIndex();
  const ConstValueManager record = ConstValueManager::Instance();
  auto icon = newFlyingIcon(record.clickItem2DataPackageString, record.clickItem2DataTypeString, {0, 0});
  if (icon) centreOn(*icon, gui::toolkit().input().pointerPosition());
  Log::Debug(dragged + " " + target);
  auto* game = GameController::Instance();
  if (!game) return;
  const gui::WeakRef<gui::Object> shown = icon;
  auto throwAway = [self = weakSelf(), shown, item = record.clickItem2Data, name = record.clickItem2DataNameString] {
    if (auto entry = gui::lockAlive(item)) entry->dispose();
    if (auto flying = gui::lockAlive(shown)) flying->dispose();
    sfx::play(sfx::kTrash);
    if (auto controller = self.lock(); controller && controller->itemThrownAway_) {
      controller->itemThrownAway_(name);
    }
  };
  auto keep = [self = weakSelf(), shown, record] {
    auto icon = gui::lockAlive(shown);
    auto controller = self.lock();
    if (!controller) {
      if (icon) icon->dispose();
      return;
    }
    const auto entry = controller->newBackpackEntry(record.clickItem2DataPackageString, record.clickItem2DataTypeString,
                                                    record.clickItem2DataNameString);
    controller->flyIntoBackpack(icon, entry, true);
  };
  game->showYNMessage2("notice", "areYouSureToDropIt", std::move(throwAway), std::move(keep));
}

}  // namespace game
