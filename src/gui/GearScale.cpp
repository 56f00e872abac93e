/*
 * Hands the selected page's scale to applyPair, which sets or tweens both axes.
 */
#include "gui/GearScale.h"

namespace gui {

// Scale is read once, here; later changes to the target leave the default alone.
GearScale::GearScale(const Ref<Object>& target, const Ref<Controller>& controller)
    : GearScale(target, controller, target ? Vec2{target->scaleX(), target->scaleY()} : Vec2{}) {}

GearScale::GearScale(const Ref<Object>& target, const Ref<Controller>& controller, Vec2 defaultValue)
    : GearValues(target, controller, defaultValue) {}

void GearScale::apply(bool allowTween) {
  if (auto t = liveTarget()) applyPair(*t, Prop::ScaleX, Prop::ScaleY, selectedValue(), allowTween);
}

}  // namespace gui
