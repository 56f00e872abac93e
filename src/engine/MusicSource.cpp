/*
 * Tracks a music player's state and position itself and mirrors each change to the device if there
 * is one. play() resumes a paused clip or starts one from zero, and advance() moves the position,
 * wrapping a looping clip and stopping a finished one. Without a device this count alone decides
 * when a clip ends.
 */
#include "engine/MusicSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"

namespace engine {

void MusicSource::setClip(std::string name) {
  if (name == clip_) return;
  stop();
  clip_ = std::move(name);
}

void MusicSource::play() {
  // A clip that ended on the device before advance() noticed is still in the Playing state, so
  // isPlaying() is asked too and the clip restarts.
  if (state_ == State::Playing && isPlaying()) return;
  if (state_ == State::Paused) {
    state_ = State::Playing;
    if (audio_.device_) audio_.device_->resumeMusic(index_);
    return;
  }
  const Audio::Entry* entry = audio_.find(clip_);
  if (!entry) {
    audio_.warnUnknown(clip_);
    state_ = State::Stopped;
    return;
  }
  state_ = State::Playing;
  position_ = 0;
  length_ = entry->clip.seconds();
  looping_ = loop_;
  if (audio_.device_ && entry->handle != AudioDevice::kNoClip)
    audio_.device_->playMusic(index_, entry->handle, looping_, volume_);
}

void MusicSource::pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (audio_.device_) audio_.device_->pauseMusic(index_);
}

void MusicSource::stop() {
  if (state_ == State::Stopped) return;
  state_ = State::Stopped;
  position_ = 0;
  if (audio_.device_) audio_.device_->stopMusic(index_);
}

bool MusicSource::isPlaying() const {
  if (state_ != State::Playing) return false;
  // A clip that does not loop ends on the device in real time; the device is the judge.
  if (!looping_ && audio_.device_ && !audio_.device_->musicActive(index_)) return false;
  return looping_ || position_ < length_;
}

void MusicSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (audio_.device_) audio_.device_->setMusicVolume(index_, volume_);
}

void MusicSource::advance(double seconds) {
  if (state_ != State::Playing) return;
  position_ += seconds;
  if (looping_) {
    // A 10 s clip at 9.9 s advanced by 0.3 s lands on 0.2 s; a zero length would make fmod return
    // NaN.
    if (length_ > 0) position_ = std::fmod(position_, length_);
  } else if (position_ >= length_) {
    // Ran out: the source is stopped, as a real player would be.
    state_ = State::Stopped;
    position_ = 0;
    if (audio_.device_) audio_.device_->stopMusic(index_);
  }
}

}  // namespace engine
