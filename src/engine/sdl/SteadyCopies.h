#pragma once
// Copies of one texture's pixels at the sizes it keeps being drawn at, for the off-screen
// frame. A quad drawn upright but scaled (an emoji rasterised at its 16-pixel size bucket and
// shown a little smaller, a button shrunk while pressed) would otherwise be filtered texel by
// texel every frame; once it has been drawn at one size on two frames running, a copy resized
// to that size (area-averaged, as the emoji themselves are) is kept and copied pixel for pixel
// from then on. A size that changes every frame (a scaling tween) makes no copies.
//
// A few sizes are kept per texture, the least recently drawn dropped first, and any not drawn
// for kIdleFrames go when a new one is made.

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/sdl/QuadBlitter.h"
#include "engine/sdl/Surface.h"

namespace engine::sdl {

class ResizedCopies {
 public:
  static constexpr std::size_t kMaxCopies = 16;
  static constexpr long kIdleFrames = 600;
  // Frames running a size must be drawn at before it gets a copy.
  static constexpr long kSteadyFrames = 2;

  // What a CPU draw needs of a copy; valid until the next call.
  struct View {
    const SDL_Surface* pixels;
    const RowSpan* rows;
    bool opaque;
  };

  // The copy of `source` at width x height (`grey` tells the grey pixels' copies apart), or
  // nothing while that size is new. Each copy made adds one to `made`.
  std::optional<View> find(const SDL_Surface& source, int width, int height, bool grey, long frame, long& made);
  std::size_t byteSize() const;

 private:
  struct Copy {
    int width, height;
    bool grey;
    SurfacePtr pixels;
    std::vector<RowSpan> rows;
    bool opaque;
    long lastUsed;
  };
  // A size asked for that has no copy yet: since when it has been asked for on every frame,
  // and the last frame it was.
  struct Ask {
    int width, height;
    bool grey;
    long first, last;
  };

  View make(const SDL_Surface& source, int width, int height, bool grey, long frame);

  std::vector<Copy> copies_;
  std::vector<Ask> asks_;
};

}  // namespace engine::sdl
