#pragma once
// Who calls the frames. A desktop process loops by itself; a page in a browser may never block,
// so there the browser's animation frames call each frame, and pace them to the display.

#include <functional>

namespace engine {

// Calls `frame` until it returns false. In a browser this returns to the page at once, with the
// calls still to come, and never comes back: state the frames use must outlive the caller's
// stack frame as it is (the game's session does: nothing after this call unwinds it).
void runFrameLoop(std::function<bool()> frame);

// True where the loop above is paced by the platform and the caller must not wait between frames.
bool frameLoopIsPaced();

}  // namespace engine
