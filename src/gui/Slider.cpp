/*
 * Maps a value to the bar's width and the grip's place, and pointer positions back to a value.
 * Setters clamp and call layoutParts; touches go through changeByUser, which alone emits Changed.
 * Both directions use track(), which must record the bar's full width before layoutParts shrinks
 * it.
 */
#include "gui/Slider.h"

#include <algorithm>

#include "gui/detail/Ancestry.h"
#include "gui/detail/BoxPlacement.h"

namespace gui {

Slider::Slider() { setOpaque(true); }
Slider::~Slider() = default;

void Slider::setMin(float v) {
  if (isDisposed()) return;
  min_ = v;
  // Keeps min <= max, which std::clamp requires: setMin(150) on 0..100 gives 150..150.
  max_ = std::max(max_, min_);
  setValue(value_);
}

void Slider::setMax(float v) {
  if (isDisposed()) return;
  max_ = std::max(v, min_);
  setValue(value_);
}

void Slider::setValue(float v) {
  if (isDisposed()) return;
  value_ = std::clamp(v, min_, max_);
  layoutParts();
}

float Slider::fraction() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }

Slider::Track Slider::track() {
  Ref<Object> bar = getChild("bar");
  if (!bar) return {0, width()};
  // Measured once per bar object, since layoutParts overwrites the width afterwards.
  if (bar_.lock() != bar) {
    bar_ = bar;
    barFullWidth_ = bar->width();
  }
  return {detail::boxTopLeft(*bar).x, barFullWidth_};
}

void Slider::layoutParts() {
  const Track t = track();
  const float f = fraction();
  // bar_ may still hold a bar that was removed from this slider, hence the parent test.
  if (Ref<Object> bar = bar_.lock(); bar && bar->parent() == this) {
    const Vec2 topLeft = detail::boxTopLeft(*bar);
    bar->setWidth(t.length * f);
    detail::placeBoxTopLeft(*bar, topLeft);
  }
  if (Ref<Object> grip = getChild("grip")) {
    const float centre = t.start + t.length * f;
    detail::placeBoxTopLeft(*grip, {centre - grip->width() / 2, detail::boxTopLeft(*grip).y});
  }
}

float Slider::valueAtPointer(Vec2 rootPoint) {
  const Track t = track();
  if (t.length <= 0) return value_;
  const float f = std::clamp((rootToLocal(rootPoint).x - t.start) / t.length, 0.f, 1.f);
  return min_ + f * (max_ - min_);
}

void Slider::changeByUser(float v) {
  const float before = value_;
  setValue(v);
  if (value_ != before) emit(EventType::Changed);
}

void Slider::onInput(EventContext& ctx) {
  switch (ctx.type()) {
    case EventType::TouchBegin: {
      Ref<Object> grip = getChild("grip");
      const bool onGrip = grip && detail::isInside(ctx.initiator(), *grip);
      // A press on the track jumps there; either way a move then drags from here.
      if (!onGrip) changeByUser(valueAtPointer(ctx.pointer));
      // A Changed listener may have disposed the slider.
      if (isDisposed()) return;
      dragging_ = true;
      dragStartX_ = rootToLocal(ctx.pointer).x;
      dragStartValue_ = value_;
      break;
    }
    case EventType::TouchMove: {
      const Track t = track();
      if (!dragging_ || t.length <= 0) return;
      const float dx = rootToLocal(ctx.pointer).x - dragStartX_;
      // Counted from the drag's start, so clamping loses nothing: on a 200 wide track over 0..100,
      // moving 50 from value 30 gives 30 + 50 / 200 * 100 = 55.
      changeByUser(dragStartValue_ + dx / t.length * (max_ - min_));
      break;
    }
    case EventType::TouchEnd: dragging_ = false; break;
    default: break;
  }
}

void Slider::drawChildren(const DrawContext& ctx) {
  // Children may have arrived (or been resized) since the value was set.
  layoutParts();
  Component::drawChildren(ctx);
}

}  // namespace gui
