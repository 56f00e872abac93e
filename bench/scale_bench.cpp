// How a frame's cost grows with what is on screen: 100, 500, 2,000 and 8,000 objects, all of
// them inside the 1280 x 720 view, over a sky. The objects come in cells of ten, as a level's
// props do: a small rounded plate, five emoji of 20 to 40 px (now and then one lying askew), and
// a nested pair (an emoji and a second emoji or, now and then, a label), with one looping
// transition per cell that bobs a prop, pulses another and fades the pair. The cells stand on
// a grid as wide as the screen allows for their number, so more objects means more of them
// overlapping, not more off screen. Software renderer, 1280 x 720.
//
// BM_IdleFrame measures the same scene with nothing moving, BM_OnePropMovingFrame with one prop
// moving. Each iteration is one whole frame of the real loop; the counters are those of frame_bench
// (median_ms, p95_ms, rasterised_per_frame, copied_per_frame, drawn_per_frame) and us_per_object,
// the median over the number of objects: flat when the cost is linear.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "BenchScene.h"
#include "FrameMeasure.h"
#include "SteadyFrames.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "gui/Component.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "gui/Transition.h"

namespace {

constexpr float kViewWidth = 1280, kViewHeight = 720;
constexpr int kObjectsPerCell = 10;
// Every looping tween passes through all its sizes, so the measured frames find art cached.
constexpr int kWarmUpFrames = 300;

const char* const kProps[] = {"🦀", "🐚", "🌴", "🍎", "🪣", "⛵", "🐟", "🪓", "🍌", "🦜", "🧺", "🥥"};
const char* const kLabels[] = {"螃蟹", "贝壳", "椰子", "小船"};

using bench::emoji;
using bench::loop;

// A size from 20 to 40 px that does not repeat in step with the cells' glyphs.
float sideOf(int n, int i) { return 20 + float((n * 7 + i * 13) % 21); }

// One cell of ten objects, 64 x 56, with its transition.
gui::Ref<gui::Component> cell(int n, float x, float y) {
  auto c = std::make_shared<gui::Component>();
  c->setName("cell" + std::to_string(n));
  c->setPosition(x, y);
  c->setSize(64, 56);
  c->addChild(bench::shape("plate", bench::roundRect({255, 244, 214, 255}, {138, 90, 43, 255}, 8), {0, 36, 64, 20}));
  for (int i = 0; i < 5; ++i) {
    const float side = sideOf(n, i);
    auto prop = emoji("prop" + std::to_string(i), kProps[(n + i) % 12], 4 + 12.f * float(i), 44 - side, side);
    if (n % 6 == 0 && i == 2) prop->setRotation(12);
    c->addChild(prop);
  }
  auto pair = std::make_shared<gui::Component>();
  pair->setName("pair");
  pair->setPosition(34, 0);
  pair->setSize(30, 24);
  if (n % 8 == 3)
    pair->addChild(bench::label("name", kLabels[n % 4], 0, 0, 16));
  else
    pair->addChild(emoji("a", kProps[(n + 7) % 12], 0, 0, 24));
  pair->addChild(emoji("b", kProps[(n + 9) % 12], 12, 4, 20));
  c->addChild(pair);

  auto t = std::make_shared<gui::Transition>(c, "idle");
  t->addItem(loop("prop1", gui::TransitionAction::XY, {14, 20}, {14, 12}, 0.9f + 0.05f * float(n % 5)));
  t->addItem(loop("prop3", gui::TransitionAction::Scale, {1, 1}, {1.25f, 1.25f}, 1.1f));
  t->addItem(loop("pair", gui::TransitionAction::Alpha, {1, 0}, {0.4f, 0}, 1.3f));
  c->addTransition(t);
  return c;
}

// The sky and `objects` - 1 more objects in cells, spread over the whole view.
void buildScene(gui::Root& root, int objects) {
  root.addChild(bench::shape("sky", bench::gradientRect({120, 190, 255, 255}, {230, 245, 255, 255}),
                             {0, 0, kViewWidth, kViewHeight}));
  const int cells = std::max(1, (objects - 1) / kObjectsPerCell);
  // Columns and rows in the view's proportions; each cell at the top-left of its place.
  const int columns = std::max(1, int(std::ceil(std::sqrt(double(cells) * kViewWidth / kViewHeight))));
  const int rows = (cells + columns - 1) / columns;
  const float dx = (kViewWidth - 64) / float(std::max(1, columns - 1)), dy = (kViewHeight - 56) / float(std::max(1, rows - 1));
  for (int n = 0; n < cells; ++n) root.addChild(cell(n, dx * float(n % columns), dy * float(n / columns)));
}

// What is measured of the scene: everything moving, nothing moving, or one prop moving.
enum class Motion { Transitions, None, OneProp };

void measureScene(benchmark::State& state, Motion motion) {
  bench::TempFolder folder;
  engine::App app(bench::headlessOptions(folder));
  app.log().setStderrLevel(engine::Log::Level::Error);
  {
    gui::Toolkit toolkit(app);
    buildScene(toolkit.root(), int(state.range(0)));
    if (motion == Motion::Transitions) bench::playAll(toolkit.root());
    const int objects = bench::countObjects(toolkit.root()) - 1;
    state.counters["objects"] = objects;
    if (motion == Motion::OneProp) {
      // A tween of one prop of the first cell, up and down for ever.
      const auto first = toolkit.root().getChildAs<gui::Component>("cell0");
      auto t = std::make_shared<gui::Transition>(first, "one");
      t->addItem(loop("prop1", gui::TransitionAction::XY, {14, 20}, {14, 12}, 0.9f));
      first->addTransition(t);
      t->play(-1);
    }
    bench::measureSteadyFrames(state, app, kWarmUpFrames);
    state.counters["us_per_object"] = 1e3 * state.counters["median_ms"] / objects;
  }
}

// Every cell's transition playing.
void BM_ScaleFrame(benchmark::State& state) { measureScene(state, Motion::Transitions); }
BENCHMARK(BM_ScaleFrame)->Arg(100)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Nothing moving: the same picture frame after frame.
void BM_IdleFrame(benchmark::State& state) { measureScene(state, Motion::None); }
BENCHMARK(BM_IdleFrame)->Arg(500)->Arg(8000)->Unit(benchmark::kMillisecond);

// One prop of the first cell moving, the rest still.
void BM_OnePropMovingFrame(benchmark::State& state) { measureScene(state, Motion::OneProp); }
BENCHMARK(BM_OnePropMovingFrame)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
