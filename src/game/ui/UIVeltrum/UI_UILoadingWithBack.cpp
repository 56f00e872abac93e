#include "game/ui/UIVeltrum/UI_UILoadingWithBack.h"

namespace UIVeltrum {

void UI_UILoadingWithBack::Init() {
  // filled in by the scene-flow code: a routine of the scene flow picks the lines in a freshly
  // seeded random order into m_lblTips every 0.5 s of wall time (checking this panel weakly),
  // then runs the new-day test and the daily-reward dialog.
}

}  // namespace UIVeltrum
