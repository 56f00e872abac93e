#pragma once
// Sizes its child by page (width, height), gliding when the gear tweens.

#include "gui/Gear.h"

namespace gui {

class GearSize : public GearValues<Vec2> {
 public:
  // Without a default the child's size as it is now serves the pages without a value.
  GearSize(const Ref<Object>& target, const Ref<Controller>& controller);
  GearSize(const Ref<Object>& target, const Ref<Controller>& controller, Vec2 defaultValue);
  void apply(bool allowTween) override;
};

}  // namespace gui
