#pragma once
// The game's clocks. Game time is scaled by the time scale and drives tweens, transitions and
// game-time waits; real time is wall seconds since launch and drives the one-second stamina
// clock. In headless runs the frame loop advances both by a fixed step, so a run is
// repeatable to the frame. The local date-time starts at launch (or at a given start time)
// and moves with real time.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // `start` is the local date-time that realTime() 0 stands for.
  explicit Clock(TimePoint start);

  // Reads "YYYY-MM-DDTHH:MM:SS" as local time in the process's time zone; nullopt when the
  // text is malformed or names a day that does not exist (the caller reports it).
  static std::optional<TimePoint> parseLocalTime(std::string_view text);

  // One frame step of `frameDt` wall seconds: unscaledDeltaTime() becomes frameDt, deltaTime()
  // and game time move by frameDt * timeScale(), real time by `realDt` and the frame counter by
  // one. Negative steps count as 0. Called by the frame loop only: headless runs pass the same
  // fixed step twice; windowed runs pass the clamped frame step and the true elapsed time, so a
  // stall slows the game but not the local date-time.
  void advance(double frameDt, double realDt);
  void advance(double dt) { advance(dt, dt); }

  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }
  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double timeScale() const { return timeScale_; }
  // Negative scales count as 0 (time stands still).
  void setTimeScale(double scale);
  // Frames advanced since launch; 0 before the first frame.
  std::int64_t frameCount() const { return frameCount_; }

  // The local date-time now: start + realTime().
  TimePoint now() const;
  // now() in whole seconds since the Unix epoch.
  std::int64_t unixNow() const;
  TimePoint start() const { return start_; }

 private:
  TimePoint start_;
  double gameTime_ = 0;
  double realTime_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double timeScale_ = 1;
  std::int64_t frameCount_ = 0;
};

}  // namespace engine
