#pragma once
// Shows or hides its child by page (a page without a value of its own takes the default).

#include "gui/Gear.h"

namespace gui {

class GearDisplay : public GearValues<bool> {
 public:
  // Without a default the child's visibility as it is now serves the pages without a value.
  GearDisplay(const Ref<Object>& target, const Ref<Controller>& controller);
  GearDisplay(const Ref<Object>& target, const Ref<Controller>& controller, bool defaultVisible);
  // Visibility never tweens.
  void apply(bool allowTween) override;
};

}  // namespace gui
