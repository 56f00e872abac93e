#pragma once
// A named state selector of a component: a list of pages, one selected. Selecting a page
// applies the component's gears for this controller; the plain setter also tells listeners.

#include <string>
#include <vector>

#include "gui/Event.h"
#include "gui/Types.h"

namespace gui {

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  Controller(std::string name, std::vector<std::string> pages);

  const std::string& name() const { return name_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  const std::vector<std::string>& pages() const { return pages_; }
  int selectedIndex() const { return selected_; }
  int previousIndex() const { return previous_; }
  std::string selectedPage() const;

  // Selects a page, applies gears and fires Changed. Out-of-range indexes are ignored.
  // May be called from a handler; listeners added during the change run from the next one.
  void setSelectedIndex(int index);
  // Selects a page and applies gears without telling listeners.
  void setSelectedIndexSilently(int index);
  void setSelectedPage(std::string_view page);

  // Changed listeners; with an owner the listener dies with it.
  ListenerId onChanged(EventHandler h, WeakRef<const void> owner = {}) {
    return listeners_.add(EventType::Changed, std::move(h), std::move(owner));
  }
  void offChanged(ListenerId id) { listeners_.remove(EventType::Changed, id); }

  void setOwner(WeakRef<Component> owner) { owner_ = std::move(owner); }
  Component* owner() const;

 private:
  void select(int index, bool notify);

  std::string name_;
  std::vector<std::string> pages_;
  int selected_ = 0;
  int previous_ = -1;
  WeakRef<Component> owner_;
  EventListeners listeners_;
};

}  // namespace gui
