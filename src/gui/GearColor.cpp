/*
 * Sets or tweens the target's colour to the selected page's value, ending the gear's earlier tween
 * first.
 */
#include "gui/GearColor.h"

#include "gui/Toolkit.h"
#include "gui/TweenEngine.h"

namespace gui {

GearColor::GearColor(const Ref<Object>& target, const Ref<Controller>& controller)
    : GearColor(target, controller, target ? target->color() : Color{}) {}

// This default also serves when the selected page has no entry.
GearColor::GearColor(const Ref<Object>& target, const Ref<Controller>& controller, Color defaultColor)
    : GearValues(target, controller, defaultColor) {}

void GearColor::apply(bool allowTween) {
  auto t = liveTarget();
  if (!t) return;
  const Color c = selectedValue();
  killRunningTweens();
  if (!tweens(allowTween)) {
    t->setColor(c);
    return;
  }
  // A target already in this colour gets no tween.
  if (t->color() != c) keepTween(Toolkit::current()->tweens().colorTo(*t, c, duration));
}

}  // namespace gui
