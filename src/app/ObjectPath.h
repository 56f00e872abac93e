#pragma once
// An address of a UI object in a script: '/'-separated names that must match the end of the
// chain of names from the root down to the object ("Main/btnGo" is any btnGo whose parent is
// named Main; "root" is the root itself). A segment "#N" matches the N-th child (0-based, in
// drawing order) of the object the previous segment matched: "tiles/#0/label".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct PathSegment {
  std::string name;
  int index = -1;  // >= 0: a "#N" segment
  bool isIndex() const { return index >= 0; }
  friend bool operator==(const PathSegment&, const PathSegment&) = default;
};

struct ObjectPath {
  std::string text;  // as written, for messages
  std::vector<PathSegment> segments;
};

// Parses a path; nullopt with `error` set for an empty path or segment, a "#" not followed by a
// child number, or a path that starts with "#N" (it has no object to count children of).
std::optional<ObjectPath> parseObjectPath(std::string_view text, std::string& error);

}  // namespace app
