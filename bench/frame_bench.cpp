// What one steady frame of a busy level costs headless: 500 objects (emoji props 48 to 120 px,
// rounded panels, a few labels, components nested three deep) on a level content three views
// wide (3840 x 720) of which the middle view shows, a HUD on top, and 50 looping transitions
// moving, scaling and fading things. Software renderer, 1280 x 720.
//
// Each iteration is one whole frame (input, advance, render, present) of the real frame loop.
// The counters give the frame's CPU time (this thread's, so a busy machine inflates it less than
// wall time) as median and 95th percentile, and how much art a steady frame rasterised (text,
// glyphs, shapes, images: it must be 0, every texture comes from the caches), and how many
// textures it copied to draw them as they keep being drawn.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "FrameMeasure.h"
#include "SteadyFrames.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "gui/Component.h"
#include "gui/Image.h"
#include "gui/Root.h"
#include "gui/Shape.h"
#include "gui/TextField.h"
#include "gui/Toolkit.h"
#include "gui/Transition.h"

namespace {

constexpr float kViewWidth = 1280, kViewHeight = 720;
constexpr int kViews = 3;
constexpr int kClustersPerView = 16;
// Long enough for every looping tween to pass through all its sizes, so the measured frames
// find every texture cached.
constexpr int kWarmUpFrames = 300;

const char* const kProps[] = {"🦀", "🐚", "🌴", "🍎", "🪣", "⛵", "🐟", "🪓", "🍌", "🦜", "🧺", "🥥"};
const char* const kLabels[] = {"螃蟹", "贝壳", "椰子树", "小船"};

using bench::countObjects;
using bench::countTransitions;
using bench::emoji;
using bench::gradientRect;
using bench::label;
using bench::loop;
using bench::playAll;
using bench::roundRect;
using bench::shape;
using bench::TempFolder;

// ---- the scene --------------------------------------------------------------------------

// One prop cluster (10 objects): a rounded plate, five emoji, and a nested pair of emoji (or a
// label, now and then), with a transition that bobs one prop, pulses another and fades the pair.
gui::Ref<gui::Component> cluster(int n, float x, float y) {
  auto c = std::make_shared<gui::Component>();
  c->setName("cluster" + std::to_string(n));
  c->setPosition(x, y);
  c->setSize(240, 200);
  c->addChild(shape("plate", roundRect({255, 244, 214, 255}, {138, 90, 43, 255}, 18), {0, 120, 240, 80}));
  for (int i = 0; i < 5; ++i) {
    const float side = 48 + float((n * 5 + i) * 17 % 73);  // 48 .. 120
    auto prop = emoji("prop" + std::to_string(i), kProps[(n + i) % 12], 10 + 45.f * i, 150 - side, side);
    if (n % 6 == 0 && i == 2) prop->setRotation(12);  // now and then a prop lies askew
    c->addChild(prop);
  }
  auto pair = std::make_shared<gui::Component>();
  pair->setName("pair");
  pair->setPosition(150, 10);
  pair->setSize(90, 60);
  if (n % 8 == 3) {
    pair->addChild(label("name", kLabels[n % 4], 0, 0, 26));
  } else {
    pair->addChild(emoji("a", kProps[(n + 7) % 12], 0, 0, 56));
  }
  pair->addChild(emoji("b", kProps[(n + 9) % 12], 40, 10, 48));
  c->addChild(pair);

  auto t = std::make_shared<gui::Transition>(c, "idle");
  t->addItem(loop("prop1", gui::TransitionAction::XY, {55, 60}, {55, 40}, 0.9f + 0.05f * float(n % 5)));
  t->addItem(loop("prop3", gui::TransitionAction::Scale, {1, 1}, {1.25f, 1.25f}, 1.1f));
  t->addItem(loop("pair", gui::TransitionAction::Alpha, {1, 0}, {0.4f, 0}, 1.3f));
  c->addTransition(t);
  return c;
}

// The level's content: sky, sea and sand across all three views, and the prop clusters.
gui::Ref<gui::Component> levelContent() {
  auto content = std::make_shared<gui::Component>();
  content->setName("content");
  content->setSize(kViews * kViewWidth, kViewHeight);
  content->setPosition(-kViewWidth, 0);  // the middle view shows
  const float w = kViews * kViewWidth;
  content->addChild(shape("sky", gradientRect({120, 190, 255, 255}, {230, 245, 255, 255}), {0, 0, w, 430}));
  content->addChild(shape("sea", gradientRect({40, 140, 210, 255}, {90, 190, 230, 255}), {0, 380, w, 200}));
  engine::ShapeSpec sand = roundRect({246, 224, 174, 255}, {226, 189, 124, 255}, 60);
  content->addChild(shape("sand", sand, {-40, 520, w + 80, 260}));
  content->addChild(emoji("cloud0", "☁️", 1500, 40, 120));
  content->addChild(emoji("cloud1", "☁️", 2300, 70, 96));
  int n = 0;
  for (int v = 0; v < kViews; ++v) {
    auto view = std::make_shared<gui::Component>();
    view->setName("view" + std::to_string(v));
    view->setPosition(v * kViewWidth, 0);
    view->setSize(kViewWidth, kViewHeight);
    for (int i = 0; i < kClustersPerView; ++i, ++n)
      view->addChild(cluster(n, 20 + 310.f * float(i % 4), 20 + 170.f * float(i / 4)));
    content->addChild(view);
  }
  return content;
}

// The HUD over the level: a bar with a stamina read-out, a hint button and a pause button.
gui::Ref<gui::Component> hud() {
  auto bar = std::make_shared<gui::Component>();
  bar->setName("hud");
  bar->setSize(kViewWidth, 90);
  bar->addChild(shape("bar", roundRect({255, 250, 235, 230}, {200, 140, 60, 255}, 24), {20, 10, 1240, 70}));
  bar->addChild(emoji("heart", "❤️", 40, 20, 48));
  bar->addChild(label("stamina", "体力 5/5", 100, 28, 28));
  bar->addChild(label("level", "第 12 关", 580, 28, 28));
  for (int i = 0; i < 2; ++i) {
    auto button = std::make_shared<gui::Component>();
    button->setName(i == 0 ? "btnHint" : "btnPause");
    button->setPosition(1000 + 130.f * i, 18);
    button->setSize(110, 54);
    button->addChild(shape("bg", roundRect({255, 200, 90, 255}, {160, 90, 20, 255}, 20), {0, 0, 110, 54}));
    button->addChild(label("title", i == 0 ? "提示" : "暂停", 28, 10, 28));
    auto t = std::make_shared<gui::Transition>(button, "glow");
    t->addItem(loop("bg", gui::TransitionAction::Alpha, {1, 0}, {0.7f, 0}, 0.8f + 0.2f * float(i)));
    button->addTransition(t);
    bar->addChild(button);
  }
  return bar;
}

void BM_LevelFrame(benchmark::State& state) {
  TempFolder folder;
  engine::App app(bench::headlessOptions(folder));
  app.log().setStderrLevel(engine::Log::Level::Error);
  {
    gui::Toolkit toolkit(app);
    gui::Root& root = toolkit.root();
    root.addChild(levelContent());
    root.addChild(hud());
    for (const auto& child : root.children()) playAll(*child);
    state.counters["objects"] = countObjects(root) - 1;
    state.counters["transitions"] = countTransitions(root);
    bench::measureSteadyFrames(state, app, kWarmUpFrames);
  }
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
