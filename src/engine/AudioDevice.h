#pragma once
// The seam between Audio (which keeps all state) and a real sound output. Audio works the
// same without one; the SDL_mixer device lives in engine/sdl/MixerDevice. Tests may install a
// recording fake.

#include "engine/AudioClip.h"

namespace engine {

class AudioDevice {
 public:
  using ClipHandle = int;
  static constexpr ClipHandle kNoClip = -1;

  virtual ~AudioDevice() = default;

  // Copies the clip into the device's own format; kNoClip when it cannot.
  virtual ClipHandle load(const AudioClip& clip) = 0;
  // Music source index is 0 or 1; each has its own reserved channel.
  virtual void playMusic(int source, ClipHandle clip, bool loop, float volume) = 0;
  virtual void pauseMusic(int source) = 0;
  virtual void resumeMusic(int source) = 0;
  virtual void stopMusic(int source) = 0;
  virtual void setMusicVolume(int source, float volume) = 0;
  // Whether the source's channel is still sounding (a clip that does not loop runs out).
  virtual bool musicActive(int source) const = 0;
  // Plays once on any free channel other than the music ones; dropped when none is free.
  virtual void playEffect(ClipHandle clip, float volume) = 0;
};

}  // namespace engine
