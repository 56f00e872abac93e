#pragma once
// The drag agent: an image loader of 100 x 100 centred on the finger, above everything, not
// touchable. startDrag shows a picture and carries a data object; on release the toolkit
// delivers a Drop carrying the data to the first object under the finger, walking up the
// parents, that has Drop handlers, and only then runs the agent's own DragEnd handlers in the
// order they were attached. One manager per scene: the toolkit drops it on scene changes.

#include <any>
#include <string>

#include "gui/Types.h"

namespace gui {

class Loader;

class DragDropManager {
 public:
  explicit DragDropManager(Toolkit& tk);
  ~DragDropManager();  // disposes the agent

  // The agent; its DragMove / DragEnd events are what game code listens to.
  Loader& agent();
  Ref<Loader> agentRef() const;
  bool dragging() const { return dragging_; }
  // Starts a drag showing `iconUrl`; ignored while a drag is going on.
  void startDrag(Object* source, const std::string& iconUrl, std::any data);
  // Ends a drag at once, with no drop and no DragEnd (scene changes): the agent leaves the root.
  void cancel();

  // Fed by the input dispatcher while a drag is going on.
  void pointerMoved(Vec2 rootPos);
  void pointerReleased(Vec2 rootPos);

 private:
  Toolkit& tk_;
  Ref<Loader> agent_;
  std::any data_;
  WeakRef<Object> source_;
  bool dragging_ = false;
};

}  // namespace gui
