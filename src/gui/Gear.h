#pragma once
// A gear binds one property of one child to the pages of one controller: each page may give the
// property its own value. The component applies its gears when the controller's page changes.

#include "gui/Types.h"

namespace gui {

class Gear {
 public:
  Gear(WeakRef<Object> target, WeakRef<Controller> controller) : target_(std::move(target)), controller_(std::move(controller)) {}
  virtual ~Gear() = default;

  bool drivenBy(const Controller& c) const { return controller_.lock().get() == &c; }
  Ref<Object> target() const { return target_.lock(); }
  Ref<Controller> controller() const { return controller_.lock(); }

  // Sets the target's property for the controller's selected page; `allowTween` is false
  // when tweening is suppressed (the toolkit's global switch) or on first construction.
  virtual void apply(bool allowTween) = 0;

 private:
  WeakRef<Object> target_;
  WeakRef<Controller> controller_;
};

}  // namespace gui
