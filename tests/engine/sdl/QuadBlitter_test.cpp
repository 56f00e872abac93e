/*
 * Draws small textures onto a 64 x 48 blue frame and reads pixels back to pin down QuadBlitter's
 * coverage, filtering and blending. The fixture turns an origin and two side vectors into a
 * QuadDraw, so upright, scaled and turned quads share one path into the blitter. Counting exact
 * colours catches both missing and stray pixels. The last test checks the row spans that the
 * blitter is given with each texture.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/Geometry.h"
#include "engine/sdl/DeferredClear.h"
#include "engine/sdl/QuadBlitter.h"
#include "engine/sdl/Surface.h"

using engine::Color;
using engine::Rect;
using engine::Vec2;
using namespace engine::sdl;

namespace {

constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

std::uint32_t argb(Color c) { return packArgb(c.r, c.g, c.b, c.a); }
Color at(const SDL_Surface& s, int x, int y) { return Color::fromArgb(row(s, y)[x]); }

class QuadBlitterTest : public ::testing::Test {
 protected:
  QuadBlitterTest() : frame_(makeSurface(64, 48, argb(kBlue))) {}

  // Draws `tex` (its whole area unless `src` is given) with its top-left corner at `origin`
  // and its sides along `across` and `down`.
  void draw(const SDL_Surface& tex, Vec2 origin, Vec2 across, Vec2 down, Rect src = {}, SDL_Color paint = {255, 255, 255, 255},
            SDL_Rect clip = {0, 0, 64, 48}) {
    // Kept in a member because q.rows is a bare pointer into it: the spans must outlive the draw
    // call.
    spans_ = rowSpans(tex);
    QuadDraw q;
    q.texture = &tex;
    q.rows = spans_.data();
    q.opaque = allOpaque(spans_, tex.w);
    // A source without width, as the default has, stands for the whole texture.
    q.src = src.w > 0 ? src : Rect{0, 0, float(tex.w), float(tex.h)};
    // Corners run round the quad: the texture's top left, top right, bottom right, bottom left.
    q.corners[0] = origin;
    q.corners[1] = origin + across;
    q.corners[2] = origin + across + down;
    q.corners[3] = origin + down;
    q.modulation = paint;
    // No test here calls begin on clear_, so no rows are due and quads blend over what the frame
    // already holds.
    blitter_.draw(*frame_, clip, q, clear_);
  }
  void drawUpright(const SDL_Surface& tex, Rect dst, Rect src = {}, SDL_Color paint = {255, 255, 255, 255},
                   SDL_Rect clip = {0, 0, 64, 48}) {
    draw(tex, {dst.x, dst.y}, {dst.w, 0}, {0, dst.h}, src, paint, clip);
  }

  // Compares exactly, so a pixel blended even slightly away from the colour is not counted.
  int count(Color c) const {
    int n = 0;
    for (int y = 0; y < frame_->h; ++y)
      for (int x = 0; x < frame_->w; ++x) n += at(*frame_, x, y) == c ? 1 : 0;
    return n;
  }

  SurfacePtr frame_;
  QuadBlitter blitter_;
  DeferredClear clear_;
  std::vector<RowSpan> spans_;
};

TEST_F(QuadBlitterTest, blending_follows_straight_alpha_over_an_opaque_frame) {
  // Each channel is source x alpha + frame x (1 - alpha). For alpha 51, a fifth, blue is 30 x 0.2
  // + 255 x 0.8 = 210, and green is 200 x 0.2 = 40.
  struct Case {
    Color src, expected;
  } cases[] = {
      {{255, 0, 0, 0}, kBlue},                 // nothing shows
      {{255, 0, 0, 255}, kRed},                // replaces exactly
      {{255, 0, 0, 128}, {128, 0, 127, 255}},  // half and half, rounded
      {{10, 200, 30, 51}, {2, 40, 210, 255}},  // a fifth
  };
  for (const Case& c : cases) {
    // A new frame for each case, or the blends would pile up on one another.
    frame_ = makeSurface(64, 48, argb(kBlue));
    auto tex = makeSurface(2, 2, argb(c.src));
    drawUpright(*tex, {4, 4, 2, 2});
    EXPECT_EQ(at(*frame_, 5, 5), c.expected) << int(c.src.a);
  }
}

TEST_F(QuadBlitterTest, an_unscaled_quad_is_snapped_to_whole_pixels) {
  auto tex = makeSurface(4, 3, argb(kRed));
  row(*tex, 0)[0] = argb(kWhite);
  // The corner rounds to (10, 6), so the quad fills columns 10 to 13 and rows 6 to 8 without any
  // filtering between texels.
  drawUpright(*tex, {10.3f, 5.6f, 4, 3});
  EXPECT_EQ(count(kRed) + count(kWhite), 12);
  EXPECT_EQ(at(*frame_, 10, 6), kWhite) << "the first texel lands on the pixel whose centre the corner covers";
  EXPECT_EQ(at(*frame_, 13, 8), kRed);
  EXPECT_EQ(at(*frame_, 14, 8), kBlue);
}

TEST_F(QuadBlitterTest, a_scaled_quad_covers_the_pixels_whose_centres_lie_inside) {
  auto tex = makeSurface(2, 2, argb(kRed));
  drawUpright(*tex, {10, 10, 6, 3});
  drawUpright(*tex, {20.5f, 10, 2, 2.5f});  // takes the centres 20.5 and 21.5 across, 10.5 and 11.5 down
  EXPECT_EQ(count(kRed), 6 * 3 + 2 * 2);
  EXPECT_EQ(at(*frame_, 20, 10), kRed) << "a centre on the left edge is inside";
  EXPECT_EQ(at(*frame_, 22, 11), kBlue) << "one on the right edge is not";
  // The bottom edge lies at 10 + 2.5 = 12.5, exactly on the centre of row 12, and like the right
  // edge it is left out.
  EXPECT_EQ(at(*frame_, 21, 12), kBlue);
}

TEST_F(QuadBlitterTest, filtering_never_reaches_outside_the_source_rectangle) {
  auto tex = makeSurface(4, 2, argb(kRed));
  // White columns sit right beside the source rectangle. A filter that sampled one texel too far
  // would turn the edge pink and lower the count of pure red.
  for (int y = 0; y < 2; ++y) row(*tex, y)[2] = row(*tex, y)[3] = argb(kWhite);
  drawUpright(*tex, {0, 0, 16, 8}, {0, 0, 2, 2});  // the red half, four times as large
  EXPECT_EQ(count(kRed), 16 * 8);
}

TEST_F(QuadBlitterTest, a_quad_turned_a_quarter_keeps_its_footprint_and_its_ends) {
  auto tex = makeSurface(4, 2, argb(kRed));
  for (int y = 0; y < 2; ++y) row(*tex, y)[3] = argb(kWhite);
  // Turned clockwise about (20, 10): across goes down, down goes left.
  draw(*tex, {20, 10}, {0, 4}, {-2, 0});
  EXPECT_EQ(count(kRed) + count(kWhite), 8);
  EXPECT_EQ(at(*frame_, 19, 10), kRed);
  EXPECT_EQ(at(*frame_, 18, 13), kWhite) << "the texture's right end lies at the bottom";
  EXPECT_EQ(at(*frame_, 20, 10), kBlue);
}

TEST_F(QuadBlitterTest, the_clip_bounds_every_kind_of_quad) {
  auto tex = makeSurface(8, 8, argb(kRed));
  // All three quads cover this 2 x 3 area completely, so six red pixels mean that nothing spilled
  // out: unscaled, scaled, and turned by 45 degrees about (4, 4).
  const SDL_Rect clip{4, 4, 2, 3};
  drawUpright(*tex, {0, 0, 8, 8}, {}, {255, 255, 255, 255}, clip);
  drawUpright(*tex, {0, 0, 20, 20}, {}, {255, 255, 255, 255}, clip);
  draw(*tex, {4, -4}, {8, 8}, {-8, 8}, {}, {255, 255, 255, 255}, clip);
  EXPECT_EQ(count(kRed), 2 * 3);
  EXPECT_EQ(at(*frame_, 5, 6), kRed);
}

TEST_F(QuadBlitterTest, tint_and_alpha_are_multiplied_in) {
  auto white = makeSurface(2, 2, argb(kWhite));
  auto red = makeSurface(2, 2, argb(kRed));
  // White times the tint gives pure green. For the red squares the paint's alpha of 128 acts like
  // the texture's own, giving the same half blend as in the blending test.
  drawUpright(*white, {0, 0, 2, 2}, {}, {0, 255, 0, 255});
  drawUpright(*red, {4, 0, 2, 2}, {}, {255, 255, 255, 128});
  drawUpright(*red, {8, 0, 4, 4}, {}, {255, 255, 255, 128});  // scaled: the same
  EXPECT_EQ(at(*frame_, 1, 1), (Color{0, 255, 0, 255}));
  EXPECT_EQ(at(*frame_, 5, 1), (Color{128, 0, 127, 255}));
  EXPECT_EQ(at(*frame_, 10, 2), (Color{128, 0, 127, 255}));
}

TEST_F(QuadBlitterTest, quads_squashed_flat_or_far_away_draw_nothing) {
  auto tex = makeSurface(4, 4, argb(kRed));
  draw(*tex, {10, 10}, {4, 4}, {8, 8});  // both sides along one line
  drawUpright(*tex, {-1e6f, 0, 4, 4});
  // NaN makes ordinary comparisons false, so a range check written the wrong way round would let
  // this quad through.
  draw(*tex, {10, 10}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0, 4});
  EXPECT_EQ(count(kRed), 0);
}

TEST(QuadBlitterSpans, a_row_span_marks_what_shows_and_its_longest_opaque_run) {
  auto s = makeSurface(8, 3);
  // Columns 2 to 6 show something, giving the half-open span 2 to 7. The opaque runs are 3 to 5
  // and 6 to 7, split by the 128 in column 5, and the longer one is kept.
  const int alphas[8] = {0, 0, 128, 255, 255, 128, 255, 0};
  for (int x = 0; x < 8; ++x) row(*s, 0)[x] = packArgb(255, 0, 0, alphas[x]);
  for (int x = 0; x < 8; ++x) row(*s, 2)[x] = argb(kRed);
  const std::vector<RowSpan> spans = rowSpans(*s);
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0].begin, 2);
  EXPECT_EQ(spans[0].end, 7);
  EXPECT_EQ(spans[0].opaqueBegin, 3);
  EXPECT_EQ(spans[0].opaqueEnd, 5);
  EXPECT_EQ(spans[1].begin, spans[1].end) << "an empty row shows nothing";
  EXPECT_EQ(spans[1].opaqueBegin, spans[1].opaqueEnd);
  EXPECT_EQ(spans[2].opaqueBegin, 0);
  EXPECT_EQ(spans[2].opaqueEnd, 8);
  EXPECT_FALSE(allOpaque(spans, 8));
  EXPECT_TRUE(allOpaque({spans[2]}, 8));
}

}  // namespace
