#include "engine/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <utility>

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {
// The page calls back long after runFrameLoop's caller has given control back to it.
std::function<bool()>& pageFrame() {
  static std::function<bool()> frame;
  return frame;
}

void callPageFrame() {
  if (!pageFrame()()) emscripten_cancel_main_loop();
}
}  // namespace

void runFrameLoop(std::function<bool()> frame) {
  pageFrame() = std::move(frame);
  // 0 frames a second: the browser's own animation frames. `true` leaves the caller here for
  // good, its locals kept as they are.
  emscripten_set_main_loop(callPageFrame, 0, true);
}

bool frameLoopIsPaced() { return true; }

#else

void runFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

bool frameLoopIsPaced() { return false; }

#endif

}  // namespace engine
