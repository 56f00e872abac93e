#pragma once
// The story list of the main menu: one tile per comic story, tapping one replays it.

#include "gui/Event.h"
#include "gui/Types.h"
#include "ui/UIVeltrum.h"

namespace UIVeltrum {

class UI_UIStorys : public UI_UIStorysBase {
 public:
  // The tile tapped last (weak: tiles belong to the list).
  gui::WeakRef<UI_storyitem> m_UI_storyitem;

  // Sets up the tiles (story number, seen page) and wires the list's item clicks.
  void Init();
  // Item-click handler: the tapped tile becomes m_UI_storyitem and its story opens.
  void onClickedStoryItem(gui::EventContext& ctx);
  // Clears the UI root and goes to the story scene of m_UI_storyitem.
  void showStoryDetail();
};

}  // namespace UIVeltrum
