#pragma once
// One tile of the story list; its controller m_c1 shows whether its story has been seen.

#include "ui/UIVeltrum.h"

namespace UIVeltrum {

class UI_storyitem : public UI_storyitemBase {
 public:
  // The story the tile opens (1 or 2; 0 until the list sets it).
  int NumberId = 0;
};

}  // namespace UIVeltrum
