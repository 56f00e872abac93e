#pragma once
// Sets its child's text by page (text fields, button titles, loader urls: Object::setText).

#include <string>

#include "gui/Gear.h"

namespace gui {

class GearText : public GearValues<std::string> {
 public:
  // Without a default the child's text as it is now serves the pages without a value.
  GearText(const Ref<Object>& target, const Ref<Controller>& controller);
  GearText(const Ref<Object>& target, const Ref<Controller>& controller, std::string defaultText);
  // Text never tweens.
  void apply(bool allowTween) override;
};

}  // namespace gui
