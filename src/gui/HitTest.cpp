#include "gui/HitTest.h"

#include "gui/Component.h"
#include "gui/Root.h"

namespace gui {

Ref<Object> hitTest(Object& obj, Vec2 point) {
  if (obj.isDisposed() || !obj.visibleInGroups() || !obj.touchable()) return nullptr;
  // The root's own transform is the identity: it is the design space.
  const Vec2 local = dynamic_cast<Root*>(&obj) ? point : obj.localTransform().inverse().apply(point);
  auto* comp = dynamic_cast<Component*>(&obj);
  if (!comp) return obj.hitTestLocal(local) ? obj.self() : nullptr;
  if (comp->clipChildren() && !comp->hitTestLocal(local)) return nullptr;
  // Children sit at their position minus the scroll offset, so go the other way here.
  const Vec2 inner = comp->childrenTransform().inverse().apply(local);
  const auto& kids = comp->children();
  for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i) {
    Ref<Object> child = kids[i];  // keep alive: a hit test never changes the tree, but be safe
    if (auto hit = hitTest(*child, inner)) return hit;
  }
  if (comp->opaque() && comp->hitTestLocal(local)) return obj.self();
  return nullptr;
}

}  // namespace gui
