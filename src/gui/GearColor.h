#pragma once
// Sets its child's colour by page (an image's tint, a text's colour, a shape's fill:
// Object::setColor), gliding channel by channel when the gear tweens.

#include "gui/Gear.h"

namespace gui {

class GearColor : public GearValues<Color> {
 public:
  // Without a default the child's colour as it is now serves the pages without a value.
  GearColor(const Ref<Object>& target, const Ref<Controller>& controller);
  GearColor(const Ref<Object>& target, const Ref<Controller>& controller, Color defaultColor);
  void apply(bool allowTween) override;
};

}  // namespace gui
