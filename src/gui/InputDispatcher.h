#pragma once
// Turns pointer input into toolkit events: touch begin/move/end, click, roll-over/out, and the
// dragging of draggable objects. One pointer only. Keeps the touch target: the deepest object
// under the pointer.

#include "engine/Input.h"
#include "gui/Types.h"

namespace gui {

class InputDispatcher {
 public:
  explicit InputDispatcher(Toolkit& tk);
  ~InputDispatcher();

  void handle(const engine::PointerEvent& e);

  // The deepest visible, touchable object under the pointer's last position (null over nothing).
  Ref<Object> touchTarget() const;
  Vec2 pointerPosition() const { return pointer_; }
  bool pointerDown() const { return down_; }
  // Forgets a press in progress (no click will follow).
  void cancelPress();

 private:
  Toolkit& tk_;
  Vec2 pointer_;
  bool down_ = false;
  WeakRef<Object> pressed_;
  WeakRef<Object> hover_;
};

}  // namespace gui
