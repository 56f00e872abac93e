#pragma once
// A gear binds one property of one child to the pages of one controller: each page may give the
// property its own value, and a default serves the pages that give none. The component applies
// its gears when the controller's page changes.
//
//   auto gear = std::make_shared<GearXY>(child, controller, Vec2{0, 0});  // default: the origin
//   gear->setValue(1, {640, 0});
//   gear->tween = true;  // page changes then glide there in `duration` with `ease`
//   owner->addGear(gear);
//   gear->apply(false);  // once after construction: the child takes the selected page's value

#include <map>
#include <vector>

#include "gui/Ease.h"
#include "gui/Object.h"
#include "gui/Types.h"

namespace gui {

class PropertyTween;

class Gear {
 public:
  Gear(WeakRef<Object> target, WeakRef<Controller> controller) : target_(std::move(target)), controller_(std::move(controller)) {}
  virtual ~Gear();
  Gear(const Gear&) = delete;
  Gear& operator=(const Gear&) = delete;

  bool drivenBy(const Controller& c) const { return controller_.lock().get() == &c; }
  Ref<Object> target() const { return target_.lock(); }
  Ref<Controller> controller() const { return controller_.lock(); }

  // Sets the target's property for the controller's selected page; `allowTween` is false
  // when tweening is suppressed (the toolkit's global switch) or on first construction.
  // A gone or disposed target, or a gone controller, makes it do nothing.
  virtual void apply(bool allowTween) = 0;

  // Tweening of page changes; the display and text gears always set at once.
  bool tween = false;
  float duration = 0.3f;
  Ease ease = kDefaultEase;

 protected:
  // The live target while the controller lives too, or null: the gear then does nothing.
  Ref<Object> liveTarget() const;
  // The controller's selected page, or -1 without a controller.
  int selectedPage() const;
  // Whether this apply should tween: asked for, configured and a toolkit runs the tweens.
  bool tweens(bool allowTween) const;
  // Kills the tweens this gear started that may still run (they stop where they are), so a new
  // page change starts from the value the property has now.
  void killRunningTweens();
  void keepTween(Ref<PropertyTween> t);
  // Sets a pair of properties (x/y, width/height, scaleX/scaleY) at once or tweens them there.
  void applyPair(Object& target, Prop first, Prop second, Vec2 value, bool allowTween);

 private:
  WeakRef<Object> target_;
  WeakRef<Controller> controller_;
  std::vector<Ref<PropertyTween>> running_;
};

// A gear's values: one per page that has its own, and the default for the others.
template <class T>
class GearValues : public Gear {
 public:
  GearValues(WeakRef<Object> target, WeakRef<Controller> controller, T defaultValue)
      : Gear(std::move(target), std::move(controller)), default_(std::move(defaultValue)) {}

  void setValue(int page, T value) { pages_[page] = std::move(value); }
  void clearValue(int page) { pages_.erase(page); }
  bool hasValue(int page) const { return pages_.count(page) != 0; }
  void setDefault(T value) { default_ = std::move(value); }
  const T& defaultValue() const { return default_; }
  // The page's own value, or the default.
  const T& valueFor(int page) const {
    auto it = pages_.find(page);
    return it == pages_.end() ? default_ : it->second;
  }

 protected:
  const T& selectedValue() const { return valueFor(selectedPage()); }

 private:
  std::map<int, T> pages_;
  T default_;
};

}  // namespace gui
