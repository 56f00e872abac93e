/*
 * Works out which part of a box and its texture to draw for a fill amount between 0 and 1.
 * linearFill cuts the same share off both rectangles, so the picture is revealed and not squeezed.
 * radialFill turns the amount into a range of angles and walks the box's edge from one end to the
 * other, adding the corners it passes.
 */
#include "gui/detail/Fill.h"

#include <algorithm>
#include <cmath>

namespace gui::detail {

namespace {

constexpr float kPi = 3.14159265358979f;

// Where the ray from the centre at `angle` (radians, y down) leaves the box.
Vec2 edgePoint(Vec2 centre, float hw, float hh, float angle) {
  const float cs = std::cos(angle), sn = std::sin(angle);
  // A ray almost parallel to a pair of sides never reaches them, hence infinity instead of a
  // division by nearly zero. With hw 50, hh 20 and angle 0, tx is 50 and ty infinite, so the ray
  // leaves 50 to the right.
  const float tx = std::abs(cs) > 1e-6f ? hw / std::abs(cs) : INFINITY;
  const float ty = std::abs(sn) > 1e-6f ? hh / std::abs(sn) : INFINITY;
  const float t = std::min(tx, ty);
  return {std::clamp(centre.x + cs * t, centre.x - hw, centre.x + hw),
          std::clamp(centre.y + sn * t, centre.y - hh, centre.y + hh)};
}

// Angles of the box's corners strictly between lo and hi, in increasing order.
std::vector<float> cornersBetween(float hw, float hh, float lo, float hi) {
  const float c = std::atan2(hh, hw);
  const float base[4] = {c, kPi - c, kPi + c, 2 * kPi - c};
  std::vector<float> out;
  // Ranges from radialFill lie between -2.5 pi and 3 pi, so the corner angles are repeated for
  // whole turns either way.
  for (int turn = -2; turn <= 2; ++turn)
    for (float b : base) {
      const float a = b + turn * 2 * kPi;
      if (a > lo && a < hi) out.push_back(a);
    }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

LinearFill linearFill(const Rect& dst, Vec2 tex, bool vertical, int origin, float amount) {
  const float a = std::clamp(amount, 0.f, 1.f);
  const bool fromEnd = origin == 1;
  if (vertical) {
    const float h = dst.h * a, th = tex.y * a;
    return {{dst.x, fromEnd ? dst.y + dst.h - h : dst.y, dst.w, h}, {0, fromEnd ? tex.y - th : 0, tex.x, th}};
  }
  // With a 200 wide box, a 100 wide texture, amount 0.25 and origin 1, the strip is 50 wide at x +
  // 150 and shows texture columns 75 to 100.
  const float w = dst.w * a, tw = tex.x * a;
  return {{fromEnd ? dst.x + dst.w - w : dst.x, dst.y, w, dst.h}, {fromEnd ? tex.x - tw : 0, 0, tw, tex.y}};
}

RadialFill radialFill(const Rect& dst, int origin, bool clockwise, float amount) {
  const float a = std::clamp(amount, 0.f, 1.f);
  // Screen y points down, so growing angles turn clockwise on screen.
  static constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
  // The double modulo brings negative origins into range as well: -1 becomes 3.
  const float start = kStart[((origin % 4) + 4) % 4];
  const float sweep = 2 * kPi * a;
  const float lo = clockwise ? start : start - sweep, hi = clockwise ? start + sweep : start;
  const float hw = dst.w / 2, hh = dst.h / 2;
  const Vec2 centre{dst.x + hw, dst.y + hh};

  RadialFill fan;
  fan.pts.push_back(centre);
  fan.pts.push_back(edgePoint(centre, hw, hh, lo));
  // Without the corners the fan would cut straight across them. A full turn from the top gives 7
  // points: the centre, the start, four corners and the end.
  for (float corner : cornersBetween(hw, hh, lo, hi)) fan.pts.push_back(edgePoint(centre, hw, hh, corner));
  fan.pts.push_back(edgePoint(centre, hw, hh, hi));
  for (const Vec2& p : fan.pts)
    fan.uvs.push_back({dst.w > 0 ? (p.x - dst.x) / dst.w : 0.f, dst.h > 0 ? (p.y - dst.y) / dst.h : 0.f});
  return fan;
}

}  // namespace gui::detail
