#include <gtest/gtest.h>

#include "engine/Geometry.h"
#include "engine/sdl/ResizedCopies.h"
#include "engine/sdl/Surface.h"

using engine::Color;
using namespace engine::sdl;

namespace {

TEST(ResizedCopies, a_size_gets_a_copy_once_it_is_asked_for_on_two_frames_running) {
  auto source = makeSurface(8, 8, packArgb(255, 0, 0, 255));
  ResizedCopies copies;
  long made = 0;
  EXPECT_FALSE(copies.find(*source, 4, 4, false, 10, made));
  EXPECT_FALSE(copies.find(*source, 4, 4, false, 10, made)) << "twice in one frame is not two frames";
  const auto copy = copies.find(*source, 4, 4, false, 11, made);
  ASSERT_TRUE(copy);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(copy->pixels->w, 4);
  EXPECT_EQ(copy->pixels->h, 4);
  EXPECT_TRUE(copy->opaque);
  EXPECT_EQ(Color::fromArgb(row(*copy->pixels, 3)[3]), (Color{255, 0, 0, 255}));
  for (long frame = 12; frame < 20; ++frame) EXPECT_TRUE(copies.find(*source, 4, 4, false, frame, made));
  EXPECT_EQ(made, 1) << "kept, not made again";
  EXPECT_GT(copies.byteSize(), 0u);
}

TEST(ResizedCopies, a_size_that_changes_every_frame_makes_no_copies) {
  auto source = makeSurface(64, 64, packArgb(0, 0, 255, 255));
  ResizedCopies copies;
  long made = 0;
  for (int frame = 0; frame < 40; ++frame) EXPECT_FALSE(copies.find(*source, 20 + frame, 20 + frame, false, frame, made));
  EXPECT_FALSE(copies.find(*source, 30, 30, false, 50, made)) << "a size seen long ago starts counting again";
  EXPECT_EQ(made, 0);
}

TEST(ResizedCopies, grey_and_colour_copies_are_kept_apart_and_the_least_used_go_first) {
  auto source = makeSurface(32, 32, packArgb(0, 255, 0, 255));
  ResizedCopies copies;
  long made = 0;
  auto steady = [&](int side, bool grey, long frame) {
    copies.find(*source, side, side, grey, frame, made);
    return copies.find(*source, side, side, grey, frame + 1, made);
  };
  ASSERT_TRUE(steady(10, false, 0));
  ASSERT_TRUE(steady(10, true, 0));
  EXPECT_EQ(made, 2);
  long frame = 10;
  for (std::size_t i = 0; i < ResizedCopies::kMaxCopies; ++i, frame += 2) steady(int(11 + i), false, frame);
  EXPECT_FALSE(copies.find(*source, 10, 10, false, frame, made)) << "the oldest copy made room";
  EXPECT_TRUE(copies.find(*source, 11 + int(ResizedCopies::kMaxCopies) - 1, 11 + int(ResizedCopies::kMaxCopies) - 1,
                          false, frame, made));
}

}  // namespace
