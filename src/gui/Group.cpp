#include "gui/Group.h"

#include <string_view>
#include <unordered_set>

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
  if (isDisposed() || !parent) return;
  const Ref<Object> me = self();
  // Looked up once per sibling: a list scan each time made a group over many siblings cost
  // members x siblings, and a component of many groups that again over.
  const std::unordered_set<std::string_view> members(members_.begin(), members_.end());
  const auto named = [&members](const std::string& n) { return members.count(n) != 0; };
  // A snapshot: setting a sibling's group never changes the children, but be safe.
  const auto siblings = parent->children();
  for (const Ref<Object>& s : siblings) {
    if (s == me) continue;
    if (named(s->name()))
      s->setGroup(me);
    else if (s->group() == me)
      s->setGroup({});
  }
}

}  // namespace gui
