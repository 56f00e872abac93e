// When the frame loop draws: a frame that asks for the picture already on screen is neither
// drawn nor presented, any change draws, and so does a picture someone else drew over; an opaque
// full-screen draw hides what was asked for under it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/App.h"
#include "engine/FrameClient.h"
#include "engine/Renderer.h"
#include "support/HeadlessApp.h"

namespace {

using engine::Color;

constexpr Color kSand{240, 220, 170, 255};
constexpr Color kSea{40, 120, 200, 255};

engine::ShapeSpec solid(Color c) {
  engine::ShapeSpec s;
  s.fill = c;
  return s;
}

// Draws a 100 x 100 square at x, and a full-screen sea over everything when asked.
class Painter : public engine::FrameClient {
 public:
  float x = 0;
  bool sea = false;
  void onRender(engine::Renderer& r) override {
    const auto square = r.shape(solid(kSand), 100, 100);
    r.draw(*square, {x, 0, 100, 100}, {}, 1);
    if (!sea) return;
    const auto size = r.logicalSize();
    const auto water = r.shape(solid(kSea), int(size.x), int(size.y));
    r.draw(*water, {0, 0, size.x, size.y}, {}, 1);
  }
};

class FrameRedraw : public ::testing::Test {
 protected:
  void SetUp() override { app->addClient(&painter); }
  void TearDown() override { app->removeClient(&painter); }
  long presented() { return app->renderer().stats().framesPresented; }
  long drawn() { return app->renderer().stats().drawCalls; }

  test_support::HeadlessApp app;
  Painter painter;
};

TEST_F(FrameRedraw, aStillFrameIsNotDrawnAndTheScreenshotKeepsThePicture) {
  app.frames(1);
  EXPECT_EQ(presented(), 1);
  EXPECT_EQ(drawn(), 1);
  app.frames(10);
  EXPECT_EQ(presented(), 1);
  EXPECT_EQ(drawn(), 1);
  EXPECT_EQ(app->renderer().readPixel(50, 50), kSand);
  const std::string shot = app.dir().file("still.png");
  ASSERT_TRUE(app->saveScreenshot(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 100u);
}

TEST_F(FrameRedraw, oneChangeDrawsTheNextFrameAndOnlyThatOne) {
  app.frames(2);
  painter.x = 200;
  app.frames(1);
  EXPECT_EQ(presented(), 2);
  EXPECT_EQ(app->renderer().readPixel(250, 50), kSand);
  EXPECT_EQ(app->renderer().readPixel(50, 50), (Color{0, 0, 0, 255})) << "the old place is cleared";
  app.frames(3);
  EXPECT_EQ(presented(), 2);
}

TEST_F(FrameRedraw, aPictureDrawnOverBySomeoneElseIsDrawnAgain) {
  app.frames(1);
  engine::Renderer& r = app->renderer();
  r.clear({255, 255, 255, 255});
  r.present();
  app.frames(1);
  EXPECT_EQ(presented(), 3);
  EXPECT_EQ(r.readPixel(50, 50), kSand);
}

TEST_F(FrameRedraw, whatAnOpaqueFullScreenDrawHidesIsNotDrawn) {
  painter.sea = true;
  app.frames(1);
  EXPECT_EQ(drawn(), 1) << "the sea only";
  EXPECT_EQ(app->renderer().readPixel(50, 50), kSea);
  painter.x = 300;  // moves under the sea: nothing to draw
  app.frames(1);
  EXPECT_EQ(presented(), 1);
}

TEST_F(FrameRedraw, aFullScreenSizeOrWindowChangeDrawsTheNextFrame) {
  const std::function<void(engine::App&)> changes[] = {
      [](engine::App& a) { a.setFullscreen(true); },
      [](engine::App& a) { a.setWindowSize(800, 450); },
  };
  app.frames(1);
  long expected = presented();
  for (const auto& change : changes) {
    change(app.app());
    app.frames(2);
    EXPECT_EQ(presented(), ++expected);
  }
}

}  // namespace
