#pragma once
// A subsystem the frame loop drives each frame, in this order for every client:
// pointer events -> advance(gameDt, wallDt) -> (scene objects update) -> render.
// The UI toolkit is one; tests may add their own.

#include "engine/Input.h"

namespace engine {

class Renderer;

class FrameClient {
 public:
  virtual ~FrameClient() = default;
  virtual void onPointer(const PointerEvent&) {}
  // Keys come after the frame's pointer events.
  virtual void onKey(const KeyEvent&) {}
  // Game time is scaled; wall time is real seconds (virtual in headless runs).
  virtual void onAdvance(double /*gameDt*/, double /*wallDt*/) {}
  virtual void onRender(Renderer&) {}
};

}  // namespace engine
