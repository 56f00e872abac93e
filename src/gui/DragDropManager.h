#pragma once
// The drag agent: an image loader of 100 x 100 centred on the finger, above everything, not
// touchable. startDrag shows a picture and carries a data object; on release the toolkit
// delivers a Drop carrying the data to the first object under the finger, walking up the
// parents, that has Drop handlers, and only then runs the agent's own DragEnd handlers in the
// order they were attached. One manager per scene: the toolkit drops it on scene changes.
//
// Re-entrancy: Drop and DragEnd handlers may dispose the source, the target, add or remove
// handlers, cancel, start a new drag, or have the toolkit reset (destroy) this manager; the
// release stops touching the manager the moment it is gone.

#include <any>
#include <concepts>
#include <limits>
#include <memory>
#include <string>

#include "gui/Object.h"

namespace gui {

class Loader;

class DragDropManager {
 public:
  static constexpr float kAgentSize = 100;
  static constexpr int kAgentSortingOrder = std::numeric_limits<int>::max();

  explicit DragDropManager(Toolkit& tk);
  ~DragDropManager();  // disposes the agent

  // The agent; its DragMove / DragEnd events are what game code listens to.
  Loader& agent();
  Ref<Loader> agentRef() const;
  bool dragging() const { return state_ == State::Dragging; }
  // What the current drag carries (empty when none).
  const std::any& data() const { return data_; }
  // The object the current drag started from, or null (it may be disposed during the drag).
  Ref<Object> source() const { return source_.lock(); }
  // Starts a drag showing `iconUrl`, centred on the pointer; ignored while a drag is going on.
  // A Ref<Object> in `data` reaches the drop target as ctx.dataObject().
  void startDrag(Object* source, const std::string& iconUrl, std::any data);
  // Any UI object as the data arrives as a Ref<Object>, whatever its class.
  template <std::derived_from<Object> T>
  void startDrag(Object* source, const std::string& iconUrl, Ref<T> data) {
    startDrag(source, iconUrl, std::any(Ref<Object>(std::move(data))));
  }
  // Ends a drag at once, with no drop and no DragEnd (scene changes): the agent leaves the root.
  void cancel();

  // Fed by the input dispatcher while a drag is going on.
  void pointerMoved(Vec2 rootPos);
  void pointerReleased(Vec2 rootPos);

 private:
  enum class State { Idle, Dragging, Releasing };
  // Delivers the drop; false when the manager was destroyed by a handler.
  bool deliverDrop(Vec2 rootPos, const std::any& data);

  Toolkit& tk_;
  Ref<Loader> agent_;
  std::any data_;
  WeakRef<Object> source_;
  State state_ = State::Idle;
  // Expires with the manager: how a release learns that a handler destroyed it.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace gui
