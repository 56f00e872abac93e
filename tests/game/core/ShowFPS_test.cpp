// The frame-rate read-out: frames counted per half second of wall time, whatever the time
// scale, drawn as "FPS:" with two decimals at 0,100 200 x 200; on every scene with --fps only.
#include "game/core/ShowFPS.h"

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/DebugGui.h"
#include "game/core/GameBoot.h"

namespace game {
namespace {

using test::BootOptions;
using test::GameBoot;

TEST(ShowFPS, theReadOutMeasuresWallFramesAndDrawsTwoDecimals) {
  test_support::HeadlessApp app;
  auto fps = app->scenes().spawn<ShowFPS>();
  app.frames(1);
  EXPECT_EQ(fps->f_Fps, 0);
  ASSERT_EQ(app->debugGui().labels().size(), 1u);
  EXPECT_EQ(app->debugGui().labels()[0].text, "FPS:0.00");
  app->clock().setTimeScale(0.25);  // game time is not what is measured
  app.frames(31);
  EXPECT_GT(fps->f_Fps, 0);
  app.frames(31);  // a whole window of 31 frames in 31/60 s
  EXPECT_NEAR(fps->f_Fps, 60, 0.01);
  ASSERT_EQ(app->debugGui().labels().size(), 1u);
  EXPECT_EQ(app->debugGui().labels()[0].text, "FPS:60.00");
  EXPECT_EQ(app->debugGui().labels()[0].rect, (engine::Rect{0, 100, 200, 200}));
  EXPECT_EQ(fps->i_Frames, 0);
  app->scenes().shutdown();
}

TEST(ShowFPS, theSwitchShowsTheReadOutOnEveryLaterScene) {
  BootOptions options;
  options.showFps = true;
  GameBoot boot(options);
  boot.seconds(1.2);
  ASSERT_EQ(boot.scene(), "Main");
  ASSERT_EQ(boot.app().debugGui().labels().size(), 1u);
  EXPECT_EQ(boot.app().debugGui().labels()[0].text, "FPS:60.00");
}

TEST(ShowFPS, withoutTheSwitchThereIsNoReadOut) {
  GameBoot boot;
  boot.frames(40);
  EXPECT_TRUE(boot.app().debugGui().labels().empty());
}

}  // namespace
}  // namespace game
