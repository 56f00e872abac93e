#pragma once
// Turns a ShapeSpec into anti-aliased pixels on the CPU. Rectangles, rounded rectangles and
// ellipses get analytic coverage from their signed distance; polygons are scan-converted with
// four sub-scanlines and exact horizontal span coverage (even-odd rule). The stroke lies inside
// the edge; a blur softens the result with three box passes (see ShapeSpec::blur).

#include "engine/Renderer.h"
#include "engine/sdl/Surface.h"

namespace engine::sdl {

// Largest side a shape may have; a bigger request is refused (null) rather than allocated.
inline constexpr int kMaxShapeSide = 8192;

// `look` with non-finite numbers (from a bad data file) replaced by 0 and points clamped to a
// sane range, so it can serve as a cache key (NaN never equals itself) and feeds safe maths.
ShapeSpec normalisedShape(const ShapeSpec& look);

// Rasterises `look` into a new width x height surface; null for an empty or oversized canvas.
SurfacePtr rasteriseShape(const ShapeSpec& look, int width, int height);

}  // namespace engine::sdl
