#pragma once
// A flip-book: a list of pictures shown one after another, one every `interval` seconds of game
// time, looping or stopping at the last. It advances through an every-frame timer of the
// toolkit that holds it weakly, so a dropped or disposed clip costs nothing. Transitions set
// its playing state and frame.

#include <vector>

#include "gui/ImageSource.h"
#include "gui/Object.h"
#include "gui/Timers.h"

namespace gui {

class MovieClip : public Object {
 public:
  MovieClip();
  ~MovieClip() override;
  const char* kind() const override { return "movieclip"; }

  const std::vector<ImageSource>& frames() const { return frames_; }
  // Keeps the frame number when it still exists, else goes back to the first.
  void setFrames(std::vector<ImageSource> frames);
  int frameCount() const { return static_cast<int>(frames_.size()); }

  // Seconds per frame; zero, negative or non-finite values are ignored.
  float interval() const { return interval_; }
  void setInterval(float seconds);

  bool playing() const { return playing_; }
  // Playing a clip that stopped at its last frame (not looping) starts it again.
  void setPlaying(bool playing);
  int frame() const { return frame_; }
  // Clamped to the frames there are; the new frame shows for a full interval.
  void setFrame(int frame);
  bool loop() const { return loop_; }
  void setLoop(bool loop);

  Color color() const override { return color_; }
  void setColor(Color c) override;

  // Steps the clip by `dt` seconds of game time: the toolkit's every-frame timer calls this.
  void advance(float dt);

 protected:
  void drawSelf(const DrawContext& ctx) override;
  void onDispose() override;
  void onStageChanged() override;

 private:
  // Registers the every-frame timer with the running toolkit unless it already runs.
  void ensureTicking();
  void stopTicking();

  std::vector<ImageSource> frames_;
  float interval_ = 0.1f;
  bool playing_ = true;
  bool loop_ = true;
  int frame_ = 0;
  float elapsed_ = 0;  // game seconds the current frame has shown
  Color color_{255, 255, 255, 255};
  TimerId timer_ = 0;
  const Toolkit* timerToolkit_ = nullptr;  // compared only, never used: whose timer timer_ is
};

}  // namespace gui
