// Placeholder until the input helper lands.
#include "gui/InputDispatcher.h"

#include "gui/HitTest.h"
#include "gui/Object.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"

namespace gui {
InputDispatcher::InputDispatcher(Toolkit& tk) : tk_(tk) {}
InputDispatcher::~InputDispatcher() = default;
void InputDispatcher::handle(const engine::PointerEvent& e) { pointer_ = e.pos; }
Ref<Object> InputDispatcher::touchTarget() const { return hitTest(tk_.root(), pointer_); }
void InputDispatcher::cancelPress() { pressed_.reset(); }
}  // namespace gui
