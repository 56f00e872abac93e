/*
 * Checks the life of debug labels: scene objects add them in onGui, the next frame replaces them,
 * and the renderer rasterises or draws them again only when something changed. Tests alter the
 * Labeller's public fields between frames and compare the label list or the render counters.
 */
#include "engine/DebugGui.h"

#include <gtest/gtest.h>

#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "support/HeadlessApp.h"

namespace {

using engine::DebugGui;

// Shows its text as a debug label while `visible`.
class Labeller : public engine::SceneObject {
 public:
  bool visible = true;
  std::string text = "FPS:59.87";

 protected:
  void onGui(DebugGui& gui) override {
    if (visible) gui.label({0, 100, 200, 200}, text);
  }
};

TEST(DebugGui, LabelsAreCollectedPerFrameAndReplacedByTheNext) {
  test_support::HeadlessApp app;
  auto labeller = app->scenes().spawn<Labeller>();
  app.frames(1);
  ASSERT_EQ(app->debugGui().labels().size(), 1u);
  EXPECT_EQ(app->debugGui().labels()[0].text, "FPS:59.87");
  EXPECT_EQ(app->debugGui().labels()[0].rect, (engine::Rect{0, 100, 200, 200}));
  labeller->visible = false;
  app.frames(1);
  EXPECT_TRUE(app->debugGui().labels().empty());
}

TEST(DebugGui, ALabelOutsideTheGuiPassIsIgnored) {
  test_support::HeadlessApp app;
  // Called between frames and not from an onGui, so the label must not turn up in the next frame.
  app->debugGui().label({0, 0, 10, 10}, "stray");
  app.frames(1);
  EXPECT_TRUE(app->debugGui().labels().empty());
}

TEST(DebugGui, LabelsAreDrawnAsTextOnTopOfTheFrame) {
  test_support::HeadlessApp app;
  auto labeller = app->scenes().spawn<Labeller>();
  app.frames(1);
  const auto& stats = app->renderer().stats();
  // Copies of the counters, since `stats` is a reference whose values go on growing.
  const long drawn = stats.drawCalls, rasterised = stats.textRasterised;
  EXPECT_GE(drawn, 1);
  EXPECT_EQ(rasterised, 1);
  app.frames(3);
  EXPECT_EQ(stats.textRasterised, rasterised);  // the same label is not rasterised again
  EXPECT_EQ(stats.drawCalls, drawn) << "nor drawn again while the frame stays as it is";
  labeller->text = "FPS:60.00";
  app.frames(1);
  EXPECT_EQ(stats.textRasterised, rasterised + 1);
  // The changed frame costs as many draw calls as the first one did, so the running total doubles.
  EXPECT_EQ(stats.drawCalls, drawn * 2) << "a label that changed is drawn on the next frame";
}

}  // namespace
