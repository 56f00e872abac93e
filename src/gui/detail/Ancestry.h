#pragma once
// Walks up the tree: is an object inside another, and which child of a container holds it.

#include "gui/Component.h"

namespace gui::detail {

// True when `obj` is `ancestor` or lies somewhere inside it.
inline bool isInside(const Object* obj, const Object& ancestor) {
  for (; obj; obj = obj->parent())
    if (obj == &ancestor) return true;
  return false;
}

// The child of `container` that is `obj` or holds it, or null when `obj` is not inside it.
inline Ref<Object> childHolding(const Component& container, Object* obj) {
  for (; obj; obj = obj->parent())
    if (obj->parent() == &container) return obj->self();
  return nullptr;
}

}  // namespace gui::detail
