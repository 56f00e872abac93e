#pragma once
// Sound output through SDL_mixer: music sources on two reserved channels, each looping its
// chunk, effects on the remaining channels. Clips are converted to the device format once,
// when loaded.

#include <memory>
#include <vector>

#include "engine/AudioDevice.h"

namespace engine {

class Log;

class MixerDevice : public AudioDevice {
 public:
  // Opens the audio device; null (with a warning in the log) when it cannot.
  static std::unique_ptr<MixerDevice> open(Log& log);
  ~MixerDevice() override;

  ClipHandle load(const AudioClip& clip) override;
  void playMusic(int source, ClipHandle clip, bool loop, float volume) override;
  void pauseMusic(int source) override;
  void resumeMusic(int source) override;
  void stopMusic(int source) override;
  void setMusicVolume(int source, float volume) override;
  bool musicActive(int source) const override;
  void playEffect(ClipHandle clip, float volume) override;

 private:
  struct Impl;
  explicit MixerDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
