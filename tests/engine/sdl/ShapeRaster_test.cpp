/*
 * Rasterises shape descriptions into surfaces and checks the pixels against plain geometry. Each
 * test fills a ShapeSpec, passes it to rasteriseShape with a canvas size, and samples places where
 * the answer can be worked out by hand. Summed alpha stands for area, which tests the soft edges
 * as a whole. Tolerances leave room for rounding and for sampling at pixel centres.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sdl/ShapeRaster.h"

using namespace engine;
using engine::sdl::rasteriseShape;

namespace {

Color at(const SDL_Surface& s, int x, int y) { return Color::fromArgb(sdl::row(s, y)[x]); }

// Sets only kind and fill; stroke, gradient, blur and the rest keep the defaults of ShapeSpec
// until a test changes them.
ShapeSpec look(ShapeKind kind, Color fill = {200, 100, 50, 255}) {
  ShapeSpec s;
  s.kind = kind;
  s.fill = fill;
  return s;
}

TEST(ShapeRaster, a_rectangle_fills_its_canvas_exactly) {
  auto s = rasteriseShape(look(ShapeKind::Rect), 7, 5);
  ASSERT_TRUE(s);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(at(*s, x, y), (Color{200, 100, 50, 255}));
}

TEST(ShapeRaster, curved_edges_are_anti_aliased_and_outside_pixels_are_clear) {
  for (ShapeKind kind : {ShapeKind::Ellipse, ShapeKind::RoundRect}) {
    ShapeSpec sp = look(kind);
    // Half the canvas height, so the rounded rectangle ends in semicircles and has plenty of
    // curved edge to count.
    sp.cornerRadius = 20;
    auto s = rasteriseShape(sp, 60, 40);
    ASSERT_TRUE(s);
    EXPECT_EQ(at(*s, 30, 20).a, 255);
    EXPECT_EQ(at(*s, 0, 0).a, 0);
    EXPECT_EQ(at(*s, 0, 0).r, 200) << "clear pixels keep the fill colour: no dark fringe when filtered";
    int partial = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) partial += (at(*s, x, y).a > 0 && at(*s, x, y).a < 255) ? 1 : 0;
    EXPECT_GT(partial, 20) << int(kind);
  }
}

TEST(ShapeRaster, ellipse_coverage_matches_its_area) {
  auto s = rasteriseShape(look(ShapeKind::Ellipse), 80, 40);
  double covered = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) covered += at(*s, x, y).a / 255.0;
  // The area is pi times the half axes 40 and 20, about 2513. The tolerance of 8 is roughly a
  // third of a percent.
  EXPECT_NEAR(covered, 3.14159265 * 40 * 20, 8);
}

TEST(ShapeRaster, the_stroke_lies_inside_the_edge) {
  ShapeSpec sp = look(ShapeKind::RoundRect, {255, 255, 255, 255});
  sp.cornerRadius = 6;
  sp.stroke = {0, 0, 255, 255};
  sp.strokeWidth = 3;
  auto s = rasteriseShape(sp, 40, 30);
  // Row 1 has its centre 1.5 pixels below the edge, inside the 3 pixel stroke. Row 4 is 4.5 deep
  // and already shows the fill. The samples keep clear of the rounded corners.
  EXPECT_EQ(at(*s, 20, 1), (Color{0, 0, 255, 255}));
  EXPECT_EQ(at(*s, 1, 15), (Color{0, 0, 255, 255}));
  EXPECT_EQ(at(*s, 20, 15), (Color{255, 255, 255, 255}));
  EXPECT_EQ(at(*s, 20, 4), (Color{255, 255, 255, 255}));
}

TEST(ShapeRaster, gradients_run_from_fill_to_fill2_along_their_direction) {
  ShapeSpec sp = look(ShapeKind::Rect, {0, 0, 0, 255});
  sp.fill2 = {200, 100, 0, 255};
  for (GradientDir dir : {GradientDir::Vertical, GradientDir::Horizontal}) {
    sp.gradient = dir;
    auto s = rasteriseShape(sp, 100, 100);
    const bool vertical = dir == GradientDir::Vertical;
    const Color start = at(*s, vertical ? 50 : 0, vertical ? 0 : 50);
    const Color mid = at(*s, 50, 50);
    const Color end = at(*s, vertical ? 50 : 99, vertical ? 99 : 50);
    EXPECT_LE(start.r, 2);
    // Pixel 50 has its centre at 50.5 of 100, so red is about 101 rather than 100. The first and
    // last centres likewise give about 1 and 199.
    EXPECT_NEAR(mid.r, 100, 2);
    EXPECT_GE(end.r, 198);
    EXPECT_EQ(at(*s, vertical ? 0 : 50, vertical ? 50 : 0), mid) << "constant across the gradient";
  }
}

TEST(ShapeRaster, a_polygon_covers_its_inside_with_soft_edges) {
  ShapeSpec tri = look(ShapeKind::Polygon);
  tri.points = {{0, 0}, {40, 0}, {0, 40}};
  auto s = rasteriseShape(tri, 40, 40);
  ASSERT_TRUE(s);
  EXPECT_EQ(at(*s, 5, 5).a, 255);
  EXPECT_EQ(at(*s, 35, 35).a, 0);
  // The diagonal is x + y = 40 and runs through two opposite corners of this pixel, so half of it
  // is covered.
  EXPECT_NEAR(at(*s, 20, 19).a, 128, 40) << "a pixel the diagonal cuts in half";
  double covered = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) covered += at(*s, x, y).a / 255.0;
  // Half of 40 x 40, the area of the triangle.
  EXPECT_NEAR(covered, 800, 6);
}

TEST(ShapeRaster, a_polygon_stroke_follows_its_outline) {
  ShapeSpec sq = look(ShapeKind::Polygon, {255, 255, 255, 255});
  sq.points = {{5, 5}, {35, 5}, {35, 35}, {5, 35}};
  sq.stroke = {255, 0, 0, 255};
  sq.strokeWidth = 4;
  auto s = rasteriseShape(sq, 40, 40);
  // This pixel's centre is 1.5 inside the outline at y = 5, so it is red whether the stroke lies
  // inside the outline or is centred on it.
  EXPECT_EQ(at(*s, 20, 6), (Color{255, 0, 0, 255}));
  EXPECT_EQ(at(*s, 20, 20), (Color{255, 255, 255, 255}));
  EXPECT_EQ(at(*s, 2, 2).a, 0);
}

TEST(ShapeRaster, degenerate_polygons_are_transparent_not_errors) {
  ShapeSpec p = look(ShapeKind::Polygon);
  // No points, two points, and three points on one line: none of them encloses any area.
  for (auto pts : {std::vector<Vec2>{}, std::vector<Vec2>{{1, 1}, {5, 5}}, std::vector<Vec2>{{1, 1}, {5, 1}, {9, 1}}}) {
    p.points = pts;
    auto s = rasteriseShape(p, 10, 10);
    ASSERT_TRUE(s);
    EXPECT_EQ(at(*s, 5, 1).a, 0);
  }
}

TEST(ShapeRaster, a_blur_is_inset_by_its_margin_and_spreads_symmetrically) {
  ShapeSpec sp = look(ShapeKind::Rect, {0, 0, 0, 200});
  sp.blur = 4;
  const int m = sp.blurMargin();
  EXPECT_EQ(m, 3 * sp.blurBoxRadius());
  // The canvas is the 40 pixel body plus a margin on both sides, so the body starts at pixel m,
  // where the blurred alpha should be about half of 200.
  const int side = 40 + 2 * m, c = side / 2;
  auto s = rasteriseShape(sp, side, side);
  EXPECT_NEAR(at(*s, c, c).a, 200, 2) << "the middle stays solid";
  EXPECT_NEAR(at(*s, m, c).a, 100, 12) << "half way at the original edge";
  EXPECT_EQ(at(*s, 0, 0).a, 0);
  for (int i = 0; i < m; ++i) {
    EXPECT_LE(at(*s, i, c).a, at(*s, i + 1, c).a) << "rises towards the body";
    EXPECT_EQ(at(*s, i, c).a, at(*s, side - 1 - i, c).a) << "mirror image";
  }
}

TEST(ShapeRaster, blur_radius_follows_the_requested_softness) {
  struct Case {
    float blur;
    int radius;
  };
  // Zero and negative values mean no blur, a tiny positive one still gets radius 1, and huge ones
  // stop at 256.
  for (Case c : {Case{0, 0}, Case{-3, 0}, Case{0.2f, 1}, Case{1, 1}, Case{8, 8}, Case{20, 20}, Case{1e9f, 256}}) {
    ShapeSpec s;
    s.blur = c.blur;
    EXPECT_EQ(s.blurBoxRadius(), c.radius) << c.blur;
    if (c.radius > 1) {
      // sqrt(r(r + 1)) is the standard deviation of three box blurs of radius r: for 8 it is 8.49,
      // within 0.6 of the request. Radius 1 is left out because 0.2 rounds up to it, too far off
      // for this tolerance.
      EXPECT_NEAR(std::sqrt(c.radius * (c.radius + 1.0)), std::min(c.blur, 256.5f), 0.6);
    }
  }
}

TEST(ShapeRaster, sizes_out_of_range_give_no_surface) {
  EXPECT_FALSE(rasteriseShape(look(ShapeKind::Rect), 0, 10));
  EXPECT_FALSE(rasteriseShape(look(ShapeKind::Rect), 10, -1));
  EXPECT_FALSE(rasteriseShape(look(ShapeKind::Rect), sdl::kMaxShapeSide + 1, 10));
}

}  // namespace
