#pragma once
// The UI tree as text, for the script command `dump`: one line per object, indented by depth,
// with its child number, name, kind, visibility, bounds in root space, and its text and the
// pages of its controllers when it has them:
//   root (root) visible 0,0 1280x720
//     #0 Main (component) visible 0,0 1280x720 c1=middle mode=day
//       #3 caption (text) visible 40,640 96x40 text="失忆岛"

#include <iosfwd>
#include <string>

#include "gui/Types.h"

namespace app {

class TreeDump {
 public:
  static void write(const gui::Object& top, std::ostream& out);
  static std::string text(const gui::Object& top);
  // A box as the dump writes bounds: "x,y wxh", whole numbers bare, others with one decimal.
  static std::string box(const gui::Rect& r);
};

}  // namespace app
