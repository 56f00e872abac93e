#include "gui/Component.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "gui/Controller.h"
#include "gui/Gear.h"
#include "gui/Toolkit.h"
#include "gui/Transition.h"

namespace gui {

Component::Component() = default;
Component::~Component() = default;

// Children stand in sorting order, so both ends of an order's run are found by halving: a
// component built of many children with rising orders would otherwise scan them all per child.
int Component::insertionIndexFor(int order) const {
  // After the last child whose order is not above the new one's.
  const auto it = std::partition_point(children_.begin(), children_.end(),
                                       [order](const Ref<Object>& c) { return c->sortingOrder() <= order; });
  return static_cast<int>(it - children_.begin());
}

Object* Component::addChild(Ref<Object> child) {
  if (!child) return nullptr;
  const int order = child->sortingOrder();
  return addChildAt(std::move(child), insertionIndexFor(order));
}

Object* Component::addChildAt(Ref<Object> child, int index) {
  if (!child || isDisposed() || child->isDisposed() || child.get() == this) return nullptr;
  if (child->parent() == this) {
    setChildIndex(*child, index);
    return child.get();
  }
  child->removeFromParent();
  // Keep the sorting order groups intact whatever index was asked for.
  const int order = child->sortingOrder();
  const int lo = static_cast<int>(
      std::partition_point(children_.begin(), children_.end(), [order](const Ref<Object>& c) { return c->sortingOrder() < order; }) -
      children_.begin());
  const int hi = insertionIndexFor(order);
  index = std::clamp(index, lo, hi);
  Object* raw = child.get();
  children_.insert(children_.begin() + index, std::move(child));
  raw->setParent(std::static_pointer_cast<Component>(shared_from_this()));
  return raw;
}

Ref<Object> Component::removeChild(Object& child) {
  const int i = getChildIndex(child);
  return i < 0 ? nullptr : removeChildAt(i);
}

Ref<Object> Component::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  // This copy keeps the child alive past the erase, so its parent can still be cleared.
  Ref<Object> child = children_[index];
  children_.erase(children_.begin() + index);
  child->setParent({});
  return child;
}

void Component::removeChildren(bool dispose) {
  // The list is emptied before any child is touched, so code run by a dispose finds no
  // half-removed children here.
  auto taken = std::move(children_);
  children_.clear();
  for (auto& c : taken) {
    c->setParent({});
    if (dispose) c->dispose();
  }
}

Ref<Object> Component::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

Ref<Object> Component::getChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

int Component::getChildIndex(const Object& child) const {
  for (int i = 0; i < numChildren(); ++i)
    if (children_[i].get() == &child) return i;
  return -1;
}

void Component::setChildIndex(Object& child, int index) {
  const int from = getChildIndex(child);
  if (from < 0) return;
  Ref<Object> keep = children_[from];
  children_.erase(children_.begin() + from);
  const int order = keep->sortingOrder();
  const int lo = static_cast<int>(
      std::partition_point(children_.begin(), children_.end(), [order](const Ref<Object>& c) { return c->sortingOrder() < order; }) -
      children_.begin());
  index = std::clamp(index, lo, insertionIndexFor(order));
  children_.insert(children_.begin() + index, std::move(keep));
}

// Taking the child out first leaves the rest sorted even though its own order has changed. It
// comes back as the last of its new group.
void Component::resortChild(Object& child) {
  const int from = getChildIndex(child);
  if (from < 0) return;
  Ref<Object> keep = children_[from];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + insertionIndexFor(keep->sortingOrder()), std::move(keep));
}

void Component::addController(Ref<Controller> c) {
  if (!c || isDisposed()) return;
  c->setOwner(std::static_pointer_cast<Component>(shared_from_this()));
  controllers_.push_back(std::move(c));
}

Ref<Controller> Component::getController(std::string_view name) const {
  for (const auto& c : controllers_)
    if (c->name() == name) return c;
  return nullptr;
}

Ref<Controller> Component::getControllerAt(int index) const {
  if (index < 0 || index >= static_cast<int>(controllers_.size())) return nullptr;
  return controllers_[index];
}

// Storing a gear does not apply it; it acts on the next page change of its controller, or when the
// caller applies it.
void Component::addGear(Ref<Gear> gear) {
  if (gear && !isDisposed()) gears_.push_back(std::move(gear));
}

void Component::applyController(const Controller& c) {
  if (isDisposed()) return;
  const Toolkit* tk = Toolkit::current();
  // Without a current toolkit, tweens stay allowed.
  const bool allowTween = !(tk && tk->gearTweensSuppressed());
  // Gears may trigger code that adds gears; iterate over a snapshot.
  auto snapshot = gears_;
  for (auto& g : snapshot)
    if (g->drivenBy(c)) g->apply(allowTween);
}

void Component::addTransition(Ref<Transition> t) {
  if (t && !isDisposed()) transitions_.push_back(std::move(t));
}

Ref<Transition> Component::getTransition(std::string_view name) const {
  for (const auto& t : transitions_)
    if (t->name() == name) return t;
  return nullptr;
}

Ref<Transition> Component::getTransitionAt(int index) const {
  if (index < 0 || index >= static_cast<int>(transitions_.size())) return nullptr;
  return transitions_[index];
}

void Component::drawChildren(const DrawContext& ctx) {
  if (children_.empty()) return;
  if (clip_) {
    const Affine& m = ctx.toScreen;
    // Two opposite corners are mapped and then ordered, so a mirrored scale still gives a
    // rectangle of positive size.
    const Vec2 a = m.apply({0, 0}), b = m.apply({width(), height()});
    ctx.renderer.pushClip({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
  }
  // The scroll offset enters only here, after the clip was taken from the unscrolled box: with an
  // offset of 30, a child at y 50 draws at 20 while the clip stays put.
  DrawContext inner{ctx.renderer, ctx.toScreen * childrenTransform(), ctx.alpha, ctx.grey};
  // A child's draw may not change the tree. Should an odd subclass do it anyway, the loop reads
  // the list afresh each step and holds the child it draws; a copy of the list per component
  // per frame cost more than the rest of the walk.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    const Ref<Object> child = children_[i];
    child->render(inner);
  }
  if (clip_) ctx.renderer.popClip();
}

void Component::notifyStageChanged() {
  onStageChanged();
  // Auto-play transitions play while their component is on stage.
  const bool stage = onStage();
  // Copies are walked because a callback may change the lists. Transitions hear of the change
  // before the children do.
  const auto transitions = transitions_;
  for (const auto& t : transitions) t->ownerStageChanged(stage);
  const auto snapshot = children_;
  for (const auto& c : snapshot) c->notifyStageChanged();
}

// Transitions are all stopped before hooks are cleared, and while the children are still attached.
void Component::onDispose() {
  for (auto& t : transitions_) t->stop(false, false);
  for (auto& t : transitions_) t->clearHooks();
  auto kids = std::move(children_);
  children_.clear();
  for (auto& c : kids) {
    c->setParent({});
    c->dispose();
  }
  gears_.clear();
}

}  // namespace gui
