#pragma once
// Draws textured quads straight into the off-screen frame on the CPU. SDL's software renderer
// blends through generic per-pixel code, scales through a temporary surface and turns any quad
// that is not an upright rectangle into two triangles that it fills very slowly; a headless
// frame of a busy level spent nearly all its time there. This does the same work in a few
// tight loops:
//   - upright, unscaled quads copy texels (whole rows at once for opaque textures), snapped to
//     whole pixels as SDL does;
//   - scaled or turned quads sample bilinearly, clamped to the source rectangle, so nothing
//     outside it bleeds in;
//   - a pixel is drawn when its centre lies inside the quad, so quads that share an edge
//     neither overlap nor leave a gap.
// Straight alpha "over", with the tint and alpha multiplied in, as SDL_BLENDMODE_BLEND does.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/sdl/DeferredClear.h"

namespace engine::sdl {

// Where one row of a texture shows: its texels outside [begin, end) are fully transparent, and
// [opaqueBegin, opaqueEnd) is its longest run of fully opaque ones. An unscaled draw skips the
// first, copies the second and blends only what lies between: panels and backgrounds are
// opaque but for their rims, and emoji are mostly either solid or empty.
struct RowSpan {
  int begin = 0, end = 0;
  int opaqueBegin = 0, opaqueEnd = 0;
};
std::vector<RowSpan> rowSpans(const SDL_Surface& s);
// True when the spans make every row of a texture `width` texels wide opaque.
bool allOpaque(const std::vector<RowSpan>& spans, int width);

struct QuadDraw {
  const SDL_Surface* texture = nullptr;  // ARGB8888, straight alpha
  const RowSpan* rows = nullptr;        // one per texture row, or null
  bool opaque = false;                   // every texel has alpha 255
  Rect src;                              // the texels drawn, a part of the texture
  // Where src's top-left, top-right, bottom-right and bottom-left corners land on screen: an
  // affine image of the rectangle (a parallelogram; the third corner follows from the others).
  Vec2 corners[4];
  SDL_Color modulation{255, 255, 255, 255};  // tint (rgb) and alpha multiplied into every texel
  // Write the sampled texels as they are, neither painted nor blended (for making copies).
  bool replace = false;
};

// Whether a quad whose first corner has these sides (to the second corner and to the fourth)
// stands upright: an axis-aligned rectangle, not mirrored.
inline bool upright(Vec2 across, Vec2 down) { return across.y == 0 && down.x == 0 && across.x > 0 && down.y > 0; }

class QuadBlitter {
 public:
  // Blends the quad over `target` (ARGB8888) inside `clip` (already within the target). A
  // clear still due on the rows it touches is done first (or skipped for rows it overwrites).
  void draw(SDL_Surface& target, const SDL_Rect& clip, const QuadDraw& quad, DeferredClear& clear);

 private:
  // One column's (or row's) bilinear taps: the two texels and the weight of the second, 0..255.
  struct Tap {
    int i0, i1;
    unsigned w;
  };
  void drawUnscaled(SDL_Surface& target, const SDL_Rect& clip, const QuadDraw& quad, DeferredClear& clear);
  void drawScaled(SDL_Surface& target, const SDL_Rect& clip, const QuadDraw& quad, DeferredClear& clear);
  void drawTurned(SDL_Surface& target, const SDL_Rect& clip, const QuadDraw& quad, DeferredClear& clear);

  // Scratch kept between draws, so a frame allocates nothing: the columns' taps, two source
  // rows filtered across and a destination row mixed from them.
  std::vector<Tap> columns_;
  std::vector<std::uint32_t> upper_, lower_, line_;
};

}  // namespace engine::sdl
