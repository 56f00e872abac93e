#pragma once
// The game's sound: clips registered by name, two background-music sources and one-shot
// effects. Headless, or when no device can be opened (a warning is logged), nothing is heard
// but every state is tracked the same, so tests can check what would have played.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/MusicSource.h"

namespace engine {

class Log;

class Audio {
 public:
  static constexpr int kMusicSources = 2;

  // Headless: no device is opened. Otherwise SDL_mixer output is tried.
  Audio(bool headless, Log& log);
  // With a given device (null: silent); for tests.
  Audio(std::unique_ptr<AudioDevice> device, Log& log);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Registers (or replaces) a clip. A music source already playing it keeps its old sound
  // until it starts again.
  void registerClip(std::string name, AudioClip clip);
  // Registers (or replaces) a clip that is made the first time it is needed — played, asked
  // for by clip(), or prepared — so a sound that takes time to make costs nothing before. A
  // made clip that registerClip would refuse is refused then, with its warning.
  using ClipMaker = std::function<AudioClip()>;
  void registerClipMaker(std::string name, ClipMaker make);
  // Makes a registered clip now if it is not made yet (before the moment it must play without
  // a wait); true when it is there.
  bool prepare(std::string_view name);
  // Registered, made or not.
  bool hasClip(std::string_view name) const;
  // Registered and made.
  bool isMade(std::string_view name) const;
  // The registered clip (made now if it was not), or null.
  const AudioClip* clip(std::string_view name);

  // Source 0 or 1; any other index logs a warning and gives source 0.
  MusicSource& music(int index);

  // Plays a clip once at volume × effectVolume(). An unknown name warns once and plays nothing;
  // while the effects are switched off nothing plays and nothing is listed.
  void playEffect(std::string_view name, float volume = 1.0f);
  // The effects switch (on at start); the music sources do not listen to it.
  void setEffectsOn(bool on) { effectsOn_ = on; }
  bool effectsOn() const { return effectsOn_; }
  // The interface-sound volume, 0..1, scaling every effect.
  void setEffectVolume(float volume);
  float effectVolume() const { return effectVolume_; }
  // Names of the effects played since start, in order (unknown names are not listed).
  const std::vector<std::string>& effectsPlayed() const { return effectsPlayed_; }
  void clearEffectsPlayed() { effectsPlayed_.clear(); }

  // Moves music positions on by wall time; a source that does not loop stops at its end.
  void advance(double seconds);

  // Whether sound really comes out.
  bool hasOutput() const { return device_ != nullptr; }

 private:
  friend class MusicSource;
  struct Entry {
    AudioClip clip;
    AudioDevice::ClipHandle handle = AudioDevice::kNoClip;
    ClipMaker make;  // set until the clip is made
  };
  // The entry, its clip made first when it was not; null for an unknown name (or a made clip
  // that was refused).
  const Entry* find(std::string_view name);
  // Logs "unknown sound clip" once per name.
  void warnUnknown(std::string_view name);

  Log& log_;
  std::unique_ptr<AudioDevice> device_;
  std::map<std::string, Entry, std::less<>> clips_;
  std::array<std::unique_ptr<MusicSource>, kMusicSources> music_;
  float effectVolume_ = 1.0f;
  bool effectsOn_ = true;
  std::vector<std::string> effectsPlayed_;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
