#pragma once
// The settings panel: the music and the effects, each switched on or off with two buttons and
// set with a slider. Every change is applied at once and kept across runs by the sound owner.

#include "gui/Event.h"
#include "ui/UIVeltrum.h"

namespace UIVeltrum {

class UI_UISeting : public UI_UISetingBase {
 public:
  // Shows the kept volumes and switches, and wires the sliders and the four switch buttons.
  void Init();
  // The music slider's change handler: the music volume follows it (kept while the music is off,
  // for when it comes back on).
  void volumeValueChanged(gui::EventContext& ctx);
  // The effects slider's change handler: every effect, the buttons' own included, follows it.
  void effectsVolumeChanged(gui::EventContext& ctx);
};

}  // namespace UIVeltrum
