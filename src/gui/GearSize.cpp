/*
 * Hands the selected page's size to applyPair, which without tweening sets width and height in one
 * call.
 */
#include "gui/GearSize.h"

namespace gui {

// Reads the size once, at construction.
GearSize::GearSize(const Ref<Object>& target, const Ref<Controller>& controller)
    : GearSize(target, controller, target ? Vec2{target->width(), target->height()} : Vec2{}) {}

GearSize::GearSize(const Ref<Object>& target, const Ref<Controller>& controller, Vec2 defaultValue)
    : GearValues(target, controller, defaultValue) {}

void GearSize::apply(bool allowTween) {
  if (auto t = liveTarget()) applyPair(*t, Prop::Width, Prop::Height, selectedValue(), allowTween);
}

}  // namespace gui
