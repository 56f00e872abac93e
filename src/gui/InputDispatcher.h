#pragma once
// Turns pointer input into toolkit events: touch begin/move/end, click, roll-over/out, and the
// dragging of draggable objects. One pointer only. Keeps the touch target: the deepest object
// under the pointer.
//
// A press hit-tests the root; TouchBegin, TouchMove and TouchEnd bubble from the pressed object.
// Moving a press more than kDragThreshold pixels starts dragging the nearest draggable object of
// the pressed chain (DragStart; preventDefault() leaves it in place). A release on the pressed
// object (or inside it) with no drag bubbles Click. While the drag agent drags, moves and the
// release are the agent's and no click follows. Roll-over/out follow the chain under the
// pointer, pressed or not. Every step survives handlers that dispose what the press touched.

#include <vector>

#include "engine/Input.h"
#include "gui/Types.h"

namespace gui {

// Widgets with pointer behaviour of their own (buttons, sliders, lists). The dispatcher calls
// onInput on every object a pointer event reaches (TouchBegin, TouchMove, TouchEnd, Click while
// bubbling; RollOver, RollOut), just before the object's listeners, so game code that replaces
// listeners never removes a widget's own behaviour. It may dispose anything.
class InputReceiver {
 public:
  virtual void onInput(EventContext& ctx) = 0;
  // A wheel turn over the widget (or inside it); true when it used it (the wheel stops here).
  virtual bool onWheel(float /*delta*/) { return false; }

 protected:
  ~InputReceiver() = default;
};

class InputDispatcher {
 public:
  // How far (root pixels) a press moves before it drags or scrolls.
  static constexpr float kDragThreshold = 5;

  explicit InputDispatcher(Toolkit& tk);
  ~InputDispatcher();

  void handle(const engine::PointerEvent& e);

  // The deepest visible, touchable object under the pointer's last position (null over nothing).
  Ref<Object> touchTarget() const;
  // Delivers a click on `target` as a finger's tap on it would (its own reaction, then the
  // bubbling up through its parents), wherever it lies: for the keyboard's buttons. A disposed
  // or hidden target, or a disabled button, takes nothing. Safe from a handler.
  void click(Object& target);
  Vec2 pointerPosition() const { return pointer_; }
  bool pointerDown() const { return down_; }
  // Where the current (or last) press went down, in root coordinates.
  Vec2 pressPosition() const { return pressPos_; }
  // The object the current press went down on, or null.
  Ref<Object> pressedObject() const;
  // Forgets a press in progress (no move, end or click will follow).
  void cancelPress();
  // Keeps the press going but no click will follow its release (a list that scrolled).
  void cancelClick() { clickCancelled_ = true; }
  // True once the current press has started a drag (DragStart sent, prevented or not).
  bool dragStarted() const { return dragStarted_; }

 private:
  void press(Vec2 pos);
  void move(Vec2 pos);
  void release(Vec2 pos);
  void wheel(Vec2 pos, float delta);
  void updateHover();
  void maybeStartDrag();
  void followDrag();
  bool agentDragging() const;
  void resetPress();

  Toolkit& tk_;
  Vec2 pointer_;
  Vec2 pressPos_;
  bool down_ = false;
  bool clickCancelled_ = false;
  bool dragStarted_ = false;
  WeakRef<Object> pressed_;
  WeakRef<Object> dragCandidate_;  // nearest draggable of the pressed chain
  WeakRef<Object> dragged_;        // the object the toolkit is moving, if any
  Vec2 dragOffset_;                // dragged position minus the pointer, in its parent's space
  std::vector<WeakRef<Object>> hover_;  // chain under the pointer, deepest first
};

}  // namespace gui
