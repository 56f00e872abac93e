/*
 * Keeps the selected page of a named list and passes each change on, first to the owner's gears,
 * then to Changed listeners unless the change is silent.
 */
#include "gui/Controller.h"

#include "gui/Component.h"

namespace gui {

Controller::Controller(std::string name, std::vector<std::string> pages)
    : name_(std::move(name)), pages_(std::move(pages)) {}

std::string Controller::selectedPage() const {
  if (selected_ < 0 || selected_ >= pageCount()) return {};
  return pages_[selected_];
}

Component* Controller::owner() const { return owner_.lock().get(); }

void Controller::setSelectedIndex(int index) { select(index, true); }
void Controller::setSelectedIndexSilently(int index) { select(index, false); }

void Controller::setSelectedPage(std::string_view page) {
  for (int i = 0; i < pageCount(); ++i)
    if (pages_[i] == page) return setSelectedIndex(i);
}

void Controller::select(int index, bool notify) {
  // Page 0 is selected from the start, so selecting it first does nothing.
  if (index < 0 || index >= pageCount() || index == selected_) return;
  previous_ = selected_;
  selected_ = index;
  auto owner = owner_.lock();
  if (owner && owner->isDisposed()) return;
  if (owner) owner->applyController(*this);
  if (!notify) return;
  // Holds the controller through dispatch, in case a handler drops the last other reference.
  // Without an owner, listeners still run.
  auto keep = shared_from_this();
  EventContext ctx(EventType::Changed, owner.get(), owner.get());
  ctx.data = index;
  listeners_.dispatch(ctx, [owner] { return !owner || !owner->isDisposed(); });
}

}  // namespace gui
