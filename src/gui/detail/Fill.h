#pragma once
// The geometry of partly filled images: a strip of the picture for horizontal and vertical
// fills, a pie slice (triangle fan from the centre) for radial ones.

#include <vector>

#include "gui/Types.h"

namespace gui::detail {

// The part of `dst` to draw and the matching part of the texture, in texture pixels.
struct LinearFill {
  Rect dst, src;
};
// `origin` 0 fills from the left (top when vertical), 1 from the right (bottom).
LinearFill linearFill(const Rect& dst, Vec2 textureSize, bool vertical, int origin, float amount);

// A fan around the centre of `dst`: pts[0] is the centre; uvs are 0..1 of the texture.
struct RadialFill {
  std::vector<Vec2> pts, uvs;
};
// `origin` 0 starts at the top centre, 1 the right, 2 the bottom, 3 the left; the slice grows
// clockwise on screen or against it.
RadialFill radialFill(const Rect& dst, int origin, bool clockwise, float amount);

}  // namespace gui::detail
