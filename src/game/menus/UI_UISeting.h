#pragma once
// The settings panel: music on or off and the music volume, for this run of the game only.

#include "gui/Event.h"
#include "ui/UIVeltrum.h"

namespace UIVeltrum {

class UI_UISeting : public UI_UISetingBase {
 public:
  // Shows the music volume and switch, and wires the slider and the two switch buttons.
  void Init();
  // The slider's change handler: the music volume (while the music is on) and the interface
  // sound volume follow the slider.
  void volumeValueChanged(gui::EventContext& ctx);
};

}  // namespace UIVeltrum
