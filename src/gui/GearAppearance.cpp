/*
 * Applies a page's alpha, rotation and grey state to the target, with up to two tweens running
 * side by side.
 */
#include "gui/GearAppearance.h"

#include "gui/Toolkit.h"
#include "gui/TweenEngine.h"

namespace gui {

// A null target leaves the default look: alpha 1, rotation 0, not grey.
GearAppearance::GearAppearance(const Ref<Object>& target, const Ref<Controller>& controller)
    : GearAppearance(target, controller, target ? lookOf(*target) : LookValue{}) {}

GearAppearance::GearAppearance(const Ref<Object>& target, const Ref<Controller>& controller,
                               LookValue defaultValue)
    : GearValues(target, controller, defaultValue) {}

void GearAppearance::apply(bool allowTween) {
  auto t = liveTarget();
  if (!t) return;
  // A copy, so a listener that changes the gear's values during the setters can't alter this run.
  const LookValue v = selectedValue();
  killRunningTweens();
  if (t->grayed() != v.grayed) t->setGrayed(v.grayed);
  if (!tweens(allowTween)) {
    t->setAlpha(v.alpha);
    t->setRotation(v.rotation);
    return;
  }
  TweenEngine& engine = Toolkit::current()->tweens();
  if (t->alpha() != v.alpha) keepTween(engine.to(*t, Prop::Alpha, v.alpha, duration));
  if (t->rotation() != v.rotation) keepTween(engine.to(*t, Prop::Rotation, v.rotation, duration));
}

}  // namespace gui
