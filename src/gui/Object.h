#pragma once
// The base of everything on screen. Position, size, pivot, scale, rotation, alpha, visibility,
// touchability, grey state and sorting order; a name; event listeners; relations; game-side
// attachments. Objects live in shared_ptr: the parent owns its children, a child knows its
// parent weakly. dispose() detaches the object at once and makes it inert.

#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "gui/Event.h"
#include "gui/Types.h"

namespace engine {
class Renderer;
}

namespace gui {

// Properties that gears, transitions and tweens animate by number.
enum class Prop { X, Y, Width, Height, ScaleX, ScaleY, Rotation, Alpha, PivotX, PivotY };

// Where an object came from in a package: what the copy rule and `ui://` addresses need.
struct ItemInfo {
  std::string packageName;  // e.g. "CommunalPacket"
  std::string packageId;    // eight-character id
  std::string itemName;     // component name within the package, e.g. "axe"
  std::string itemId;
  std::string url() const { return "ui://" + packageId + itemId; }
};

// One frame's drawing state handed down the tree.
struct DrawContext {
  engine::Renderer& renderer;
  Affine toScreen;  // parent's local space -> screen
  float alpha = 1;
  bool grey = false;
};

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // ---- identity -------------------------------------------------------------------------
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  // A short kind word for dumps and errors ("image", "text", "component", "button", ...).
  virtual const char* kind() const { return "object"; }
  const ItemInfo& item() const { return item_; }
  void setItem(ItemInfo info) { item_ = std::move(info); }

