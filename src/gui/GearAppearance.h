#pragma once
// The "look" gear: its child's alpha, rotation and grey state by page. Alpha and rotation
// glide when the gear tweens; the grey state always changes at once.

#include "gui/Gear.h"

namespace gui {

struct LookValue {
  float alpha = 1;
  float rotation = 0;  // degrees
  bool grayed = false;
  friend bool operator==(const LookValue&, const LookValue&) = default;
};

class GearAppearance : public GearValues<LookValue> {
 public:
  // Without a default the child's look as it is now serves the pages without a value.
  GearAppearance(const Ref<Object>& target, const Ref<Controller>& controller);
  GearAppearance(const Ref<Object>& target, const Ref<Controller>& controller, LookValue defaultValue);
  void apply(bool allowTween) override;

  // The look an object has now.
  static LookValue lookOf(const Object& o) { return {o.alpha(), o.rotation(), o.grayed()}; }
};

}  // namespace gui
