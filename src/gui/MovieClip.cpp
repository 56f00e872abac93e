/*
 * Steps through a list of pictures as game time passes and draws the current one. A toolkit timer
 * feeds advance(), which gathers time in elapsed_ and turns full intervals into frame steps. The
 * timer needs a toolkit, a shared owner, two frames and the playing state together, so several
 * methods try to start it. While there are frames, frame_ is a valid index into them.
 */
#include "gui/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "gui/Toolkit.h"
#include "gui/detail/Picture.h"

namespace gui {

MovieClip::MovieClip() = default;
MovieClip::~MovieClip() = default;

void MovieClip::setFrames(std::vector<ImageSource> frames) {
  if (isDisposed()) return;
  frames_ = std::move(frames);
  if (frame_ >= frameCount()) frame_ = 0, elapsed_ = 0;
  ensureTicking();
}

void MovieClip::setInterval(float seconds) {
  if (!isDisposed() && std::isfinite(seconds) && seconds > 0) interval_ = seconds;
}

void MovieClip::setPlaying(bool playing) {
  if (isDisposed() || playing == playing_) return;
  playing_ = playing;
  // On the last frame the next step would only stop the clip again, so it rewinds first.
  if (playing && !loop_ && frame_ >= frameCount() - 1) frame_ = 0, elapsed_ = 0;
  ensureTicking();
}

void MovieClip::setFrame(int frame) {
  if (isDisposed()) return;
  // The inner max keeps the upper bound at 0 when there are no frames; std::clamp needs low <=
  // high.
  frame_ = std::clamp(frame, 0, std::max(0, frameCount() - 1));
  elapsed_ = 0;
}

void MovieClip::setLoop(bool loop) {
  if (!isDisposed()) loop_ = loop;
}

void MovieClip::setColor(Color c) {
  if (!isDisposed()) color_ = c;
}

void MovieClip::advance(float dt) {
  const int count = frameCount();
  // Written as !(dt > 0) so that NaN is rejected too.
  if (isDisposed() || !playing_ || count < 2 || !(dt > 0) || !std::isfinite(dt)) return;
  elapsed_ += dt;
  if (elapsed_ < interval_) return;
  // A long step (a stall, a fast-forwarded test) skips frames instead of looping over them.
  const double steps = std::floor(double(elapsed_) / interval_);
  // The unused part of an interval carries over: with interval 0.25 and elapsed 0.875, three steps
  // are taken and 0.125 stays.
  elapsed_ = float(std::fmod(double(elapsed_), double(interval_)));
  if (loop_) {
    // Reducing steps first keeps the cast to int in range: frame 3 of 4 plus 6 steps gives (3 + 2)
    // % 4 = 1.
    frame_ = int((frame_ + std::fmod(steps, double(count)))) % count;
    return;
  }
  const double next = frame_ + steps;
  frame_ = next >= count - 1 ? count - 1 : int(next);
  if (frame_ == count - 1) playing_ = false;
}

void MovieClip::ensureTicking() {
  Toolkit* tk = Toolkit::current();
  if (isDisposed() || !tk || !playing_ || frameCount() < 2) return;
  // Makes repeated calls harmless; an id issued by another toolkit does not count as running.
  if (timer_ && timerToolkit_ == tk && tk->timers().exists(timer_)) return;
  WeakRef<MovieClip> weak = std::static_pointer_cast<MovieClip>(weak_from_this().lock());
  if (weak.expired()) return;  // not owned by a shared_ptr yet: the first draw starts it
  timer_ = tk->timers().everyFrame(
      [weak] {
        Ref<MovieClip> self = lockAlive(weak);
        Toolkit* tk = Toolkit::current();
        if (self && tk) self->advance(float(tk->timers().frameDelta()));
      },
      weak);
  timerToolkit_ = tk;
}

void MovieClip::stopTicking() {
  Toolkit* tk = Toolkit::current();
  // An id is cancelled only in the toolkit that issued it; otherwise it is just forgotten.
  if (timer_ && tk && tk == timerToolkit_) tk->timers().cancel(timer_);
  timer_ = 0;
  timerToolkit_ = nullptr;
}

void MovieClip::onDispose() { stopTicking(); }

// Runs on leaving the stage as well, and leaving does not cancel the timer.
void MovieClip::onStageChanged() { ensureTicking(); }

void MovieClip::drawSelf(const DrawContext& ctx) {
  if (frames_.empty()) return;
  ensureTicking();
  const detail::Picture pic =
      detail::picture(ctx.renderer, frames_[std::size_t(frame_)], {width(), height()}, ctx.toScreen);
  if (pic.texture) ctx.renderer.draw(*pic.texture, pic.dst, ctx.toScreen, ctx.alpha, color_, {}, ctx.grey);
}

}  // namespace gui
