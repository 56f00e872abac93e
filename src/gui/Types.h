#pragma once
// The toolkit's vocabulary: who owns what (Ref), who only looks (WeakRef), and the callback
// shapes. UI objects live in std::shared_ptr; a parent owns its children, everything kept
// across time (handlers, timers, tweens, stored panel references) holds a WeakRef and checks it.

#include <functional>
#include <memory>

#include "engine/Geometry.h"

namespace gui {

template <class T>
using Ref = std::shared_ptr<T>;
template <class T>
using WeakRef = std::weak_ptr<T>;

using Callback = std::function<void()>;

using engine::Affine;
using engine::Color;
using engine::Rect;
using engine::Vec2;

class Object;
class Component;
class Controller;
class Transition;
class Root;
class Toolkit;
class EventContext;

using EventHandler = std::function<void(EventContext&)>;

// Locks a weak reference for the length of one use; null when the object is gone or disposed.
template <class T>
Ref<T> lockAlive(const WeakRef<T>& weak);

}  // namespace gui
