/*
 * Checks that a frame's clear can be put off row by row and dropped where opaque drawing covers a
 * row. begin marks the rows as due, settle clears or waives a range of them, and settleAll
 * finishes the rest. The second test lets QuadBlitter do the settling as it draws. Reading old
 * pixels back is what proves that a clear was skipped.
 */
#include <gtest/gtest.h>

#include "engine/Geometry.h"
#include "engine/sdl/DeferredClear.h"
#include "engine/sdl/QuadBlitter.h"
#include "engine/sdl/Surface.h"

using engine::Color;
using namespace engine::sdl;

namespace {

constexpr std::uint32_t kOld = 0xff102030u, kWhite = 0xffffffffu, kRed = 0xffff0000u;

TEST(DeferredClear, rows_are_cleared_only_when_settled_and_covered_rows_never) {
  auto frame = makeSurface(4, 6, kOld);
  DeferredClear clear;
  EXPECT_FALSE(clear.pending());
  clear.begin(*frame, kWhite);
  EXPECT_TRUE(clear.pending());
  EXPECT_TRUE(clear.due(0));
  EXPECT_EQ(row(*frame, 0)[0], kOld) << "nothing is touched yet";

  // Ranges are half open: rows 1 to 3 are settled, and of these only row 1 is cleared. Row 0 lies
  // outside the range and stays due.
  clear.settle(*frame, 1, 4, 2, 4);  // rows 2 and 3 are about to be overwritten wholly
  EXPECT_EQ(row(*frame, 1)[3], kWhite);
  EXPECT_EQ(row(*frame, 2)[0], kOld);
  EXPECT_FALSE(clear.due(2));
  EXPECT_EQ(row(*frame, 0)[0], kOld);

  clear.settle(*frame, 1, 4);  // settled rows stay as they are
  EXPECT_EQ(row(*frame, 2)[0], kOld);

  clear.settleAll(*frame);
  EXPECT_FALSE(clear.pending());
  for (int y : {0, 4, 5}) EXPECT_EQ(row(*frame, y)[2], kWhite) << y;
  clear.settle(*frame, -10, 100);  // out of range and nothing due: harmless
}

TEST(DeferredClear, an_opaque_draw_across_the_frame_takes_the_place_of_the_clear) {
  auto frame = makeSurface(8, 8, kOld);
  auto band = makeSurface(8, 2, kRed);
  auto dot = makeSurface(1, 1, kRed);
  DeferredClear clear;
  clear.begin(*frame, kWhite);
  QuadBlitter blitter;
  const auto spans = rowSpans(*band);
  QuadDraw q;
  q.texture = band.get();
  q.rows = spans.data();
  q.opaque = true;
  q.src = {0, 0, 8, 2};
  // The band is as wide as the frame and covers rows 3 and 4 wholly, so their clear can be
  // dropped.
  q.corners[0] = {0, 3}, q.corners[1] = {8, 3}, q.corners[2] = {8, 5}, q.corners[3] = {0, 5};
  blitter.draw(*frame, {0, 0, 8, 8}, q, clear);
  EXPECT_FALSE(clear.due(3));
  EXPECT_TRUE(clear.due(0));
  q.texture = dot.get();
  q.src = {0, 0, 1, 1};
  q.corners[0] = {2, 6}, q.corners[1] = {3, 6}, q.corners[2] = {3, 7}, q.corners[3] = {2, 7};
  blitter.draw(*frame, {0, 0, 8, 8}, q, clear);
  EXPECT_EQ(row(*frame, 6)[2], kRed);
  EXPECT_EQ(row(*frame, 6)[5], kWhite) << "the rest of a row drawn on partly was cleared first";
  clear.settleAll(*frame);
  EXPECT_EQ(row(*frame, 3)[0], kRed);
  EXPECT_EQ(row(*frame, 0)[0], kWhite);
}

}  // namespace
