#pragma once
// A clear of the off-screen frame put off until a draw needs it, row by row. Every frame starts
// with a clear, and most frames then cover much of the screen with opaque backgrounds: rows
// that such a draw is about to overwrite wholly are never cleared at all, the others are filled
// just before the first draw that touches them, and whatever is left when the frame is
// presented (or read) is filled then.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {

class DeferredClear {
 public:
  // A clear of the whole frame to `pixel` (ARGB8888) was asked for.
  void begin(const SDL_Surface& frame, std::uint32_t pixel);
  bool pending() const { return dueRows_ > 0; }
  // Rows [y0, y1) are about to be drawn on: clears those still due, except the ones in
  // [coverFrom, coverTo), which the draw overwrites across the whole frame width.
  void settle(SDL_Surface& frame, int y0, int y1, int coverFrom = 0, int coverTo = 0);
  // Clears every row still due.
  void settleAll(SDL_Surface& frame) { settle(frame, 0, frame.h); }
  // What row y holds once settled: the clear's pixel when it is still due, else nothing.
  bool due(int y) const { return dueRows_ > 0 && y >= 0 && y < int(due_.size()) && due_[std::size_t(y)]; }
  std::uint32_t pixel() const { return pixel_; }

 private:
  std::vector<char> due_;  // per row: still to be cleared
  int dueRows_ = 0;
  std::uint32_t pixel_ = 0;
};

}  // namespace engine::sdl
