#pragma once
// A clock and a scene manager without an App, stepped by hand in the frame loop's order
// (routines, then scenes). For tests of scene objects and routines.

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace test_support {

struct SceneHarness {
  engine::Log log;
  engine::Clock clock{engine::Clock::TimePoint{}};
  engine::SceneManager scenes{clock, log};

  SceneHarness() { log.setStderrLevel(engine::Log::Level::Error); }

  // One frame of `dt` seconds (game and wall alike).
  void frame(double dt = 1.0 / 60) {
    clock.advance(dt);
    scenes.resumeRoutines();
    scenes.updateFrame();
  }
  void frames(int count, double dt = 1.0 / 60) {
    for (int i = 0; i < count; ++i) frame(dt);
  }
};

}  // namespace test_support
