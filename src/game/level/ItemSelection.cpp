/*
 * Runs the selection state behind tap-then-tap. A tap on an entry first undoes the old selection,
 * then builds the new one: lift, glow, catcher and pulsing targets. A tap on the catcher looks up
 * what lies beneath it, climbs to the nearest drop target and hands entry and target to the
 * level's drag code, or just clears. The four weak references are the whole state, and `clear`
 * resets them all, so it must run before another selection is made.
 */
#include "game/level/ItemSelection.h"

#include <algorithm>
#include <memory>

#include "engine/LiveRef.h"
#include "game/level/LevelController.h"
#include "gui/Component.h"
#include "gui/HitTest.h"
#include "gui/List.h"
#include "gui/Root.h"
#include "gui/Shape.h"
#include "gui/Toolkit.h"
#include "gui/Transition.h"
#include "gui/detail/Ancestry.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

// A selected entry stands a little larger than its neighbours, on a warm glow.
constexpr float kLiftScale = 1.2f;
constexpr float kGlowMargin = 4;
constexpr engine::Color kGlowFill{255, 232, 130, 190};
constexpr engine::Color kGlowEdge{255, 170, 30, 255};
// The props that could take the item pulse at this fraction of a drag's pace: a hint, not a call.
constexpr float kFaintPace = 0.35f;

// Every object under `from` that takes drops, outermost first.
void collectDropTargets(const gui::Component& from, std::vector<gui::WeakRef<gui::Object>>& out) {
  for (const auto& child : from.children()) {
    if (!child || child->isDisposed()) continue;
    if (child->hasListeners(gui::EventType::Drop)) {
      // A target's own children are not searched, so a drop listener nested inside another target
      // gets no pulse of its own.
      out.push_back(child);
    } else if (const auto* box = dynamic_cast<const gui::Component*>(child.get())) {
      collectDropTargets(*box, out);
    }
  }
}

// Null for a target that is no component, so callers test the result before playing or stopping
// it.
gui::Ref<gui::Transition> highlightOf(const gui::Object& target) {
  const auto* box = dynamic_cast<const gui::Component*>(&target);
  return box ? box->getTransition("selected") : nullptr;
}

}  // namespace

gui::Ref<gui::Object> ItemSelection::selected() const { return gui::lockAlive(selected_); }

gui::Ref<gui::Object> ItemSelection::catcher() const { return gui::lockAlive(catcher_); }

void ItemSelection::tapEntry(gui::Object& entry) {
  // Compared before `clear`, which empties `selected_`; afterwards a second tap on the same entry
  // would look like a new selection.
  const bool same = selected().get() == &entry;
  clear();
  if (!same) select(entry);
}

void ItemSelection::select(gui::Object& entry) {
  const auto content = gui::lockAlive(level_.m_Content());
  auto* box = dynamic_cast<gui::Component*>(&entry);
  // An entry is hidden while its icon is still flying to the backpack, so it cannot be selected
  // yet. The previous selection is already gone by then.
  if (!content || !box || entry.isDisposed() || !entry.visible()) return;
  selected_ = entry.weak();
  entry.setScale(kLiftScale, kLiftScale);
  auto glow = std::make_shared<gui::Shape>();
  engine::ShapeSpec look;
  look.kind = engine::ShapeKind::RoundRect;
  look.cornerRadius = 18;
  look.fill = kGlowFill;
  look.stroke = kGlowEdge;
  look.strokeWidth = 4;
  glow->setShape(look);
  glow->setName("selectionGlow");
  glow->setTouchable(false);
  // An entry of 80 by 60 gets a glow of 88 by 68 at (-4, -4), which shows 4 units on every side.
  glow->setSize(entry.width() + 2 * kGlowMargin, entry.height() + 2 * kGlowMargin);
  glow->setPosition(-kGlowMargin, -kGlowMargin);
  box->addChildAt(glow, 0);
  glow_ = glow;
  // Over every prop of the scene, under nothing: the content's last child, as large as the content.
  auto catcher = std::make_shared<gui::Object>();
  catcher->setName("selectionCatcher");
  catcher->setSize(content->width(), content->height());
  catcher->on(gui::EventType::Click,
              engine::bound(level_, [](LevelController& c, gui::EventContext& ctx) { c.selection().onCatcherClick(ctx); }),
              level_.weak());
  content->addChild(catcher);
  catcher_ = catcher;
  pulseTargets(true);
}

void ItemSelection::clear() {
  pulseTargets(false);
  if (auto laid = catcher()) laid->dispose();
  catcher_.reset();
  if (auto glow = gui::lockAlive(glow_)) glow->dispose();
  glow_.reset();
  if (auto entry = selected()) entry->setScale(1, 1);
  selected_.reset();
}

void ItemSelection::pulseTargets(bool on) {
  // The old list is wound down even when switching on. Pace returns to 1 so that a later play of
  // the same transition does not run at 0.35.
  for (const auto& w : pulsing_) {
    if (auto target = gui::lockAlive(w)) {
      if (auto pulse = highlightOf(*target)) {
        pulse->stop();
        pulse->setTimeScale(1);
      }
    }
  }
  pulsing_.clear();
  const auto content = gui::lockAlive(level_.m_Content());
  if (!on || !content) return;
  collectDropTargets(*content, pulsing_);
  for (const auto& w : pulsing_) {
    if (auto target = gui::lockAlive(w)) {
      if (auto pulse = highlightOf(*target)) {
        pulse->setTimeScale(kFaintPace);
        pulse->play(-1);
      }
    }
  }
}

gui::Ref<gui::Object> ItemSelection::hitAt(gui::Vec2 point) const {
  const auto catcher = this->catcher();
  // The catcher would otherwise be the hit itself. It must be touchable again before returning, or
  // later taps would reach the props directly.
  if (catcher) catcher->setTouchable(false);
  gui::Ref<gui::Object> hit = gui::hitTest(gui::toolkit().root(), point);
  if (catcher) catcher->setTouchable(true);
  return hit;
}

gui::Ref<gui::Object> ItemSelection::dropTargetAt(gui::Vec2 point) const {
  // The hit is often a picture inside a prop, while the listener sits on a parent, so the search
  // climbs until one is found or the parents run out.
  for (gui::Ref<gui::Object> hit = hitAt(point); hit; hit = hit->parentRef().lock()) {
    if (hit->hasListeners(gui::EventType::Drop)) return hit;
  }
  return nullptr;
}

void ItemSelection::onCatcherClick(gui::EventContext& context) {
  const auto target = dropTargetAt(context.pointer);
  if (!target || !useOn(target, context.pointer)) clear();
}

bool ItemSelection::useOn(const gui::Ref<gui::Object>& target, gui::Vec2 point) {
  // Locked before `clear` empties `selected_`, since the entry is still needed for the drag call
  // afterwards.
  const auto entry = selected();
  if (!entry || !target || target->isDisposed()) {
    clear();
    return false;
  }
  // The level looks as it would under a finger carrying the item: no lift, no catcher, no pulse.
  clear();
  level_.drag().useOn(*entry, target, point);
  return true;
}

}  // namespace game
