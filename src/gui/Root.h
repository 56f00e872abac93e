#pragma once
// The top of the UI tree: 1280 x 720 design space unless resized. Panels go here; they outlive
// scene changes because the root does.

#include "gui/Component.h"

namespace gui {

class Root : public Component {
 public:
  Root() { setName("root"); }
  const char* kind() const override { return "root"; }
};

}  // namespace gui
