/*
 * Hands the selected page's position to applyPair, where a single moveTo tween carries both axes.
 */
#include "gui/GearXY.h"

namespace gui {

// The starting position is captured here, once.
GearXY::GearXY(const Ref<Object>& target, const Ref<Controller>& controller)
    : GearXY(target, controller, target ? target->position() : Vec2{}) {}

GearXY::GearXY(const Ref<Object>& target, const Ref<Controller>& controller, Vec2 defaultValue)
    : GearValues(target, controller, defaultValue) {}

void GearXY::apply(bool allowTween) {
  if (auto t = liveTarget()) applyPair(*t, Prop::X, Prop::Y, selectedValue(), allowTween);
}

}  // namespace gui
