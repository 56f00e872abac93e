#pragma once
// A named box among siblings that draws nothing and is never hit; it gathers some of its
// siblings (its members, by name) so that hiding the group hides them all. A member shows only
// while both it and its group are visible, so a member hidden on its own stays hidden when the
// group shows again.

#include <string>
#include <vector>

#include "gui/Object.h"

namespace gui {

class Group : public Object {
 public:
  Group();
  ~Group() override;
  const char* kind() const override { return "group"; }

  const std::vector<std::string>& members() const { return members_; }
  // Names the members among the siblings there are now (call it once they are added); the
  // names are looked up again whenever the group is put on stage. Siblings no longer named
  // leave the group.
  void setMembers(std::vector<std::string> names);

  bool hitTestLocal(Vec2) const override { return false; }

 protected:
  // A group built before its members finds them here; a disposed group hides nothing.
  void onStageChanged() override { bindMembers(); }

 private:
  void bindMembers();

  std::vector<std::string> members_;
};

}  // namespace gui
