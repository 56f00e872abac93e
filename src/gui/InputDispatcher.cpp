#include "gui/InputDispatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/DragDropManager.h"
#include "gui/HitTest.h"
#include "gui/Object.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "gui/detail/Ancestry.h"

namespace gui {

namespace {

// The widget's own reaction first, then its listeners.
void deliver(Object& obj, EventContext& ctx) {
  if (obj.isDisposed()) return;
  ctx.setSender(&obj);
  if (auto* receiver = dynamic_cast<InputReceiver*>(&obj)) receiver->onInput(ctx);
  obj.emit(ctx);
}

// Like Object::bubble, with the widgets' own reactions. A handler that disposes the current
// object ends the walk there (a disposed object has no parent any more).
void bubbleFrom(const Ref<Object>& from, EventContext& ctx) {
  Ref<Object> cur = from;
  while (cur && !ctx.isPropagationStopped()) {
    deliver(*cur, ctx);
    cur = cur->parentRef().lock();
  }
}

void bubbleEvent(const Ref<Object>& from, EventType type, Vec2 pointer) {
  if (!from) return;
  EventContext ctx(type, from.get(), from.get());
  ctx.pointer = pointer;
  bubbleFrom(from, ctx);
}

void emitEvent(const Ref<Object>& on, EventType type, Vec2 pointer) {
  if (!on || on->isDisposed()) return;
  EventContext ctx(type, on.get(), on.get());
  ctx.pointer = pointer;
  deliver(*on, ctx);
}

// A root point in the space `obj`'s position is measured in (its parent's children space).
Vec2 toParentSpace(const Object& obj, Vec2 rootPoint) {
  const Affine parentToRoot = obj.toRootTransform() * obj.localTransform().inverse();
  return parentToRoot.inverse().apply(rootPoint);
}

Ref<Object> nearestDraggable(const Ref<Object>& from) {
  for (Ref<Object> o = from; o; o = o->parentRef().lock())
    if (o->draggable()) return o;
  return nullptr;
}

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether something in `chain` (deepest first) takes a tap or a drag of its own: an enabled
// button, a draggable object, or one listening for clicks or touches. A layer covering the whole
// screen (a level's wide content, a panel's backdrop) takes every touch and is not something the
// player points at, so it does not count.
bool takesTouch(const std::vector<Ref<Object>>& chain, Vec2 screen) {
  for (const auto& o : chain) {
    if (o->width() >= screen.x && o->height() >= screen.y) continue;
    if (const auto* button = dynamic_cast<const Button*>(o.get())) {
      if (button->enabled()) return true;
      continue;
    }
    if (o->draggable() || o->hasListeners(EventType::Click) || o->hasListeners(EventType::TouchBegin)) return true;
  }
  return false;
}

}  // namespace

InputDispatcher::InputDispatcher(Toolkit& tk) : tk_(tk) {}
InputDispatcher::~InputDispatcher() = default;

Ref<Object> InputDispatcher::touchTarget() const { return hitTest(tk_.root(), pointer_); }

void InputDispatcher::click(Object& target) {
  if (target.isDisposed() || !target.visible()) return;
  if (const auto* button = dynamic_cast<const Button*>(&target); button && !button->enabled()) return;
  bubbleEvent(target.self(), EventType::Click, target.localToRoot({target.width() / 2, target.height() / 2}));
}

Ref<Object> InputDispatcher::pressedObject() const { return down_ ? lockAlive(pressed_) : nullptr; }

void InputDispatcher::cancelPress() { resetPress(); }

void InputDispatcher::resetPress() {
  down_ = false;
  clickCancelled_ = false;
  dragStarted_ = false;
  pressed_.reset();
  dragCandidate_.reset();
  dragged_.reset();
}

bool InputDispatcher::agentDragging() const { return tk_.hasDragDrop() && tk_.dragDrop().dragging(); }

void InputDispatcher::handle(const engine::PointerEvent& e) {
  using Type = engine::PointerEvent::Type;
  switch (e.type) {
    case Type::Down:
      if (e.button == 0) press(e.pos);
      break;
    case Type::Move: move(e.pos); break;
    case Type::Up:
      if (e.button == 0) release(e.pos);
      break;
    case Type::Wheel: wheel(e.pos, e.wheel); break;
  }
}

void InputDispatcher::press(Vec2 pos) {
  resetPress();
  pointer_ = pressPos_ = pos;
  updateHover();
  Ref<Object> target = touchTarget();
  down_ = true;
  pressed_ = target;
  if (!target) return;
  if (auto candidate = nearestDraggable(target)) dragCandidate_ = candidate;
  bubbleEvent(target, EventType::TouchBegin, pos);
}

void InputDispatcher::move(Vec2 pos) {
  pointer_ = pos;
  updateHover();
  if (agentDragging()) {
    tk_.dragDrop().pointerMoved(pos);
    // The agent's handlers may have ended the press (or the whole drag manager).
  }
  if (!down_) return;
  // A drag starts before the move reaches the press's chain, so a list under a dragged item
  // sees the drag and does not scroll.
  maybeStartDrag();
  followDrag();
  if (!down_) return;
  bubbleEvent(lockAlive(pressed_), EventType::TouchMove, pos);
}

void InputDispatcher::maybeStartDrag() {
  if (dragStarted_ || agentDragging()) return;
  Ref<Object> candidate = lockAlive(dragCandidate_);
  if (!candidate || distance(pointer_, pressPos_) <= kDragThreshold) return;
  dragStarted_ = true;
  // Where the object sat relative to the press, kept while it follows the pointer.
  const Vec2 offset = candidate->position() - toParentSpace(*candidate, pressPos_);
  EventContext ctx(EventType::DragStart, candidate.get(), candidate.get());
  ctx.pointer = pointer_;
  deliver(*candidate, ctx);
  if (ctx.isDefaultPrevented() || candidate->isDisposed() || !down_) return;
  dragged_ = candidate;
  dragOffset_ = offset;
}

void InputDispatcher::followDrag() {
  Ref<Object> obj = lockAlive(dragged_);
  if (!obj) return;
  const Vec2 p = toParentSpace(*obj, pointer_) + dragOffset_;
  obj->setPosition(p.x, p.y);
  emitEvent(obj, EventType::DragMove, pointer_);
}

void InputDispatcher::release(Vec2 pos) {
  pointer_ = pos;
  updateHover();
  Ref<Object> pressed = down_ ? lockAlive(pressed_) : nullptr;
  Ref<Object> dragged = lockAlive(dragged_);
  const bool agent = agentDragging();
  // TouchEnd handlers still see the press (and may cancel its click).
  if (pressed) bubbleEvent(pressed, EventType::TouchEnd, pos);
  const bool click = down_ && !dragStarted_ && !clickCancelled_;
  resetPress();
  if (agent) {
    // The release is the agent's: drop, then its DragEnd. The manager may be gone afterwards.
    if (agentDragging()) tk_.dragDrop().pointerReleased(pos);
    return;
  }
  if (dragged) {
    emitEvent(dragged, EventType::DragEnd, pos);
    return;
  }
  if (!click || !pressed || pressed->isDisposed()) return;
  Ref<Object> hit = touchTarget();
  if (!hit || !detail::isInside(hit.get(), *pressed)) return;
  bubbleEvent(pressed, EventType::Click, pos);
}

void InputDispatcher::wheel(Vec2 pos, float delta) {
  pointer_ = pos;
  updateHover();
  for (Ref<Object> o = touchTarget(); o; o = o->parentRef().lock()) {
    auto* receiver = dynamic_cast<InputReceiver*>(o.get());
    if (receiver && receiver->onWheel(delta)) return;
  }
}

void InputDispatcher::updateHover() {
  std::vector<Ref<Object>> now;
  for (Ref<Object> o = touchTarget(); o; o = o->parentRef().lock()) now.push_back(o);
  std::vector<Ref<Object>> before;
  for (const auto& w : hover_)
    if (auto o = w.lock()) before.push_back(std::move(o));
  hover_.assign(now.begin(), now.end());
  tk_.app().setCursor(takesTouch(now, {tk_.root().width(), tk_.root().height()}) ? engine::Cursor::Hand
                                                                                    : engine::Cursor::Arrow);

  auto contains = [](const std::vector<Ref<Object>>& chain, const Ref<Object>& o) {
    return std::find(chain.begin(), chain.end(), o) != chain.end();
  };
  // Left: deepest first. Entered: outermost first.
  for (const auto& o : before)
    if (!contains(now, o)) emitEvent(o, EventType::RollOut, pointer_);
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (!contains(before, *it)) emitEvent(*it, EventType::RollOver, pointer_);
}

}  // namespace gui
