/*
 * Records where items lie and builds new ones there later. remember takes a snapshot of an item
 * while it still has its parent; putBack makes a copy from the package and applies that snapshot.
 * Places are kept after use, so the same item can come back repeatedly.
 */
#include "game/levels/ItemReturns.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "game/level/ItemCopy.h"

namespace game {

void ItemReturns::remember(const gui::Ref<gui::Component>& item) {
  if (!item) return;
  auto parent = std::dynamic_pointer_cast<gui::Component>(item->parentRef().lock());
  if (!parent) return;
  // The names of the siblings drawn above it: where it goes back in, whatever has left the
  // parent meanwhile (an index alone shifts as the items before it are picked up).
  std::vector<std::string> above;
  const auto& siblings = parent->children();
  for (auto i = static_cast<std::size_t>(parent->getChildIndex(*item)) + 1; i < siblings.size(); ++i) {
    above.push_back(siblings[i]->name());
  }
  places_.push_back({item->name(), item->item().packageName, item->item().itemName, parent, item->position(),
                     item->pivot(), item->rotation(), {item->scaleX(), item->scaleY()}, std::move(above)});
}

gui::Ref<gui::Component> ItemReturns::putBack(const std::string& name) const {
  // The first place with the name wins, so remembering a second item of the same name does not
  // change what comes back.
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
  // Starts at the top and moves below the nearest remembered sibling still there. With `above`
  // {"b", "c"} and "b" gone, the copy takes the index of "c" and is drawn just under it; with both
  // gone it goes on top.
  int at = parent->numChildren();
  for (const auto& name : place->above) {
    if (const auto sibling = parent->getChild(name)) {
      at = parent->getChildIndex(*sibling);
      break;
    }
  }
  parent->addChildAt(item, at);
  return item;
}

}  // namespace game
