/*
 * Shows or hides the target by the selected page's value, ignoring the tween flag.
 */
#include "gui/GearDisplay.h"

namespace gui {

// A null target makes the default visible.
GearDisplay::GearDisplay(const Ref<Object>& target, const Ref<Controller>& controller)
    : GearDisplay(target, controller, target ? target->visible() : true) {}

GearDisplay::GearDisplay(const Ref<Object>& target, const Ref<Controller>& controller, bool defaultVisible)
    : GearValues(target, controller, defaultVisible) {}

void GearDisplay::apply(bool) {
  if (auto t = liveTarget()) t->setVisible(selectedValue());
}

}  // namespace gui
