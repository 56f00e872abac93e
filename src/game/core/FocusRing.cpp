/*
 * Frames the focused object with a two-band ring on the UI root, and works out where the focus
 * goes next. showOn() makes the ring when there is none alive, then fits it to the object's box on
 * the root; it does not follow the object, so it must be called again after a move. hide() keeps
 * the ring for reuse, while clear() disposes it. The free functions measure, test and order
 * objects without touching the ring.
 */
#include "game/core/FocusRing.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <utility>

#include "gui/Component.h"
#include "gui/Root.h"
#include "gui/Shape.h"
#include "gui/Toolkit.h"

namespace game {

namespace {

constexpr float kRingPadding = 8;
constexpr float kRingOuter = 11;
constexpr float kRingInner = 5;
constexpr engine::Color kRingDark{30, 40, 70, 220};
constexpr engine::Color kRingBright{255, 226, 92, 255};
constexpr float kRingCorner = 16;

engine::ShapeSpec ringBand(engine::Color colour, float width) {
  engine::ShapeSpec band;
  band.kind = engine::ShapeKind::RoundRect;
  band.fill = {0, 0, 0, 0};
  band.stroke = colour;
  band.strokeWidth = width;
  band.cornerRadius = kRingCorner;
  return band;
}

gui::Ref<gui::Object> makeRing(const std::string& name) {
  auto ring = std::make_shared<gui::Component>();
  ring->setName(name);
  ring->setTouchable(false);
  ring->setSortingOrder(std::numeric_limits<int>::max() - 1);
  // The dark band must stay the first child: showOn() tells the bands apart by index.
  for (const auto& [colour, width] : {std::pair{kRingDark, kRingOuter}, std::pair{kRingBright, kRingInner}}) {
    auto band = std::make_shared<gui::Shape>();
    band->setShape(ringBand(colour, width));
    band->setTouchable(false);
    ring->addChild(band);
  }
  // The root's share keeps the ring alive, since FocusRing holds only a weak one.
  gui::toolkit().root().addChild(ring);
  return ring;
}

}  // namespace

RootBox rootBoxOf(const gui::Object& object) {
  // All four corners are needed because a turned object's extremes can be at any of them: a 100 x
  // 100 square turned 45 degrees covers about 141 x 141.
  const std::array<gui::Vec2, 4> corners = {object.localToRoot({0, 0}), object.localToRoot({object.width(), 0}),
                                            object.localToRoot({0, object.height()}),
                                            object.localToRoot({object.width(), object.height()})};
  // Starting from a real corner, not from zeros, keeps the root's origin out of the box.
  RootBox box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const gui::Vec2& c : corners) {
    box.left = std::min(box.left, c.x);
    box.top = std::min(box.top, c.y);
    box.right = std::max(box.right, c.x);
    box.bottom = std::max(box.bottom, c.y);
  }
  return box;
}

bool shownWithAncestors(const gui::Object& object) {
  if (object.isDisposed() || !object.onStage()) return false;
  // The walk starts at the object itself; one hidden link in the chain is enough to fail.
  for (const gui::Object* o = &object; o; o = o->parent()) {
    if (!o->visible() || !o->visibleInGroups()) return false;
  }
  return true;
}

gui::Ref<gui::Object> nextInOrder(const std::vector<gui::Ref<gui::Object>>& order, const gui::Ref<gui::Object>& current,
                                  int step) {
  if (order.empty()) return nullptr;
  const auto at = std::find(order.begin(), order.end(), current);
  const int n = static_cast<int>(order.size());
  int next = step > 0 ? 0 : n - 1;
  // The remainder of a negative number is negative in C++, hence the added n: from index 0 of 4
  // with step -1, -1 becomes 3, and from 3 with step +1, 4 becomes 0.
  if (at != order.end()) next = ((static_cast<int>(at - order.begin()) + step) % n + n) % n;
  return order[static_cast<std::size_t>(next)];
}

void FocusRing::showOn(const gui::Object& object) {
  auto ring = gui::lockAlive(ring_);
  if (!ring) {
    ring = makeRing(name_);
    ring_ = ring;
  }
  const RootBox box = rootBoxOf(object);
  // Padding counts on both sides, so a 100 x 40 box gets a 116 x 56 ring.
  const float w = box.right - box.left + 2 * kRingPadding, h = box.bottom - box.top + 2 * kRingPadding;
  ring->setPosition(box.left - kRingPadding, box.top - kRingPadding);
  ring->setSize(w, h);
  if (auto* bands = dynamic_cast<gui::Component*>(ring.get())) {
    // Half the difference in stroke widths, (11 - 5) / 2 = 3: the bright band starts 3 further in
    // and is 6 smaller each way, 110 x 50 inside a 116 x 56 ring.
    const float inset = (kRingOuter - kRingInner) / 2;
    for (int i = 0; i < bands->numChildren(); ++i) {
      const float in = i == 0 ? 0 : inset;
      bands->getChildAt(i)->setPosition(in, in);
      bands->getChildAt(i)->setSize(w - 2 * in, h - 2 * in);
    }
  }
  ring->setVisible(true);
}

void FocusRing::hide() {
  if (auto ring = gui::lockAlive(ring_)) ring->setVisible(false);
}

void FocusRing::clear() {
  if (auto ring = gui::lockAlive(ring_)) ring->dispose();
  ring_.reset();
}

gui::Ref<gui::Object> FocusRing::shown() const {
  // A ring that is alive but hidden also gives null.
  auto ring = gui::lockAlive(ring_);
  return ring && ring->visible() ? ring : nullptr;
}

}  // namespace game
