#pragma once
// A container: children in drawing order, controllers (named pages), gears that set children's
// properties per page, and transitions (named timelines). Built from a package description or
// by code. Binding classes derive from it (or from Button / Slider) and bind members in
// constructFromPackage.

#include <string>
#include <vector>

#include "gui/Object.h"

namespace gui {

class Gear;
struct ComponentDesc;

class Component : public Object {
 public:
  Component();
  ~Component() override;
  const char* kind() const override { return "component"; }

  // ---- children ---------------------------------------------------------------------------
  // Takes ownership and returns the child (raw, non-owning). A child already elsewhere is
  // moved here. Children keep insertion order within their sorting order.
  Object* addChild(Ref<Object> child);
  Object* addChildAt(Ref<Object> child, int index);
  // Removes a child and hands ownership back (null if it is not a child). Does not dispose.
  Ref<Object> removeChild(Object& child);
  Ref<Object> removeChildAt(int index);
  void removeChildren(bool dispose = false);
  int numChildren() const { return static_cast<int>(children_.size()); }
  const std::vector<Ref<Object>>& children() const { return children_; }
  Ref<Object> getChildAt(int index) const;
  // First child with the name, or null.
  Ref<Object> getChild(std::string_view name) const;
  template <class T>
  Ref<T> getChildAs(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(getChild(name));
  }
  int getChildIndex(const Object& child) const;
  void setChildIndex(Object& child, int index);

  // ---- controllers, gears, transitions ---------------------------------------------------
  void addController(Ref<Controller> c);
  const std::vector<Ref<Controller>>& controllers() const { return controllers_; }
  Ref<Controller> getController(std::string_view name) const;
  Ref<Controller> getControllerAt(int index) const;
  void addGear(Ref<Gear> gear);
  const std::vector<Ref<Gear>>& gears() const { return gears_; }
  // Called by a controller of this component when its page changes.
  void applyController(const Controller& c);
  void addTransition(Ref<Transition> t);
  const std::vector<Ref<Transition>>& transitions() const { return transitions_; }
  Ref<Transition> getTransition(std::string_view name) const;
  Ref<Transition> getTransitionAt(int index) const;

  // ---- area and content --------------------------------------------------------------------
  // An opaque component catches hits on its own box where no child is hit.
  bool opaque() const { return opaque_; }
  void setOpaque(bool o) { opaque_ = o; }
  // Children are drawn and hit only inside the box.
  bool clipChildren() const { return clip_; }
  void setClipChildren(bool c) { clip_ = c; }
  // Scroll offset of the children (lists); children sit at their position minus this.
  Vec2 contentOffset() const { return contentOffset_; }
  void setContentOffset(Vec2 o) { contentOffset_ = o; }
  // Local -> children's space.
  Affine childrenTransform() const { return Affine::translate(-contentOffset_.x, -contentOffset_.y); }

  // Construction hook: builds children, controllers, gears and transitions from the package's
  // description. Binding classes call the base first, then bind their members by position.
  virtual void constructFromPackage(const ComponentDesc& desc);

 protected:
  void drawChildren(const DrawContext& ctx) override;
  void onDispose() override;
  void notifyStageChanged() override;

 private:
  int insertionIndexFor(int sortingOrder) const;
  friend class Object;
  void resortChild(Object& child);

  std::vector<Ref<Object>> children_;
  std::vector<Ref<Controller>> controllers_;
  std::vector<Ref<Gear>> gears_;
  std::vector<Ref<Transition>> transitions_;
  bool opaque_ = false;
  bool clip_ = false;
  Vec2 contentOffset_;
};

}  // namespace gui
