/*
 * Holds the arithmetic for placing and colouring draws. An Affine maps a Vec2 through a, b, c and
 * d, then adds tx and ty. Defaults are neutral: the identity transform and opaque white. Equality
 * is exact, floats included.
 */
#pragma once
// Plain value types shared by every layer: points, rectangles, colours and 2-D affine transforms.

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // The right and bottom edges are outside, so rectangles side by side share no point and one of
  // zero width contains nothing.
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(Color, Color) = default;
  // Parses "#rrggbb" or "#aarrggbb"; returns fallback on anything else.
  static Color parse(const char* text, Color fallback);
  static Color fromArgb(std::uint32_t argb) {
    return {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)};
  }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Positive angles turn +x towards +y: 90 degrees takes (1, 0) to about (0, 1), clockwise where y
  // points down.
  static Affine rotateDegrees(float deg) {
    const float r = deg * 3.14159265358979f / 180.f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // (this * o)(p) == this(o(p)): o is applied first.
  Affine operator*(const Affine& o) const {
    // For example, scale(2, 2) * translate(3, 0) has tx 6 and takes (1, 0) to (8, 0).
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  float determinant() const { return a * d - b * c; }
  Affine inverse() const {
    const float det = determinant();
    // A transform that flattens the plane has no inverse; the all-zero result sends each finite
    // point to the origin instead of dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Mirrored scales pass as well; a quarter turn does not.
  bool isAxisAligned() const { return b == 0 && c == 0; }
  friend bool operator==(const Affine&, const Affine&) = default;
};

}  // namespace engine
