#pragma once
// A small frame-rate read-out drawn with the debug label (shown with --fps).

#include "engine/SceneObject.h"

namespace game {

class ShowFPS : public engine::SceneObject {
 public:
  ShowFPS() : engine::SceneObject("ShowFPS") {}
  float f_UpdateInterval = 0.5f;
  float f_LastInterval = 0;
  int i_Frames = 0;
  float f_Fps = 0;

 protected:
  void start() override;
  void update() override;
  void onGui(engine::DebugGui& gui) override;
};

}  // namespace game
