/*
 * Records where items lie and rebuilds them from that record. A place holds its parent only
 * weakly, so remembering an item keeps neither it nor its parent alive. Putting back leaves the
 * record in place, so an item can return after every throw.
 */
#include "game/levels/ItemReturns.h"

#include <algorithm>

#include "game/level/ItemCopy.h"

namespace game {

void ItemReturns::remember(const gui::Ref<gui::Component>& item) {
  if (!item) return;
  auto parent = std::dynamic_pointer_cast<gui::Component>(item->parentRef().lock());
  if (!parent) return;
  places_.push_back({item->name(), item->item().packageName, item->item().itemName, parent, item->position(),
                     item->pivot(), item->rotation(), {item->scaleX(), item->scaleY()}, parent->getChildIndex(*item)});
}

gui::Ref<gui::Component> ItemReturns::putBack(const std::string& name) const {
  // The first match wins: after remembering a name twice, the earlier place is used.
  const auto place = std::find_if(places_.begin(), places_.end(), [&](const Place& p) { return p.name == name; });
  if (place == places_.end()) return nullptr;
  const auto parent = gui::lockAlive(place->parent);
  if (!parent) return nullptr;
  auto item = std::dynamic_pointer_cast<gui::Component>(makeCopy(place->package, place->component));
  if (!item) return nullptr;
  item->setName(place->name);
  item->setPivot(place->pivot.x, place->pivot.y);
  item->setPosition(place->position.x, place->position.y);
  item->setRotation(place->rotation);
  item->setScale(place->scale.x, place->scale.y);
  // The parent may have lost children since: a remembered index of 5 with 3 children left becomes
  // 3, the end of the list.
  parent->addChildAt(item, std::min(place->index, parent->numChildren()));
  return item;
}

}  // namespace game
