#include "game/flow/ScreenFocus.h"

#include <algorithm>
#include <array>

#include "game/core/GameLog.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/HitTest.h"
#include "gui/InputDispatcher.h"
#include "gui/List.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "gui/detail/Ancestry.h"

namespace game {

namespace {

// Where on a thing a finger is tried, as fractions of its box: the centre first, then round it
// (a card's picture may lie over part of its button).
constexpr std::array<gui::Vec2, 5> kTries = {{{0.5f, 0.5f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.3f}, {0.5f, 0.7f}}};

// A layer as large as the screen (a backdrop, a scene's own root) takes every tap: it is not a
// thing the player points at.
bool coversScreen(const gui::Object& object) {
  const gui::Root& root = gui::toolkit().root();
  const RootBox box = rootBoxOf(object);
  return box.right - box.left >= root.width() && box.bottom - box.top >= root.height();
}

bool takesTaps(const gui::Object& object, const gui::Object* parent) {
  if (const auto* button = dynamic_cast<const gui::Button*>(&object)) return button->enabled();
  if (object.hasListeners(gui::EventType::Click)) return true;
  const auto* list = dynamic_cast<const gui::List*>(parent);
  return list && list->hasListeners(gui::EventType::ClickItem);
}

// One stop of the ring, or a list whose entries are stops in the list's order.
struct Stop {
  gui::Ref<gui::Object> object;
  std::vector<gui::Ref<gui::Object>> entries;  // a list's
  RootBox box;
};

void collect(const gui::Component& from, std::vector<Stop>& out);

// A list whose entries take taps is one stop when a finger reaches one of them now: the others
// are a scroll away, and the ring scrolls to them.
void collectList(const gui::Ref<gui::Object>& ref, const gui::List& list, std::vector<Stop>& out) {
  Stop stop{ref, {}, rootBoxOf(list)};
  bool inReach = false;
  for (const auto& entry : list.children()) {
    if (!entry || !entry->visible() || !takesTaps(*entry, &list)) continue;
    stop.entries.push_back(entry);
    inReach = inReach || ScreenFocus::reachAt(*entry);
  }
  if (stop.entries.empty()) {
    collect(list, out);  // a list of things that take their own taps
  } else if (inReach) {
    out.push_back(std::move(stop));
  }
}

void collect(const gui::Component& from, std::vector<Stop>& out) {
  for (const auto& child : from.children()) {
    if (!child || child->isDisposed() || !child->visible() || !child->touchable()) continue;
    if (!coversScreen(*child) && takesTaps(*child, &from)) {
      if (ScreenFocus::reachAt(*child)) out.push_back({child, {}, rootBoxOf(*child)});
    } else if (const auto* list = dynamic_cast<const gui::List*>(child.get())) {
      if (shownWithAncestors(*list)) collectList(child, *list, out);
    } else if (const auto* box = dynamic_cast<const gui::Component*>(child.get())) {
      collect(*box, out);
    }
  }
}

// Row by row, top to bottom, then left to right: a stop whose middle lies within the first of a
// row's half height joins that row.
void readingOrder(std::vector<Stop>& stops) {
  auto middleY = [](const Stop& s) { return (s.box.top + s.box.bottom) / 2; };
  std::stable_sort(stops.begin(), stops.end(), [&](const Stop& a, const Stop& b) { return middleY(a) < middleY(b); });
  for (auto row = stops.begin(); row != stops.end();) {
    const float limit = middleY(*row) + (row->box.bottom - row->box.top) / 2;
    auto end = std::find_if(row, stops.end(), [&](const Stop& s) { return middleY(s) > limit; });
    std::stable_sort(row, end, [](const Stop& a, const Stop& b) { return a.box.left < b.box.left; });
    row = end;
  }
}

// The list an entry lies in, when the ring must scroll it into view.
void scrollIntoView(const gui::Object& entry) {
  auto* list = dynamic_cast<gui::List*>(entry.parent());
  if (!list) return;
  const int index = list->getChildIndex(entry);
  if (index >= 0) list->scrollToView(index);
}

}  // namespace

std::optional<gui::Vec2> ScreenFocus::reachAt(gui::Object& object) {
  if (!shownWithAncestors(object)) return std::nullopt;
  gui::Root& root = gui::toolkit().root();
  for (const gui::Vec2 at : kTries) {
    const gui::Vec2 point = object.localToRoot({at.x * object.width(), at.y * object.height()});
    if (point.x < 0 || point.y < 0 || point.x >= root.width() || point.y >= root.height()) continue;
    const auto hit = gui::hitTest(root, point);
    if (hit && gui::detail::isInside(hit.get(), object)) return point;
  }
  return std::nullopt;
}

std::vector<gui::Ref<gui::Object>> ScreenFocus::tappables() {
  std::vector<Stop> stops;
  collect(gui::toolkit().root(), stops);
  readingOrder(stops);
  std::vector<gui::Ref<gui::Object>> order;
  for (const Stop& stop : stops) {
    if (stop.entries.empty()) {
      order.push_back(stop.object);
    } else {
      order.insert(order.end(), stop.entries.begin(), stop.entries.end());
    }
  }
  return order;
}

gui::Ref<gui::Object> ScreenFocus::focused() const { return gui::lockAlive(focused_); }

bool ScreenFocus::move(int step) {
  const auto next = nextInOrder(tappables(), focused(), step);
  if (!next) return false;
  focus(next);
  return true;
}

void ScreenFocus::focus(const gui::Ref<gui::Object>& object) {
  focused_ = object;
  if (!object) return;
  scrollIntoView(*object);
  // Said in the log, so a script played by keys can tell where the ring went.
  Log::Debug("focus: " + object->name());
  follow();
}

bool ScreenFocus::pressFocused() {
  const auto object = focused();
  if (!object || !ring_.shown() || !reachAt(*object)) return false;
  gui::toolkit().input().click(*object);
  return true;
}

void ScreenFocus::follow() {
  const auto object = focused();
  if (!object || !reachAt(*object)) {
    // Gone (a new page) or covered (a panel over it): hidden until it is back or Tab moves on.
    ring_.hide();
    return;
  }
  ring_.showOn(*object);
}

void ScreenFocus::clear() {
  ring_.clear();
  focused_.reset();
}

}  // namespace game
