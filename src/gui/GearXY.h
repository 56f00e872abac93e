#pragma once
// Places its child by page: a page change moves it there, gliding when the gear tweens.

#include "gui/Gear.h"

namespace gui {

class GearXY : public GearValues<Vec2> {
 public:
  // Without a default the child's position as it is now serves the pages without a value.
  GearXY(const Ref<Object>& target, const Ref<Controller>& controller);
  GearXY(const Ref<Object>& target, const Ref<Controller>& controller, Vec2 defaultValue);
  void apply(bool allowTween) override;
};

}  // namespace gui
