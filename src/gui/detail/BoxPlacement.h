#pragma once
// Placing an object by the top-left corner of its (unscaled) box in its parent's space, whether
// its position is that corner or, with the pivot as anchor, the pivot point. Lists and sliders
// lay their parts out this way.

#include "gui/Object.h"

namespace gui::detail {

inline Vec2 boxTopLeft(const Object& o) {
  if (!o.pivotAsAnchor()) return o.position();
  return {o.x() - o.pivot().x * o.width(), o.y() - o.pivot().y * o.height()};
}

inline void placeBoxTopLeft(Object& o, Vec2 topLeft) {
  if (!o.pivotAsAnchor()) return o.setPosition(topLeft.x, topLeft.y);
  o.setPosition(topLeft.x + o.pivot().x * o.width(), topLeft.y + o.pivot().y * o.height());
}

}  // namespace gui::detail
