#include "gui/List.h"

#include <algorithm>
#include <cmath>

#include "gui/DragDropManager.h"
#include "gui/PackageRegistry.h"
#include "gui/Toolkit.h"
#include "gui/detail/Ancestry.h"
#include "gui/detail/BoxPlacement.h"

namespace gui {

namespace {

// Lays items along a main axis, starting a new line after `perLine` items (0: when the next
// item would pass `limit`). Works in (main, cross) coordinates so one routine serves rows and
// columns: for a horizontal flow main is x, for a vertical flow main is y.
struct Flow {
  int perLine;
  float limit, mainGap, crossGap;
  float main = 0, cross = 0, lineCross = 0, extentMain = 0, extentCross = 0;
  int inLine = 0;

  // Returns where the item goes, as (main, cross).
  Vec2 place(float itemMain, float itemCross) {
    const bool full = perLine > 0 ? inLine >= perLine : (inLine > 0 && main + itemMain > limit);
    if (full) {
      cross += lineCross + crossGap;
      main = 0, lineCross = 0, inLine = 0;
    }
    const Vec2 at{main, cross};
    main += itemMain + mainGap;
    lineCross = std::max(lineCross, itemCross);
    extentMain = std::max(extentMain, at.x + itemMain);
    extentCross = std::max(extentCross, cross + lineCross);
    ++inLine;
    return at;
  }
};

}  // namespace

List::List() {
  setOpaque(true);
  setClipChildren(true);
}
List::~List() = default;

Ref<Object> List::addItemFromDefault() {
  Toolkit* tk = Toolkit::current();
  if (isDisposed() || !tk || defaultItem_.empty()) return nullptr;
  Ref<Object> item = tk->packages().createObjectFromURL(defaultItem_);
  // Creation may run game code that disposes us.
  if (!item || isDisposed()) return nullptr;
  addChild(item);
  setDirty();
  return item;
}

void List::setNumItems(int count) {
  count = std::max(0, count);
  while (numChildren() < count && !isDisposed())
    if (!addItemFromDefault()) break;
  while (numChildren() > count && !isDisposed())
    if (Ref<Object> last = removeChildAt(numChildren() - 1)) last->dispose();
  setDirty();
}

void List::setLayout(ListLayout layout) {
  layout_ = layout;
  setDirty();
}
void List::setColumnCount(int n) {
  columns_ = std::max(0, n);
  setDirty();
}
void List::setLineCount(int n) {
  lines_ = std::max(0, n);
  setDirty();
}
void List::setLineGap(float gap) {
  lineGap_ = gap;
  setDirty();
}
void List::setColumnGap(float gap) {
  columnGap_ = gap;
  setDirty();
}

bool List::scrollsVertically() const {
  return layout_ == ListLayout::SingleColumn || layout_ == ListLayout::FlowHorizontal;
}

bool List::layoutStale() const {
  if (dirty_) return true;
  const auto& kids = children();
  if (kids.size() != placed_.size()) return true;
  for (std::size_t i = 0; i < kids.size(); ++i)
    if (!(placed_[i] == Placed{kids[i].get(), kids[i]->width(), kids[i]->height()})) return true;
  return false;
}

void List::ensureLayout() {
  if (!isDisposed() && layoutStale()) arrange();
}

void List::layoutNow() { ensureLayout(); }

void List::arrange() {
  dirty_ = false;
  placed_.clear();
  const bool vertical = layout_ == ListLayout::FlowVertical;
  const bool flows = vertical || layout_ == ListLayout::FlowHorizontal;
  // A single row is a horizontal flow that never wraps; a single column a vertical one.
  const bool alongY = vertical || layout_ == ListLayout::SingleColumn;
  int perLine = 0;
  float limit = INFINITY;
  if (flows) {
    perLine = vertical ? lines_ : columns_;
    limit = vertical ? height() : width();
  }
  Flow flow{perLine, limit, alongY ? lineGap_ : columnGap_, alongY ? columnGap_ : lineGap_};
  // Items added while we place (by odd subclasses) wait for the next layout.
  const auto items = children();
  for (const auto& item : items) {
    const float w = item->width(), h = item->height();
    const Vec2 at = alongY ? flow.place(h, w) : flow.place(w, h);
    detail::placeBoxTopLeft(*item, alongY ? Vec2{at.y, at.x} : at);
    placed_.push_back({item.get(), w, h});
  }
  content_ = alongY ? Vec2{flow.extentCross, flow.extentMain} : Vec2{flow.extentMain, flow.extentCross};
  // Fewer or smaller items may leave the old scroll past the end.
  setScrollPosition(rawScroll());
}

Vec2 List::contentSize() {
  ensureLayout();
  return content_;
}

float List::maxScroll() {
  ensureLayout();
  const float room = scrollsVertically() ? content_.y - height() : content_.x - width();
  return std::max(0.f, room);
}

float List::rawScroll() const {
  const Vec2 o = contentOffset();
  return scrollsVertically() ? o.y : o.x;
}

float List::scrollPosition() {
  ensureLayout();
  return rawScroll();
}

void List::setScrollPosition(float pos) {
  if (isDisposed()) return;
  const float before = rawScroll();
  pos = std::clamp(pos, 0.f, maxScroll());
  setContentOffset(scrollsVertically() ? Vec2{0, pos} : Vec2{pos, 0});
  if (pos != before) emit(EventType::Scroll);
}

void List::scrollBy(float delta) { setScrollPosition(scrollPosition() + delta); }

void List::scrollToView(int index) {
  ensureLayout();
  Ref<Object> item = getChildAt(index);
  if (!item) return;
  const Vec2 topLeft = detail::boxTopLeft(*item);
  const bool v = scrollsVertically();
  const float start = v ? topLeft.y : topLeft.x;
  const float end = start + (v ? item->height() : item->width());
  const float view = v ? height() : width();
  const float pos = scrollPosition();
  if (start < pos)
    setScrollPosition(start);
  else if (end > pos + view)
    setScrollPosition(end - view);
}

void List::onInput(EventContext& ctx) {
  Toolkit* tk = Toolkit::current();
  switch (ctx.type()) {
    case EventType::TouchBegin:
      tracking_ = true;
      scrolling_ = false;
      pressPointer_ = rootToLocal(ctx.pointer);
      pressScroll_ = scrollPosition();
      break;
    case EventType::TouchMove: {
      // A drag of an item (or of the drag agent) is not a scroll.
      if (!tracking_ || !tk || tk->input().dragStarted() || (tk->hasDragDrop() && tk->dragDrop().dragging())) return;
      const Vec2 now = rootToLocal(ctx.pointer);
      const float moved = scrollsVertically() ? now.y - pressPointer_.y : now.x - pressPointer_.x;
      if (!scrolling_ && (std::abs(moved) <= InputDispatcher::kDragThreshold || maxScroll() <= 0)) return;
      scrolling_ = true;
      tk->input().cancelClick();
      setScrollPosition(pressScroll_ - moved);
      break;
    }
    case EventType::TouchEnd: tracking_ = scrolling_ = false; break;
    case EventType::Click: {
      Ref<Object> item = detail::childHolding(*this, ctx.initiator());
      if (!item) return;
      EventContext click(EventType::ClickItem, this, this);
      click.pointer = ctx.pointer;
      click.data = item;
      emit(click);
      break;
    }
    default: break;
  }
}

bool List::onWheel(float delta) {
  if (isDisposed() || maxScroll() <= 0) return false;
  // A positive turn brings the content's start into view.
  scrollBy(-delta * kWheelStep);
  return true;
}

bool List::hitTestLocal(Vec2 local) const {
  // Hit testing runs on a const view, but the list it tests is a live, mutable object; laying
  // out first is what makes hits land on the items the player sees.
  const_cast<List*>(this)->ensureLayout();
  return Component::hitTestLocal(local);
}

void List::drawChildren(const DrawContext& ctx) {
  ensureLayout();
  Component::drawChildren(ctx);
}

}  // namespace gui
