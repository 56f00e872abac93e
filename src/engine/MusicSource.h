#pragma once
// One of the two background-music players of Audio. It plays a registered clip by name,
// looping by default; pause keeps the place, stop goes back to the start. All state is kept
// the same with or without a sound device.

#include <string>

namespace engine {

class Audio;

class MusicSource {
 public:
  MusicSource(Audio& audio, int index) : audio_(audio), index_(index) {}
  MusicSource(const MusicSource&) = delete;
  MusicSource& operator=(const MusicSource&) = delete;

  // Names the clip to play; a playing source stops first. The clip may be registered later.
  void setClip(std::string name);
  const std::string& clip() const { return clip_; }

  // Resumes when paused, starts from the beginning when stopped, does nothing when playing.
  // An unknown clip name logs a warning (once per name) and leaves the source stopped.
  void play();
  void pause();
  void stop();
  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }

  // Clamped to 0..1; applies at once to a playing source.
  void setVolume(float volume);
  float volume() const { return volume_; }
  // Takes effect at the next start from the beginning.
  void setLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }

  // Seconds played since the last start (wraps when looping).
  double position() const { return position_; }

 private:
  friend class Audio;
  enum class State { Stopped, Playing, Paused };
  void advance(double seconds);

  Audio& audio_;
  int index_;
  std::string clip_;
  State state_ = State::Stopped;
  float volume_ = 1.0f;
  bool loop_ = true;
  bool looping_ = true;  // what the current play started with
  double position_ = 0;
  double length_ = 0;  // of the clip at the last start
};

}  // namespace engine
