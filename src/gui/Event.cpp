/*
 * Stores handlers in one list per event type and calls them in the order they were added. Dispatch
 * first prunes entries whose owner has gone, then walks a copy, checking before each call that the
 * sender lives and the handler is still registered.
 */
#include "gui/Event.h"

#include <algorithm>

#include "gui/Object.h"

namespace gui {

const char* eventTypeName(EventType t) {
  // The order must follow the EventType enum; the assertion below checks only the number of names.
  static const char* const names[] = {"click",    "rollOver", "rollOut", "touchBegin", "touchMove",
                                      "touchEnd", "dragStart", "dragMove", "dragEnd",   "drop",
                                      "clickItem", "changed",  "sizeChanged", "scroll"};
  static_assert(sizeof(names) / sizeof(names[0]) == static_cast<int>(EventType::Count));
  return names[static_cast<int>(t)];
}

Ref<Object> EventContext::dataObject() const {
  if (const auto* obj = std::any_cast<Ref<Object>>(&data)) return *obj;
  return nullptr;
}

// Ids start at 1, so the 0 returned for an empty handler matches no entry.
ListenerId EventListeners::add(EventType type, EventHandler handler, WeakRef<const void> owner) {
  if (!handler) return 0;
  // A default-made weak reference means "no owner"; one made from an object is owned even if
  // that object has already gone.
  const WeakRef<const void> none;
  // An expired check could not tell the two cases apart, since a default-made reference counts as
  // expired too.
  const bool owned = owner.owner_before(none) || none.owner_before(owner);
  const ListenerId id = next_++;
  list(type).push_back({id, std::move(handler), std::move(owner), owned});
  return id;
}

ListenerId EventListeners::set(EventType type, EventHandler handler, WeakRef<const void> owner) {
  clear(type);
  return add(type, std::move(handler), std::move(owner));
}

void EventListeners::remove(EventType type, ListenerId id) {
  auto& l = list(type);
  l.erase(std::remove_if(l.begin(), l.end(), [id](const Entry& e) { return e.id == id; }), l.end());
}

void EventListeners::clear(EventType type) { list(type).clear(); }

void EventListeners::clearAll() {
  for (auto& l : lists_) l.clear();
}

bool EventListeners::has(EventType type) const { return count(type) > 0; }

// Entries with a dead owner may stay in the list until the next dispatch of their type, so they
// are left out here.
std::size_t EventListeners::count(EventType type) const {
  const auto& l = list(type);
  return static_cast<std::size_t>(
      std::count_if(l.begin(), l.end(), [](const Entry& e) { return !e.owned || !e.owner.expired(); }));
}

bool EventListeners::isRegistered(EventType type, ListenerId id) const {
  const auto& l = list(type);
  return std::any_of(l.begin(), l.end(), [id](const Entry& e) { return e.id == id; });
}

void EventListeners::dispatch(EventContext& ctx, const std::function<bool()>& alive) {
  const EventType type = ctx.type();
  // Drop handlers whose owner has gone before taking the snapshot.
  auto& l = list(type);
  l.erase(std::remove_if(l.begin(), l.end(), [](const Entry& e) { return e.owned && e.owner.expired(); }),
          l.end());
  std::vector<std::pair<ListenerId, EventHandler>> snapshot;
  snapshot.reserve(l.size());
  // The handler is copied, so one that removes itself does not destroy the function being run.
  for (const auto& e : l) snapshot.emplace_back(e.id, e.handler);
  for (auto& [id, handler] : snapshot) {
    // Asked before the list is read again, since a handler may have disposed the object.
    if (alive && !alive()) return;
    if (!isRegistered(type, id)) continue;
    handler(ctx);
  }
}

}  // namespace gui
