/*
 * Tracks which frame rows still await their clear, with a flag per row and a count of set flags
 * that lets settle() return at once when nothing is due.
 */
#include "engine/sdl/DeferredClear.h"

#include <algorithm>

#include "engine/sdl/Surface.h"

namespace engine::sdl {

void DeferredClear::begin(const SDL_Surface& frame, std::uint32_t pixel) {
  due_.assign(std::size_t(std::max(0, frame.h)), 1);
  dueRows_ = int(due_.size());
  pixel_ = pixel;
}

void DeferredClear::settle(SDL_Surface& frame, int y0, int y1, int coverFrom, int coverTo) {
  if (dueRows_ == 0) return;
  y0 = std::max(y0, 0), y1 = std::min({y1, int(due_.size()), frame.h});
  for (int y = y0; y < y1; ++y) {
    if (!due_[std::size_t(y)]) continue;
    due_[std::size_t(y)] = 0;
    --dueRows_;
    // Covered rows have lost their flag too, so the caller must really overwrite them.
    if (y < coverFrom || y >= coverTo) std::fill_n(row(frame, y), frame.w, pixel_);
  }
}

}  // namespace engine::sdl
