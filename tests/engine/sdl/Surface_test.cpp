/*
 * Small surfaces with known pixels go through resampling, blending, copying and desaturation, and
 * single result pixels are checked. Pixels are written and read as packed ARGB through the two
 * helpers below, with straight alpha. A tolerance of 1 leaves room for rounding.
 */
#include <gtest/gtest.h>

#include "engine/Geometry.h"
#include "engine/sdl/Surface.h"

using engine::Color;
using namespace engine::sdl;

namespace {

Color at(const SDL_Surface& s, int x, int y) { return Color::fromArgb(row(s, y)[x]); }
void put(SDL_Surface& s, int x, int y, Color c) { row(s, y)[x] = packArgb(c.r, c.g, c.b, c.a); }

TEST(Surface, shrinking_averages_area_and_weights_colour_by_alpha) {
  auto src = makeSurface(4, 2);
  // Left half opaque red; right half clear black, which must not darken the red.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) put(*src, x, y, {255, 0, 0, 255});
  auto one = resample(*src, 1, 1);
  ASSERT_TRUE(one);
  // Half the area is opaque, so alpha is 255 / 2, rounded to 128; red stays 255 because the clear
  // pixels carry no colour weight.
  EXPECT_EQ(at(*one, 0, 0), (Color{255, 0, 0, 128}));
  auto two = resample(*src, 2, 1);
  EXPECT_EQ(at(*two, 0, 0), (Color{255, 0, 0, 255}));
  EXPECT_EQ(at(*two, 1, 0).a, 0);
  EXPECT_EQ(at(*two, 1, 0).r, 255) << "the clear pixel took its neighbour's colour";
}

TEST(Surface, shrinking_by_a_fraction_mixes_partly_covered_pixels) {
  auto src = makeSurface(3, 1);
  put(*src, 0, 0, {0, 0, 0, 255});
  put(*src, 1, 0, {255, 255, 255, 255});
  put(*src, 2, 0, {255, 255, 255, 255});
  auto out = resample(*src, 2, 1);  // each output pixel spans 1.5 source pixels
  // One black pixel and half a white one: (0 * 1 + 255 * 0.5) / 1.5 = 85.
  EXPECT_NEAR(at(*out, 0, 0).r, 85, 1);
  EXPECT_EQ(at(*out, 1, 0).r, 255);
}

TEST(Surface, growing_interpolates) {
  auto src = makeSurface(2, 1);
  put(*src, 0, 0, {0, 0, 0, 255});
  put(*src, 1, 0, {200, 200, 200, 255});
  auto out = resample(*src, 4, 1);
  EXPECT_EQ(at(*out, 0, 0).r, 0);
  // Pixel centres map back by (x + 0.5) / 2 - 0.5: x = 1 lands at 0.25, giving 50, and x = 0 at
  // -0.25, which clamps to the edge pixel.
  EXPECT_NEAR(at(*out, 1, 0).r, 50, 1);
  EXPECT_NEAR(at(*out, 2, 0).r, 150, 1);
  EXPECT_EQ(at(*out, 3, 0).r, 200);
}

TEST(Surface, blending_over_uses_straight_alpha) {
  auto dst = makeSurface(2, 1);
  put(*dst, 0, 0, {0, 0, 255, 255});
  put(*dst, 1, 0, {0, 0, 0, 0});
  auto src = makeSurface(2, 1, packArgb(255, 0, 0, 128));
  blendOver(*dst, *src, 0, 0);
  EXPECT_NEAR(at(*dst, 0, 0).r, 128, 1);
  EXPECT_NEAR(at(*dst, 0, 0).b, 127, 1);
  EXPECT_EQ(at(*dst, 0, 0).a, 255);
  EXPECT_EQ(at(*dst, 1, 0), (Color{255, 0, 0, 128})) << "over nothing the source stays as it is";
  blendOver(*dst, *src, 5, 5);  // wholly outside: nothing, no crash
  blendOver(*dst, *src, -1, 0);
  copyInto(*dst, *src, -3, -3);
}

TEST(Surface, desaturating_keeps_alpha_and_luma) {
  auto src = makeSurface(1, 1, packArgb(0, 255, 0, 77));
  auto grey = desaturate(*src);
  // Green's luma weight is about 0.587, and 0.587 * 255 rounds to 150.
  EXPECT_EQ(at(*grey, 0, 0), (Color{150, 150, 150, 77}));
}

}  // namespace
