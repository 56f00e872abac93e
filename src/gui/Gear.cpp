/*
 * Gives the gears their common ground: finding the live target and the selected page, choosing
 * between setting and tweening, and writing a pair of properties. A subclass's apply gets the
 * target first, then drops the tweens of its last run before it sets or starts anything. Tweens
 * pass through keepTween, which gives them the gear's ease and holds them for the next kill.
 */
#include "gui/Gear.h"

#include "gui/Controller.h"
#include "gui/Object.h"
#include "gui/Toolkit.h"
#include "gui/TweenEngine.h"

namespace gui {

Gear::~Gear() = default;

Ref<Object> Gear::liveTarget() const { return controller_.expired() ? nullptr : lockAlive(target_); }

int Gear::selectedPage() const {
  auto c = controller_.lock();
  return c ? c->selectedIndex() : -1;
}

bool Gear::tweens(bool allowTween) const {
  return allowTween && tween && duration > 0 && Toolkit::current() != nullptr;
}

void Gear::killRunningTweens() {
  for (auto& t : running_) t->kill(false);
  running_.clear();
}

void Gear::keepTween(Ref<PropertyTween> t) {
  if (!t) return;
  t->setEase(ease);
  running_.push_back(std::move(t));
}

void Gear::applyPair(Object& target, Prop first, Prop second, Vec2 value, bool allowTween) {
  // Needed even when the value is set at once, or a tween still running would overwrite it.
  killRunningTweens();
  if (tweens(allowTween)) {
    TweenEngine& engine = Toolkit::current()->tweens();
    if (first == Prop::X) {
      if (target.position() != value) keepTween(engine.moveTo(target, value, duration));
      return;
    }
    // Each property tweens alone, so scale (1, 1) to (2, 1) starts one tween, for the first.
    if (target.prop(first) != value.x) keepTween(engine.to(target, first, value.x, duration));
    if (target.prop(second) != value.y) keepTween(engine.to(target, second, value.y, duration));
    return;
  }
  // One setter per pair, so a size change tells its listeners once.
  switch (first) {
    case Prop::X: target.setPosition(value.x, value.y); break;
    case Prop::Width: target.setSize(value.x, value.y); break;
    case Prop::ScaleX: target.setScale(value.x, value.y); break;
    default:
      target.setProp(first, value.x);
      target.setProp(second, value.y);
      break;
  }
}

}  // namespace gui
