#include <gtest/gtest.h>

#include "engine/Geometry.h"
#include "engine/sdl/SteadyCopies.h"
#include "engine/sdl/Surface.h"

using engine::Color;
using engine::Vec2;
using namespace engine::sdl;

namespace {

// An upright key: both side vectors stay zero, so only size and grey tell such keys apart.
SteadyCopies::Key sized(int side, bool grey = false) { return {side, side, {}, {}, grey}; }

// A maker that counts its calls and makes a side x side red square.
struct Maker {
  int calls = 0;
  SteadyCopies::Make forSide(int side) {
    // The function holds a pointer to this Maker, so the Maker must outlive it and must not be
    // moved.
    return [this, side] {
      ++calls;
      return makeSurface(side, side, packArgb(255, 0, 0, 255));
    };
  }
};

TEST(SteadyCopies, a_key_gets_a_copy_once_it_is_asked_for_on_two_frames_running) {
  SteadyCopies copies;
  Maker maker;
  long made = 0;
  EXPECT_FALSE(copies.find(sized(4), 10, made, maker.forSide(4)));
  EXPECT_FALSE(copies.find(sized(4), 10, made, maker.forSide(4))) << "twice in one frame is not two frames";
  const auto copy = copies.find(sized(4), 11, made, maker.forSide(4));
  ASSERT_TRUE(copy);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(copy->pixels->w, 4);
  EXPECT_TRUE(copy->opaque);
  EXPECT_EQ(copy->rows[3].opaqueEnd, 4);
  for (long frame = 12; frame < 20; ++frame) EXPECT_TRUE(copies.find(sized(4), frame, made, maker.forSide(4)));
  EXPECT_EQ(made, 1) << "kept, not made again";
  EXPECT_EQ(maker.calls, 1);
  // 4 x 4 pixels of 4 bytes each, 64 in all.
  EXPECT_EQ(copies.byteSize(), 4u * 4 * 4);
}

TEST(SteadyCopies, a_draw_that_changes_every_frame_makes_no_copies) {
  SteadyCopies copies;
  Maker maker;
  long made = 0;
  for (int frame = 0; frame < 40; ++frame) EXPECT_FALSE(copies.find(sized(20 + frame), frame, made, maker.forSide(8)));
  const SteadyCopies::Key turning{10, 10, {8, 1}, {-1, 8}, false};
  for (int frame = 50; frame < 60; ++frame) {
    SteadyCopies::Key k = turning;
    // The side vector shifts by only 0.01 a frame, which must already count as a different key.
    k.across.y += 0.01f * float(frame);
    EXPECT_FALSE(copies.find(k, frame, made, maker.forSide(10)));
  }
  // This size was asked for once before, at frame 10 of the first loop, but frame 70 does not
  // follow on from it.
  EXPECT_FALSE(copies.find(sized(30), 70, made, maker.forSide(30))) << "a key seen long ago starts counting again";
  EXPECT_EQ(made, 0);
  EXPECT_EQ(maker.calls, 0);
}

TEST(SteadyCopies, keys_apart_stay_apart_and_the_least_used_copy_goes_first) {
  SteadyCopies copies;
  Maker maker;
  long made = 0;
  // Asks on two successive frames, the least that earns a copy, and returns the second answer.
  auto steady = [&](const SteadyCopies::Key& key, long frame) {
    copies.find(key, frame, made, maker.forSide(key.width));
    return copies.find(key, frame + 1, made, maker.forSide(key.width));
  };
  const SteadyCopies::Key turned{10, 10, {7, 7}, {-7, 7}, false};
  ASSERT_TRUE(steady(sized(10), 0));
  ASSERT_TRUE(steady(sized(10, true), 0));
  ASSERT_TRUE(steady(turned, 0));
  EXPECT_EQ(made, 3) << "grey, colour and turned copies of one size are different copies";
  long frame = 10;
  // Fills the cache with kMaxCopies new sizes from 11 upwards, each used later than the three
  // copies above, which therefore go first.
  for (std::size_t i = 0; i < SteadyCopies::kMaxCopies; ++i, frame += 2) steady(sized(int(11 + i)), frame);
  EXPECT_FALSE(copies.find(sized(10), frame, made, maker.forSide(10))) << "the oldest copy made room";
  // The newest size is still held, so one request is enough and the function passed here is not
  // needed.
  EXPECT_TRUE(copies.find(sized(11 + int(SteadyCopies::kMaxCopies) - 1), frame, made, maker.forSide(1)));
}

// A crowd of one emoji at many sizes and turns, all on screen at once: once each way has been
// drawn on two frames running, its copy is kept, however many ways there are (up to the limit).
TEST(SteadyCopies, a_crowd_drawn_many_ways_every_frame_keeps_its_copies) {
  SteadyCopies copies;
  Maker maker;
  long made = 0;
  constexpr int kWays = 48;
  static_assert(kWays <= int(SteadyCopies::kMaxCopies));
  const auto way = [](int i) {
    return i % 2 ? sized(8 + i) : SteadyCopies::Key{8, 8, {7, float(i) / 8}, {-float(i) / 8, 7}, false};
  };
  for (long frame = 0; frame < 10; ++frame)
    for (int i = 0; i < kWays; ++i) copies.find(way(i), frame, made, maker.forSide(8));
  EXPECT_EQ(made, kWays) << "each way copied once, none dropped and made again";
  for (int i = 0; i < kWays; ++i) EXPECT_TRUE(copies.find(way(i), 10, made, maker.forSide(8)));
}

// Past a few copies, large ones make room by dropping the least used: a big picture shown at
// many sizes at once keeps no more copies than before.
TEST(SteadyCopies, large_copies_are_kept_to_a_few) {
  SteadyCopies copies;
  Maker maker;
  long made = 0;
  const int side = 200;  // 160 kB a copy: a few of them fill the budget
  for (long frame = 0; frame < 4; ++frame)
    for (int i = 0; i < 30; ++i) copies.find(sized(side + i), frame, made, maker.forSide(side));
  EXPECT_LE(copies.byteSize(), std::max<std::size_t>(SteadyCopies::kManyCopiesBytes,
                                                     SteadyCopies::kFewCopies * std::size_t(side) * side * 4));
  EXPECT_GT(made, 30) << "they keep being made and dropped, as a picture drawn that many ways did";
}

TEST(SteadyCopies, a_maker_that_fails_leaves_nothing_behind) {
  SteadyCopies copies;
  long made = 0;
  const SteadyCopies::Make fails = [] { return SurfacePtr(); };
  copies.find(sized(5), 0, made, fails);
  // The second frame is when a copy would be made. The empty surface must be neither counted nor
  // stored.
  EXPECT_FALSE(copies.find(sized(5), 1, made, fails));
  EXPECT_EQ(made, 0);
  EXPECT_EQ(copies.byteSize(), 0u);
}

}  // namespace
