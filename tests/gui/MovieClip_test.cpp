/*
 * Checks how a movie clip turns elapsed time into a frame index, and what it draws. The first
 * tests call advance() by hand on a clip that has no stage, so the steps are exact. The fixture
 * tests put clips under a Toolkit's root and let virtual frames or the toolkit's timers move them.
 * Both share the clip() helper, whose three frames make a wrap show on the third step.
 */
#include "gui/MovieClip.h"

#include <gtest/gtest.h>

#include "engine/App.h"
#include "gui/Root.h"
#include "gui/Timers.h"
#include "gui/Toolkit.h"
#include "support/FakeRenderer.h"
#include "support/HeadlessApp.h"

namespace gui {
namespace {

using test_support::FakeRenderer;

std::vector<ImageSource> glyphs(std::initializer_list<const char*> list) {
  std::vector<ImageSource> out;
  for (const char* g : list) {
    ImageSource s;
    s.kind = ImageSource::Kind::Emoji;
    s.glyph = g;
    out.push_back(s);
  }
  return out;
}

Ref<MovieClip> clip(float interval = 0.1f) {
  auto mc = std::make_shared<MovieClip>();
  mc->setFrames(glyphs({"🌑", "🌓", "🌕"}));
  mc->setInterval(interval);
  mc->setSize(64, 64);
  return mc;
}

TEST(MovieClip, framesAdvanceOneIntervalAtATimeAndLoop) {
  auto mc = clip(0.1f);
  struct Step {
    float dt;
    int frame;
  } steps[] = {{0.05f, 0}, {0.06f, 1}, {0.1f, 2}, {0.1f, 0}, {0.25f, 2}, {0.3f, 2}, {10.0f, 0}};
  // Left-over time carries on: 0.05 + 0.06 is one interval with 0.01 spare, and at the 0.25 step
  // 0.26 has gathered, which is two frames with 0.06 spare. The last 10 seconds are 100 frames,
  // and 100 mod 3 = 1 moves frame 2 to 0.
  for (const Step& s : steps) {
    mc->advance(s.dt);
    EXPECT_EQ(mc->frame(), s.frame) << "after a step of " << s.dt;
  }
  EXPECT_TRUE(mc->playing());
}

TEST(MovieClip, aClipThatDoesNotLoopStopsAtItsLastFrameAndPlaysAgainFromTheStart) {
  auto mc = clip(0.1f);
  mc->setLoop(false);
  mc->advance(0.15f);
  EXPECT_EQ(mc->frame(), 1);
  mc->advance(5);
  EXPECT_EQ(mc->frame(), 2);
  EXPECT_FALSE(mc->playing());
  // Playing a clip that stopped at its end rewinds it to frame 0.
  mc->setPlaying(true);
  EXPECT_EQ(mc->frame(), 0);
  EXPECT_TRUE(mc->playing());
}

TEST(MovieClip, aStoppedClipHoldsItsFrameAndSetFrameShowsAFullInterval) {
  auto mc = clip(0.1f);
  mc->setPlaying(false);
  mc->advance(1);
  EXPECT_EQ(mc->frame(), 0);
  mc->setPlaying(true);
  mc->advance(0.09f);
  mc->setFrame(2);
  // 0.09 + 0.09 would pass 0.1 if setFrame() kept the earlier time.
  mc->advance(0.09f);
  EXPECT_EQ(mc->frame(), 2) << "the time shown before the jump does not count";
  mc->setFrame(99);
  EXPECT_EQ(mc->frame(), 2);
  mc->setFrame(-4);
  EXPECT_EQ(mc->frame(), 0);
}

TEST(MovieClip, badIntervalsAndStepsAreIgnored) {
  auto mc = clip(0.1f);
  mc->setInterval(0);
  mc->setInterval(-1);
  mc->setInterval(std::nanf(""));
  EXPECT_FLOAT_EQ(mc->interval(), 0.1f);
  mc->advance(std::nanf(""));
  mc->advance(-1);
  mc->advance(INFINITY);
  EXPECT_EQ(mc->frame(), 0);
}

TEST(MovieClip, itDrawsTheCurrentFramesPictureTinted) {
  FakeRenderer r;
  auto mc = clip(0.1f);
  mc->setColor({255, 200, 200, 255});
  mc->advance(0.1f);
  r.renderObject(*mc);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].texture->key, "🌓");
  EXPECT_EQ(r.calls[0].tint, (Color{255, 200, 200, 255}));
  EXPECT_EQ(r.calls[0].dst, (Rect{0, 0, 64, 64}));
}

TEST(MovieClip, fewerFramesKeepTheFrameWhenItStillExists) {
  auto mc = clip();
  mc->setFrame(2);
  mc->setFrames(glyphs({"🐟", "🐠", "🐡", "🦈"}));
  EXPECT_EQ(mc->frame(), 2);
  mc->setFrames(glyphs({"🐟"}));
  // Index 2 does not exist in a list of one, so the clip falls back to 0.
  EXPECT_EQ(mc->frame(), 0);
  mc->advance(1);
  EXPECT_EQ(mc->frame(), 0);
  FakeRenderer r;
  mc->setFrames({});
  r.renderObject(*mc);
  EXPECT_TRUE(r.calls.empty());
}

TEST(MovieClip, aDisposedClipIsInert) {
  FakeRenderer r;
  auto mc = clip();
  mc->dispose();
  mc->advance(1);
  mc->setFrame(2);
  mc->setPlaying(false);
  r.renderObject(*mc);
  EXPECT_EQ(mc->frame(), 0);
  // Still true because setPlaying(false) was ignored after the dispose.
  EXPECT_TRUE(mc->playing());
  EXPECT_TRUE(r.calls.empty());
}

// In a running game the toolkit's every-frame timer moves clips on game time.
struct MovieClipInAGame : ::testing::Test {
  test_support::HeadlessApp app;  // 60 frames a second of virtual time
  // Must follow app: members are built in declaration order and this one takes app.app().
  Toolkit tk{app.app()};
};

TEST_F(MovieClipInAGame, aClipOnStageAdvancesWithGameTime) {
  auto mc = clip(0.25f);
  tk.root().addChild(mc);
  app.frames(31);  // a little over half a second
  EXPECT_EQ(mc->frame(), 2);
  // 46 frames in all are about 0.77 s, three intervals of 0.25, so the clip has wrapped.
  app.frames(15);
  EXPECT_EQ(mc->frame(), 0);
}

TEST_F(MovieClipInAGame, theClipMovesByTheTimersOwnStep) {
  auto mc = clip(0.25f);
  tk.root().addChild(mc);
  tk.timers().advance(0.3);
  EXPECT_EQ(mc->frame(), 1);
  // The 0.05 left over plus 0.5 is two more intervals: frame 1 goes to 2, then to 0.
  tk.timers().advance(0.5);
  EXPECT_EQ(mc->frame(), 0);
}

TEST_F(MovieClipInAGame, aDroppedOrDisposedClipLeavesNoTimerThatTouchesIt) {
  auto kept = clip(0.1f);
  tk.root().addChild(kept);
  {
    auto dropped = clip(0.1f);
    tk.root().addChild(dropped);
    app.frames(2);
    dropped->dispose();
  }
  auto orphan = clip(0.1f);  // never on stage, dropped at once
  orphan.reset();
  app.frames(10);
  EXPECT_EQ(kept->frame(), 2);
  kept->dispose();
  app.frames(10);
  EXPECT_EQ(kept->frame(), 2);
  EXPECT_EQ(tk.timers().count(), 0u);
}

}  // namespace
}  // namespace gui
