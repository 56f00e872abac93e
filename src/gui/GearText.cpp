/*
 * Sets the target's text to the selected page's string, at once.
 */
#include "gui/GearText.h"

namespace gui {

GearText::GearText(const Ref<Object>& target, const Ref<Controller>& controller)
    : GearText(target, controller, target ? target->text() : std::string()) {}

GearText::GearText(const Ref<Object>& target, const Ref<Controller>& controller, std::string defaultText)
    : GearValues(target, controller, std::move(defaultText)) {}

void GearText::apply(bool) {
  auto t = liveTarget();
  // Equal text is skipped, so applying the same page twice calls setText at most once if nothing
  // else changes it.
  if (t && t->text() != selectedValue()) t->setText(selectedValue());
}

}  // namespace gui
