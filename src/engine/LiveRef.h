#pragma once
// Reaching a scene object across time. The scene manager owns its objects; a callback, a timer,
// a hook or a routine that may run after the object has gone keeps neither the object alive nor
// a pointer that dangles. Two tools, and the game uses no others:
//
//   LiveRef<T>          the guarded handle: lock() gives the object while it lives, null once it
//                       was destroyed (also while it waits for its removal at the end of the
//                       frame) or freed.
//   bound(receiver, f)  the connection tied to its receiver: a callable that runs f on the
//                       receiver while it lives and does nothing after. f is a member function
//                       or a callable taking `T&` first, e.g.
//                         button->on(Click, bound(*this, &Menu::onStart));
//                         timers.once(1, bound(*this, [](Menu& m) { m.close(); }));
//                       A call's arguments f does not take are dropped, so a method taking
//                       nothing can answer an event that brings a context.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/SceneObject.h"

namespace engine {

template <class T>
class LiveRef {
  static_assert(std::is_base_of_v<SceneObject, T>, "LiveRef holds scene objects");

 public:
  LiveRef() = default;
  explicit LiveRef(T& object) : weak_(object.weak()) {}
  explicit LiveRef(const std::shared_ptr<T>& object) : weak_(object) {}

  // The object while it lives; null once destroyed or freed.
  std::shared_ptr<T> lock() const {
    auto object = weak_.lock();
    if (!object || object->isDestroyed()) return nullptr;
    return std::static_pointer_cast<T>(object);
  }
  bool alive() const { return lock() != nullptr; }
  // The plain weak reference, for an API that takes an owner (a toolkit listener's, a sequence's).
  const std::weak_ptr<SceneObject>& weak() const { return weak_; }

 private:
  std::weak_ptr<SceneObject> weak_;
};

namespace detail {

// Runs `f` on `receiver` with the arguments when it takes them, else without. A function
// template of its own, so each branch is checked only for the arguments it is called with
// (clang checks a call that depends on nothing but the enclosing template's parameters when
// that template is made, even in a branch that is never taken).
template <class F, class T, class... Args>
void callOn(F& f, T& receiver, Args&&... args) {
  if constexpr (std::is_invocable_v<F&, T&, Args...>) {
    std::invoke(f, receiver, std::forward<Args>(args)...);
  } else {
    std::invoke(f, receiver);
  }
}

}  // namespace detail

// A callable running `f` on `receiver` while the receiver lives; see the top of this file.
template <class T, class F>
auto bound(T& receiver, F f) {
  return [ref = LiveRef<T>(receiver), f = std::move(f)](auto&&... args) {
    const auto me = ref.lock();
    if (!me) return;
    detail::callOn(f, *me, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace engine