  // ---- geometry (in the parent's space; x, y is the top-left of the box unless the pivot is the anchor)
  float x() const { return x_; }
  float y() const { return y_; }
  Vec2 position() const { return {x_, y_}; }
  void setX(float v) { setPosition(v, y_); }
  void setY(float v) { setPosition(x_, v); }
  void setPosition(float x, float y);
  float width() const { return w_; }
  float height() const { return h_; }
  void setWidth(float v) { setSize(v, h_); }
  void setHeight(float v) { setSize(w_, v); }
  void setSize(float w, float h);
  Vec2 pivot() const { return {pivotX_, pivotY_}; }
  bool pivotAsAnchor() const { return pivotAsAnchor_; }
  // Pivot in 0..1 of the size: the point scale and rotation turn about.
  void setPivot(float px, float py, bool asAnchor = false);
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void setScale(float sx, float sy);
  float rotation() const { return rotation_; }  // degrees, clockwise on screen
  void setRotation(float deg);
  float alpha() const { return alpha_; }
  void setAlpha(float a);
  bool visible() const { return visible_; }
  void setVisible(bool v);
  // The group (a sibling Group) this object belongs to: it is drawn and hit only while the
  // group is visible too. Set by Group; leaving the parent leaves the group.
  void setGroup(WeakRef<Object> group) { group_ = std::move(group); }
  Ref<Object> group() const { return group_.lock(); }
  // Visible, and so is every group it belongs to.
  bool visibleInGroups() const;
  // An untouchable object (and everything inside it) is passed over by hit testing.
  bool touchable() const { return touchable_; }
  void setTouchable(bool t) { touchable_ = t; }
  bool grayed() const { return grayed_; }
  virtual void setGrayed(bool g) { grayed_ = g; }
  // Higher orders draw above lower ones among siblings; equal orders keep insertion order.
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order);

  float prop(Prop p) const;
  void setProp(Prop p, float v);

  // Tint colour of images and the text colour of text fields; others ignore it.
  virtual Color color() const { return {}; }
  virtual void setColor(Color) {}
  // The text of text fields, buttons (their title) and loaders (their url); empty elsewhere.
  virtual std::string text() const { return {}; }
  virtual void setText(std::string) {}

  // ---- tree -----------------------------------------------------------------------------
  // The parent, or null. Non-owning: do not keep it past the call.
  Component* parent() const;
  WeakRef<Component> parentRef() const { return parent_; }
  Ref<Object> self() { return shared_from_this(); }
  WeakRef<Object> weak() { return weak_from_this(); }
  void removeFromParent();
  // True when the chain of parents reaches a Root.
  bool onStage() const;
  Root* root() const;
  // Where a detached panel is kept (the root, for panels shown full-screen).
  void setHome(WeakRef<Component> home) { home_ = std::move(home); }
  WeakRef<Component> home() const { return home_; }

  // ---- lifetime -------------------------------------------------------------------------
  // Detaches at once; clears handlers, stops animations, disposes children. Safe to call from a
  // handler of this object or of a child; calling it twice does nothing.
  void dispose();
  bool isDisposed() const { return disposed_; }

  // ---- events ---------------------------------------------------------------------------
  EventListeners& events() { return events_; }
  const EventListeners& events() const { return events_; }
  ListenerId on(EventType t, EventHandler h, WeakRef<const void> owner = {}) { return events_.add(t, std::move(h), std::move(owner)); }
  void off(EventType t, ListenerId id) { events_.remove(t, id); }
  bool hasListeners(EventType t) const { return events_.has(t); }
  // Runs this object's handlers only.
  void emit(EventContext& ctx);
  // Runs handlers from this object up through its parents until propagation stops.
  void bubble(EventContext& ctx);
  // Convenience: a fresh context of the type, emitted on this object.
  void emit(EventType t);

  // A draggable object follows the pointer when dragged, unless DragStart is prevented.
  bool draggable() const { return draggable_; }
  void setDraggable(bool d) { draggable_ = d; }

  // ---- coordinates ----------------------------------------------------------------------
  // Local -> parent space.
  Affine localTransform() const;
  // Local -> root space (the design space, 1280 x 720).
  Affine toRootTransform() const;
  Vec2 localToRoot(Vec2 p) const { return toRootTransform().apply(p); }
  Vec2 rootToLocal(Vec2 p) const { return toRootTransform().inverse().apply(p); }
  // Maps a point of this object's space into `target`'s space (null target: root space).
  Vec2 transformPoint(Vec2 p, const Object* target) const;
  // The axis-aligned bounds in root space.
  Rect rootBounds() const;
  // Hit test against this object's own area, in local space.
  virtual bool hitTestLocal(Vec2 local) const;

  // ---- relations ------------------------------------------------------------------------
  // This object keeps its size equal to the target's (the target's size changes, so does this).
  void addSizeRelation(const Ref<Object>& target);
  void clearRelations();

  // ---- drawing --------------------------------------------------------------------------
  // Draws this object (and, for components, its children) unless invisible or disposed.
  void render(const DrawContext& parentCtx);

  // ---- game-side attachments (one value per type, created on first use; cleared by dispose)
  template <class T>
  T& attachment() {
    auto& slot = attachments_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  template <class T>
  T* findAttachment() const {
    auto it = attachments_.find(std::type_index(typeid(T)));
    return it == attachments_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Free slot for whoever creates the object (the list's item data, a drag's payload...).
  std::any data;

 protected:
  // Hooks for subclasses.
  virtual void drawSelf(const DrawContext& ctx);    // ctx.toScreen maps local space here
  virtual void drawChildren(const DrawContext&) {}  // components
  virtual void onSizeChanged() {}
  virtual void onDispose() {}
  // Called on every object of a subtree that was put on stage or taken off it.
  virtual void onStageChanged() {}
  // Runs onStageChanged here and, for components, in every descendant.
  virtual void notifyStageChanged() { onStageChanged(); }

 private:
  friend class Component;
  void setParent(const WeakRef<Component>& p);
  void notifySizeChanged();

  std::string name_;
  ItemInfo item_;
  float x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  float pivotX_ = 0, pivotY_ = 0;
  bool pivotAsAnchor_ = false;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true, touchable_ = true, grayed_ = false, draggable_ = false, disposed_ = false;
  int sortingOrder_ = 0;
  WeakRef<Component> parent_;
  WeakRef<Component> home_;
  WeakRef<Object> group_;
  EventListeners events_;
  struct SizeRelation {
    WeakRef<Object> target;
    ListenerId listener = 0;
  };
  std::vector<SizeRelation> relations_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> attachments_;
};

template <class T>
Ref<T> lockAlive(const WeakRef<T>& weak) {
  auto p = weak.lock();
  if (p && p->isDisposed()) return nullptr;
  return p;
}

}  // namespace gui
