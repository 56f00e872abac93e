#pragma once
// The stamina widget of the main menu and of every level panel: the stamina number and the
// countdown to the next refill, shown when the stamina clock says so.

#include <string>

#include "gui/Event.h"
#include "ui/UIVeltrum.h"

namespace UIVeltrum {

class UI_TiliPanel : public UI_TiliPanelBase {
 public:
  // Takes over the stamina clock's two notification slots, shows the stamina and the countdown
  // at once and opens the stamina dialog when tapped.
  void Init();
  // Shows the clock's stamina in m_ntili.
  void ProcessTiLiChanged();
  // Shows the clock's countdown in m_n107's m_ntiliTime.
  void ProcessSecondPassed();
  // The click handler: opens the stamina-shortage dialog.
  void ShowTiliAddUI(gui::EventContext& ctx);

  // The countdown text of `time` seconds left: "mm:ss" of time - 1 (300 gives "04:59", 1
  // gives "00:00", 0 gives "-01:59").
  static std::string GetTime(int time);

  // What the two notifications show, for callers that already hold the numbers.
  void showTiLi(int tili);
  void showAwardTime(int secondsLeft);
};

}  // namespace UIVeltrum
