/*
 * Keeps a table of named clips and hands their sound to an optional device. A lookup that needs
 * the samples goes through find(), which runs a waiting maker and stores its result through
 * registerClip(), so made and given clips pass the same check. Without a device the handles stay
 * kNoClip, yet played effects are still listed and advance() still reaches the music sources.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/sdl/MixerDevice.h"

namespace engine {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool validClip(const AudioClip& clip) {
  // The sample count must divide into whole frames: 5 samples on 2 channels are refused, while an
  // empty clip passes. Testing channels > 0 first keeps the remainder from dividing by zero.
  return clip.rate > 0 && clip.channels > 0 && clip.channels <= 8 &&
         clip.samples.size() % static_cast<std::size_t>(clip.channels) == 0;
}

}  // namespace

Audio::Audio(bool headless, Log& log)
    : Audio(headless ? nullptr : std::unique_ptr<AudioDevice>(MixerDevice::open(log)), log) {}

Audio::Audio(std::unique_ptr<AudioDevice> device, Log& log) : log_(log), device_(std::move(device)) {
  for (int i = 0; i < kMusicSources; ++i) music_[i] = std::make_unique<MusicSource>(*this, i);
}

Audio::~Audio() {
  // Sources stop before the device goes, so no channel plays a chunk that is being freed.
  for (auto& source : music_) source->stop();
  device_.reset();
}

void Audio::registerClip(std::string name, AudioClip clip) {
  if (!validClip(clip)) {
    log_.warning("sound clip " + name + " refused: bad rate, channel count or sample count");
    return;
  }
  Entry entry;
  // Loaded before the move below, which empties `clip`.
  if (device_) entry.handle = device_->load(clip);
  entry.clip = std::move(clip);
  clips_.insert_or_assign(std::move(name), std::move(entry));
}

void Audio::registerClipMaker(std::string name, ClipMaker make) {
  if (!make) return;
  Entry entry;
  entry.make = std::move(make);
  clips_.insert_or_assign(std::move(name), std::move(entry));
}

bool Audio::prepare(std::string_view name) { return find(name) != nullptr; }

bool Audio::hasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

bool Audio::isMade(std::string_view name) const {
  auto it = clips_.find(name);
  return it != clips_.end() && !it->second.make;
}

const AudioClip* Audio::clip(std::string_view name) {
  const Entry* entry = find(name);
  return entry ? &entry->clip : nullptr;
}

const Audio::Entry* Audio::find(std::string_view name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return nullptr;
  if (it->second.make) {
    // The maker goes before it runs: a clip is made once, whatever the maker does.
    const ClipMaker make = std::move(it->second.make);
    it->second.make = nullptr;
    // Copied because the erase destroys the node that holds it->first.
    std::string key = it->first;
    // With the entry gone, a refused result leaves the name unregistered: hasClip() turns false
    // and later lookups do not try again.
    clips_.erase(it);
    registerClip(key, make());
    it = clips_.find(key);
    if (it == clips_.end()) return nullptr;
  }
  return &it->second;
}

void Audio::warnUnknown(std::string_view name) {
  if (warned_.insert(std::string(name)).second) log_.warning("unknown sound clip \"" + std::string(name) + "\"");
}

MusicSource& Audio::music(int index) {
  if (index < 0 || index >= kMusicSources) {
    log_.warning("no music source " + std::to_string(index) + "; using source 0");
    index = 0;
  }
  return *music_[index];
}

void Audio::playEffect(std::string_view name, float volume) {
  if (!effectsOn_) return;
  const Entry* entry = find(name);
  if (!entry) {
    warnUnknown(name);
    return;
  }
  // Listed before the gain and the device are looked at, so a silent effect counts as played.
  effectsPlayed_.emplace_back(name);
  // Only `volume` needs clamping here, as setEffectVolume() has clamped the other factor: 1.5 at
  // an effect volume of 0.5 gives 0.5.
  float gain = clamp01(volume) * effectVolume_;
  if (device_ && entry->handle != AudioDevice::kNoClip && gain > 0) device_->playEffect(entry->handle, gain);
}

void Audio::setEffectVolume(float volume) { effectVolume_ = clamp01(volume); }

void Audio::advance(double seconds) {
  if (seconds <= 0) return;
  for (auto& source : music_) source->advance(seconds);
}

}  // namespace engine
