#pragma once
// Scales its child by page (scale x, scale y), gliding when the gear tweens.

#include "gui/Gear.h"

namespace gui {

class GearScale : public GearValues<Vec2> {
 public:
  // Without a default the child's scale as it is now serves the pages without a value.
  GearScale(const Ref<Object>& target, const Ref<Controller>& controller);
  GearScale(const Ref<Object>& target, const Ref<Controller>& controller, Vec2 defaultValue);
  void apply(bool allowTween) override;
};

}  // namespace gui
