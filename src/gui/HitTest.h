#pragma once
// Finding the object under a point: the deepest visible, touchable object, topmost first.

#include "gui/Types.h"

namespace gui {

// `point` is in the space of `obj`'s parent (root space when obj is the root's child or the
// root itself). Invisible, untouchable or disposed objects hide their whole subtree.
Ref<Object> hitTest(Object& obj, Vec2 point);

}  // namespace gui
