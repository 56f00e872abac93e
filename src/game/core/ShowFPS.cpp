#include "game/core/ShowFPS.h"

#include <cstdio>

#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/DebugGui.h"

namespace game {

namespace {

// Real time since launch: the rate is of frames per wall second, whatever the time scale.
float realNow() {
  auto* app = engine::App::current();
  return app ? static_cast<float>(app->clock().realTime()) : 0.0f;
}

}  // namespace

void ShowFPS::start() {
  i_Frames = 0;
  f_LastInterval = realNow();
}

void ShowFPS::update() {
  ++i_Frames;
  const float now = realNow();
  if (now > f_LastInterval + f_UpdateInterval) {
    f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
    i_Frames = 0;
    f_LastInterval = now;
  }
}

void ShowFPS::onGui(engine::DebugGui& gui) {
  char text[48];
  std::snprintf(text, sizeof text, "FPS:%.2f", static_cast<double>(f_Fps));
  gui.label({0, 100, 200, 200}, text);
}

}  // namespace game
