#include "game/level/LevelBackpack.h"

#include <limits>
#include <vector>

#include "engine/LiveRef.h"
#include "game/core/GameLog.h"
#include "game/core/GameRules.h"
#include "game/core/SoundEffects.h"
#include "game/flow/GameController.h"
#include "game/host/soundController.h"
#include "game/level/ConstValueManager.h"
#include "game/level/ItemCopy.h"
#include "game/level/LevelController.h"
#include "gui/DragDropManager.h"
#include "gui/InputDispatcher.h"
#include "gui/List.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "gui/TweenEngine.h"

namespace game {

namespace {

constexpr float kFlightSeconds = 0.5f;
constexpr float kHoverScale = 1.3f;
constexpr int kTopmost = std::numeric_limits<int>::max();

using LevelRef = engine::LiveRef<LevelController>;

bool itemBeingCarried() {
  gui::Toolkit& toolkit = gui::toolkit();
  return toolkit.hasDragDrop() && toolkit.dragDrop().dragging();
}

void centreOn(gui::Object& icon, gui::Vec2 point) {
  icon.setPosition(point.x - icon.width() / 2, point.y - icon.height() / 2);
}

}  // namespace

// ---- pickup ------------------------------------------------------------------------------------------

void LevelBackpack::onClickedCanPickedUp(gui::EventContext& context) {
  const gui::Ref<gui::Object> item = context.sender() ? context.sender()->self() : nullptr;
  ++pickups_;
  if (auto* sound = soundController::instance()) sound->PlayingSound("itemClicked");
  level_.GuideStepProcess(level_.GuideStep());
  const auto backpack = level_.backPack();
  if (!item || item->isDisposed() || !backpack) return;
  if (backpack->numItems() >= rules::kBackpackSize) {
    if (auto* game = GameController::Instance()) game->showMessage("notice", "ItemsMoreThanFour");
    return;
  }
  const gui::ItemInfo from = item->item();
  const auto entry = newEntry(from.packageName, from.itemName, item->name());
  if (!entry) return;
  flyIntoBackpack(newFlyingIcon(from.packageName, from.itemName, item->localToRoot({0, 0})), entry, false);
  level_.drag().attachAgentHandlers();
  item->dispose();
}

gui::Ref<gui::Object> LevelBackpack::newEntry(const std::string& package, const std::string& component,
                                               const std::string& name) {
  const auto backpack = level_.backPack();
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

gui::Ref<gui::Object> LevelBackpack::newFlyingIcon(const std::string& package, const std::string& component,
                                                   gui::Vec2 topLeft) {
  auto icon = makeCopy(package, component);
  if (!icon) return nullptr;
  icon->setSortingOrder(kTopmost);
  // Only a picture on its way: it takes no touches from the level under it.
  icon->setTouchable(false);
  icon->setPosition(topLeft.x, topLeft.y);
  gui::toolkit().root().addChild(icon);
  std::erase_if(flyingIcons_, [](const gui::WeakRef<gui::Object>& w) { return !w.lock(); });
  flyingIcons_.push_back(icon);
  return icon;
}

void LevelBackpack::flyIntoBackpack(const gui::Ref<gui::Object>& icon, const gui::Ref<gui::Object>& entry,
                                    bool clearsGuard) {
  auto arrive = [self = LevelRef(level_), icon = gui::WeakRef<gui::Object>(icon), entry = gui::WeakRef<gui::Object>(entry),
                 clearsGuard] {
    if (auto flown = gui::lockAlive(icon)) flown->dispose();
    auto controller = self.lock();
    if (!controller) return;
    if (auto shown = gui::lockAlive(entry)) {
      shown->setVisible(true);
      sfx::play(sfx::kIntoBackpack);
    }
    if (clearsGuard) controller->drag().setGuard(false);
  };
  if (!icon || !entry) {
    arrive();
    return;
  }
  gui::toolkit().tweens().moveTo(*icon, entry->localToRoot({0, 0}), kFlightSeconds)->onComplete(std::move(arrive));
}

void LevelBackpack::giveEntryHandlers(gui::Object& entry) {
  // It grows about its own centre, so a grown entry stays over its own slot; and not while an
  // item is being carried over it: an entry takes no drops, and a grown one would stay grown
  // under the finger once the carried item is back, half over the next slot.
  entry.setPivot(0.5f, 0.5f);
  entry.on(gui::EventType::RollOver, [](gui::EventContext& ctx) {
    if (ctx.sender() && !itemBeingCarried()) ctx.sender()->setScale(kHoverScale, kHoverScale);
  });
  entry.on(gui::EventType::RollOut, engine::bound(level_, [](LevelController& c, gui::EventContext& ctx) {
    // A selected entry stays lifted.
    if (ctx.sender() && c.selection().selected().get() != ctx.sender()) ctx.sender()->setScale(1, 1);
  }));
  // A tap (no drag) selects it for tap-then-tap, or lets it go.
  entry.on(gui::EventType::Click, engine::bound(level_, [](LevelController& c, gui::EventContext& ctx) {
    if (ctx.sender()) c.selection().tapEntry(*ctx.sender());
  }));
  entry.on(gui::EventType::DragStart,
           engine::bound(level_, [](LevelController& c, gui::EventContext& ctx) { c.drag().onEntryDragStart(ctx); }));
}

void LevelBackpack::clear() {
  for (const auto& icon : flyingIcons_) {
    if (auto flying = icon.lock()) flying->dispose();
  }
  flyingIcons_.clear();
}

// ---- return and trash ----------------------------------------------------------------------------------

void LevelBackpack::createAReturnObj(gui::EventContext& context) {
  const ConstValueManager& record = ConstValueManager::Instance();
  const auto entry =
      newEntry(record.clickItem2DataPackageString, record.clickItem2DataTypeString, record.clickItem2DataNameString);
  if (!entry) {
    level_.drag().setGuard(false);
    return;
  }
  // The agent's position is its centre, where it was let go.
  const gui::Vec2 release = context.sender() ? context.sender()->position() : context.pointer;
  auto icon = newFlyingIcon(record.clickItem2DataPackageString, record.clickItem2DataTypeString, {0, 0});
  if (icon) centreOn(*icon, release);
  flyIntoBackpack(icon, entry, true);
}

void LevelBackpack::onDropOnComTrash(const std::string& dragged, const std::string& target) {
  // The drop counts as answered, so the item does not fly back while the question is open.
  level_.playStoryIndex();
  const ConstValueManager record = ConstValueManager::Instance();
  auto icon = newFlyingIcon(record.clickItem2DataPackageString, record.clickItem2DataTypeString, {0, 0});
  if (icon) centreOn(*icon, gui::toolkit().input().pointerPosition());
  Log::Debug(dragged + " " + target);
  auto* game = GameController::Instance();
  if (!game) return;
  const gui::WeakRef<gui::Object> shown = icon;
  auto throwAway = [self = LevelRef(level_), shown, item = record.clickItem2Data, name = record.clickItem2DataNameString] {
    if (auto entry = gui::lockAlive(item)) entry->dispose();
    if (auto flying = gui::lockAlive(shown)) flying->dispose();
    sfx::play(sfx::kTrash);
    if (auto controller = self.lock(); controller && controller->backpack().itemThrownAway_) {
      controller->backpack().itemThrownAway_(name);
    }
  };
  auto keep = [self = LevelRef(level_), shown, record] {
    auto icon = gui::lockAlive(shown);
    auto controller = self.lock();
    if (!controller) {
      if (icon) icon->dispose();
      return;
    }
    const auto entry = controller->backpack().newEntry(record.clickItem2DataPackageString, record.clickItem2DataTypeString,
                                                    record.clickItem2DataNameString);
    controller->backpack().flyIntoBackpack(icon, entry, true);
  };
  game->showYNMessage2("notice", "areYouSureToDropIt", std::move(throwAway), std::move(keep));
}

}  // namespace game
