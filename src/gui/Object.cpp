/*
 * Holds the state of one node in the tree and the rules for changing, mapping, drawing and
 * disposing it. A size change runs the subclass hook and then the SizeChanged listeners, which is
 * also how size relations follow their target. localTransform() serves both the mapping to root
 * space and the drawing on the way down. dispose() marks the object first, so the geometry
 * setters, emit() and render() do nothing from then on.
 */
#include "gui/Object.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "gui/Component.h"
#include "gui/Root.h"

namespace gui {

Object::Object() = default;
Object::~Object() = default;

void Object::setPosition(float x, float y) {
  if (disposed_) return;
  x_ = x;
  y_ = y;
}

void Object::setSize(float w, float h) {
  if (disposed_) return;
  // Negative sizes become 0, and so does NaN, because std::max returns its first argument when the
  // comparison fails.
  w = std::max(0.f, w);
  h = std::max(0.f, h);
  // Stopping on an equal size also ends the exchange when two objects have size relations to each
  // other.
  if (w == w_ && h == h_) return;
  w_ = w;
  h_ = h;
  onSizeChanged();
  notifySizeChanged();
}

void Object::notifySizeChanged() {
  if (!events_.has(EventType::SizeChanged)) return;
  EventContext ctx(EventType::SizeChanged, this, this);
  emit(ctx);
}

void Object::setPivot(float px, float py, bool asAnchor) {
  if (disposed_) return;
  pivotX_ = px;
  pivotY_ = py;
  pivotAsAnchor_ = asAnchor;
}

void Object::setScale(float sx, float sy) {
  if (disposed_) return;
  scaleX_ = sx;
  scaleY_ = sy;
}

void Object::setRotation(float deg) {
  if (disposed_) return;
  rotation_ = deg;
}

void Object::setAlpha(float a) {
  if (disposed_) return;
  alpha_ = std::clamp(a, 0.f, 1.f);
}

void Object::setVisible(bool v) {
  if (disposed_) return;
  visible_ = v;
}

bool Object::visibleInGroups() const {
  // Groups may sit in groups; the depth cap keeps a cycle in bad data from hanging.
  constexpr int kMaxGroupDepth = 16;
  const Object* o = this;
  Ref<Object> group;
  for (int depth = 0; depth < kMaxGroupDepth; ++depth) {
    if (!o->visible_) return false;
    // Holds the group alive while o points at it in the next turn. A disposed group counts as no
    // group.
    group = lockAlive(o->group_);
    if (!group) return true;
    o = group.get();
  }
  // Reached only when the cap runs out: the object and the fifteen groups checked were all
  // visible, so it counts as visible.
  return true;
}

void Object::setSortingOrder(int order) {
  if (disposed_ || order == sortingOrder_) return;
  sortingOrder_ = order;
  if (auto p = parent_.lock()) p->resortChild(*this);
}

float Object::prop(Prop p) const {
  switch (p) {
    case Prop::X: return x_;
    case Prop::Y: return y_;
    case Prop::Width: return w_;
    case Prop::Height: return h_;
    case Prop::ScaleX: return scaleX_;
    case Prop::ScaleY: return scaleY_;
    case Prop::Rotation: return rotation_;
    case Prop::Alpha: return alpha_;
    case Prop::PivotX: return pivotX_;
    case Prop::PivotY: return pivotY_;
  }
  return 0;
}

// Goes through the setters, so clamping, the disposed check and size notifications apply; the
// other half of each pair is passed back unchanged.
void Object::setProp(Prop p, float v) {
  switch (p) {
    case Prop::X: setPosition(v, y_); break;
    case Prop::Y: setPosition(x_, v); break;
    case Prop::Width: setSize(v, h_); break;
    case Prop::Height: setSize(w_, v); break;
    case Prop::ScaleX: setScale(v, scaleY_); break;
    case Prop::ScaleY: setScale(scaleX_, v); break;
    case Prop::Rotation: setRotation(v); break;
    case Prop::Alpha: setAlpha(v); break;
    case Prop::PivotX: setPivot(v, pivotY_, pivotAsAnchor_); break;
    case Prop::PivotY: setPivot(pivotX_, v, pivotAsAnchor_); break;
  }
}

Component* Object::parent() const { return parent_.lock().get(); }

void Object::setParent(const WeakRef<Component>& p) {
  // Read before parent_ changes, because onStage() walks the parent chain. A move between two
  // parents that are both on stage sends no notification.
  const bool was = onStage();
  parent_ = p;
  // A group is a sibling, so it means nothing under another parent; setGroup must come after the
  // object is added.
  group_.reset();
  if (was != onStage()) notifyStageChanged();
}

void Object::removeFromParent() {
  if (auto p = parent_.lock()) p->removeChild(*this);
}

bool Object::onStage() const {
  const Object* o = this;
  while (o) {
    if (dynamic_cast<const Root*>(o)) return true;
    o = o->parent();
  }
  return false;
}

Root* Object::root() const {
  Object* o = const_cast<Object*>(this);
  while (o) {
    if (auto* r = dynamic_cast<Root*>(o)) return r;
    o = o->parent();
  }
  return nullptr;
}

void Object::dispose() {
  if (disposed_) return;
  // Keep ourselves alive for the length of the teardown: the parent may hold the last ref.
  auto keep = weak_from_this().lock();
  disposed_ = true;
  if (auto p = parent_.lock()) p->removeChild(*this);
  // These listeners sit in the targets' lists, so clearing our own events_ would not remove them.
  clearRelations();
  events_.clearAll();
  // Attachments and data are still there for the subclass hook; they go only afterwards.
  onDispose();
  attachments_.clear();
  data.reset();
}

void Object::emit(EventContext& ctx) {
  if (disposed_) return;
  // A handler may drop the last outside reference, and the dispatch still needs this object.
  auto keep = weak_from_this().lock();
  ctx.setSender(this);
  events_.dispatch(ctx, [this] { return !disposed_; });
}

void Object::emit(EventType t) {
  EventContext ctx(t, this, this);
  emit(ctx);
}

void Object::bubble(EventContext& ctx) {
  Ref<Object> cur = weak_from_this().lock();
  while (cur && !ctx.isPropagationStopped()) {
    if (!cur->disposed_) cur->emit(ctx);
    // The parent is read after the handlers ran, so if one moved the object, the event follows the
    // new parent, or ends if there is none.
    Ref<Object> next = cur->parent_.lock();
    cur = std::move(next);
  }
}

// The rightmost factor applies first: pivot to origin, scale, rotate, then move into place. With x
// 10, width 100, pivot 0.5 and scale 2, the pivot stays at 60 and the box spans -40 to 160; with
// the pivot as anchor it would sit at 10.
Affine Object::localTransform() const {
  const float px = pivotX_ * w_, py = pivotY_ * h_;
  const float ox = pivotAsAnchor_ ? x_ : x_ + px;
  const float oy = pivotAsAnchor_ ? y_ : y_ + py;
  Affine m = Affine::translate(ox, oy);
  if (rotation_ != 0) m = m * Affine::rotateDegrees(rotation_);
  if (scaleX_ != 1 || scaleY_ != 1) m = m * Affine::scale(scaleX_, scaleY_);
  if (px != 0 || py != 0) m = m * Affine::translate(-px, -py);
  return m;
}

Affine Object::toRootTransform() const {
  Affine m = localTransform();
  const Component* p = parent();
  while (p && !dynamic_cast<const Root*>(p)) {
    // A point passes through the parent's childrenTransform before the parent's own
    // localTransform, so the order of the factors matters.
    m = p->localTransform() * p->childrenTransform() * m;
    p = p->parent();
  }
  // The Root's own localTransform is left out, as root space lies inside it. With no Root above,
  // the result is in the space around the topmost ancestor.
  if (p) m = p->childrenTransform() * m;
  return m;
}

Vec2 Object::transformPoint(Vec2 pt, const Object* target) const {
  const Vec2 r = localToRoot(pt);
  return target ? target->rootToLocal(r) : r;
}

Rect Object::rootBounds() const {
  const Affine m = toRootTransform();
  // All four corners are needed, since rotation can make any of them the extreme one.
  const Vec2 c[4] = {m.apply({0, 0}), m.apply({w_, 0}), m.apply({0, h_}), m.apply({w_, h_})};
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const auto& v : c) {
    x0 = std::min(x0, v.x);
    y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Object::hitTestLocal(Vec2 local) const {
  // The right and bottom edges are outside, so touching boxes do not both claim a point, and a box
  // of zero width or height is not hit.
  return local.x >= 0 && local.y >= 0 && local.x < w_ && local.y < h_;
}

void Object::addSizeRelation(const Ref<Object>& target) {
  if (disposed_ || !target || target.get() == this) return;
  // Captured weakly, so the listener stored in the target does not keep this object alive.
  WeakRef<Object> me = weak_from_this();
  const ListenerId id = target->on(
      EventType::SizeChanged,
      [me](EventContext& ctx) {
        auto self = lockAlive(me);
        if (!self || !ctx.sender()) return;
        self->setSize(ctx.sender()->width(), ctx.sender()->height());
      },
      me);
  relations_.push_back({target, id});
  // The listener reports only later changes, so the current size is copied now.
  setSize(target->width(), target->height());
}

void Object::clearRelations() {
  for (auto& r : relations_) {
    if (auto t = r.target.lock()) t->off(EventType::SizeChanged, r.listener);
  }
  relations_.clear();
}

void Object::render(const DrawContext& parentCtx) {
  if (disposed_ || !visible_ || alpha_ <= 0 || !visibleInGroups()) return;
  // Alpha multiplies down the tree (0.5 inside 0.5 draws at 0.25), while grey, once set, holds for
  // everything below.
  DrawContext ctx{parentCtx.renderer, parentCtx.toScreen * localTransform(), parentCtx.alpha * alpha_,
                  parentCtx.grey || grayed_};
  // Drawn before the children, so they appear on top.
  drawSelf(ctx);
  drawChildren(ctx);
}

void Object::drawSelf(const DrawContext&) {}

}  // namespace gui
