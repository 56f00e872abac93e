#include "game/ui/UIVeltrum/UI_UISeting.h"

namespace UIVeltrum {

void UI_UISeting::Init() {
  // filled in by the menu code: the slider at the music volume x 100, its change event to
  // volumeValueChanged; page 1 of m_n83 (music on) or m_n88 (music off); their click handlers
  // switch the music through the sound owner.
}

void UI_UISeting::volumeValueChanged(gui::EventContext&) {
  // filled in by the menu code: music volume (when on) and interface volume = slider / 100.
}

}  // namespace UIVeltrum
