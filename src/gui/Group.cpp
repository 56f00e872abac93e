/*
 * Keeps a list of member names and turns it into group links on the siblings, again on each stage
 * change.
 */
#include "gui/Group.h"

#include <algorithm>

#include "gui/Component.h"

namespace gui {

Group::Group() = default;
Group::~Group() = default;

void Group::setMembers(std::vector<std::string> names) {
  if (isDisposed()) return;
  members_ = std::move(names);
  bindMembers();
}

void Group::bindMembers() {
  Component* parent = this->parent();
  // Without a parent the names just wait in members_ for a later call.
  if (isDisposed() || !parent) return;
  const Ref<Object> me = self();
  const auto named = [this](const std::string& n) {
    return std::find(members_.begin(), members_.end(), n) != members_.end();
  };
  // A snapshot: setting a sibling's group never changes the children, but be safe.
  const auto siblings = parent->children();
  for (const Ref<Object>& s : siblings) {
    if (s == me) continue;
    // Siblings sharing a name all join; an unnamed one is released only if it belongs to this
    // group.
    if (named(s->name()))
      s->setGroup(me);
    else if (s->group() == me)
      s->setGroup({});
  }
}

}  // namespace gui
