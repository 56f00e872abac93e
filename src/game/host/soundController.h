#pragma once
// The game's one sound owner: background music on the first music source, a second loop on
// the second, and one-shot effects by name. Music and effects are made by the game's own
// synthesizer, each when it first plays (or is prepared): none at start-up.
//
// The player's sound settings (music and effects, each a switch and a volume) are kept in the
// store and applied when the controller is created; the setters below apply and keep them.

#include <string>
#include <vector>

#include "engine/SceneObject.h"

namespace game {

struct SoundGroup {
  std::string soundName;
  std::string audioClip;  // clip name registered with the engine's audio
};

class soundController : public engine::SceneObject {
 public:
  soundController() : engine::SceneObject("soundController") {}
  static soundController* instance();

  std::vector<SoundGroup> sound_List;
  bool soundIsOn = true;
  bool OpenSound = true;

  void PlayBGM();
  void StopBGM();
  void PlayBGM2();
  void StopBGM2();
  void togglePlayBGM();
  void toggleStopBGM();
  int FindSound(const std::string& name) const;
  void PlayingSound(const std::string& name);
  // Makes every one-shot effect now that is not made yet (each is made when first played
  // otherwise): a level calls it while it loads, so no drop waits for its sound.
  void PrepareEffects();

  // The settings panel's changes, applied at once and kept across runs. Percentages 0..100.
  // Switching the music on starts it at once; its volume is kept while it is off.
  void setMusicOn(bool on);
  void setMusicVolume(int percent);
  // soundIsOn and the audio's effects switch together: button sounds go quiet as well.
  void setEffectsOn(bool on);
  void setEffectsVolume(int percent);

 protected:
  void awake() override;
};

}  // namespace game
