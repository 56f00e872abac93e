#pragma once
// Events of the toolkit and the listener lists objects carry. Dispatch works on a snapshot,
// so a handler may add or remove handlers, children or dispose the object itself; a handler
// removed during dispatch is not called afterwards, and a disposed object stops dispatching.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/Types.h"

namespace gui {

enum class EventType {
  Click,        // press and release on the same object (bubbles)
  RollOver,     // the pointer entered the object (or a drag agent moved over it)
  RollOut,      // the pointer left it
  TouchBegin,   // pointer pressed on it (bubbles)
  TouchMove,    // pointer moved while pressed on it (bubbles)
  TouchEnd,     // pointer released after pressing on it (bubbles)
  DragStart,    // a draggable object starts being dragged; preventDefault() cancels the move
  DragMove,     // drag notification (toolkit drags, the drag agent, or sent by game code)
  DragEnd,      // drag finished notification
  Drop,         // something was dropped on the object; data() carries it
  ClickItem,    // a list item was clicked; data() carries the item object
  Changed,      // a slider value, a controller page, a list selection changed
  SizeChanged,  // width or height changed
  Scroll,       // a scroll pane moved
  Count
};

const char* eventTypeName(EventType t);

class EventContext {
 public:
  EventContext(EventType type, Object* sender, Object* initiator) : type_(type), sender_(sender), initiator_(initiator) {}

  EventType type() const { return type_; }
  // The object whose listeners are running now (valid for the length of the dispatch only).
  Object* sender() const { return sender_; }
  // The object the event started on (differs from sender while bubbling).
  Object* initiator() const { return initiator_; }

  // Pointer position in root coordinates, for pointer-driven events.
  Vec2 pointer;
  // Payload: the dropped object (Ref<Object>) for Drop, the item (Ref<Object>) for ClickItem.
  std::any data;
  // The Ref<Object> payload, or null when data holds something else.
  Ref<Object> dataObject() const;

  void preventDefault() { defaultPrevented_ = true; }
  bool isDefaultPrevented() const { return defaultPrevented_; }
  void stopPropagation() { propagationStopped_ = true; }
  bool isPropagationStopped() const { return propagationStopped_; }

  // Used by bubbling dispatch to move the context up the tree.
  void setSender(Object* s) { sender_ = s; }

 private:
  EventType type_;
  Object* sender_;
  Object* initiator_;
  bool defaultPrevented_ = false;
  bool propagationStopped_ = false;
};

using ListenerId = std::uint64_t;

// The handlers of one object, per event type.
class EventListeners {
 public:
  // Adds a handler; with an owner, the handler is skipped and dropped once the owner is gone.
  ListenerId add(EventType type, EventHandler handler, WeakRef<const void> owner = {});
  // Replaces every handler of the type with this one.
  ListenerId set(EventType type, EventHandler handler, WeakRef<const void> owner = {});
  void remove(EventType type, ListenerId id);
  void clear(EventType type);
  void clearAll();
  bool has(EventType type) const;
  std::size_t count(EventType type) const;
  // Calls the handlers registered when dispatch began that are still registered; stops early
  // when `alive` turns false (the object was disposed by a handler).
  void dispatch(EventContext& ctx, const std::function<bool()>& alive);

 private:
  struct Entry {
    ListenerId id;
    EventHandler handler;
    WeakRef<const void> owner;
    bool owned;
  };
  std::vector<Entry>& list(EventType type) { return lists_[static_cast<int>(type)]; }
  const std::vector<Entry>& list(EventType type) const { return lists_[static_cast<int>(type)]; }
  bool isRegistered(EventType type, ListenerId id) const;

  std::vector<Entry> lists_[static_cast<int>(EventType::Count)];
  ListenerId next_ = 1;
};

}  // namespace gui
