#pragma once
// The measure the synthetic frame benchmarks share: a headless App on a throw-away folder, one
// whole frame of the real loop per iteration, and the counters every such bench reports.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "FrameMeasure.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace bench {

inline engine::AppOptions headlessOptions(const TempFolder& folder) {
  engine::AppOptions options;
  options.headless = true;
  options.storePath = folder.file("progress.db");
  options.dataDir = folder.path();
  options.seed = 1;
  return options;
}

// Runs one frame per iteration after `warmUp` frames and sets the counters: median_ms and
// p95_ms (this thread's CPU per frame), rasterised_per_frame (art made: 0 once every tween has
// passed through all its sizes), copied_per_frame (steady copies made, see the renderer) and
// drawn_per_frame (quads drawn) and presented_per_frame. A synthetic scene must make no art in
// its steady frames (`artMayChange` false); the game's menus may. FI_BENCH_SHOT=FILE.png saves
// the frame measured.
inline void measureSteadyFrames(benchmark::State& state, engine::App& app, int warmUp, bool artMayChange = false) {
  for (int i = 0; i < warmUp; ++i) app.runFrame();
  if (const char* shot = std::getenv("FI_BENCH_SHOT")) app.renderer().saveScreenshot(shot);
  const engine::RenderStats start = app.renderer().stats();
  std::vector<double> frames;
  frames.reserve(1 << 16);
  for (auto _ : state) {
    const double begin = threadSeconds();
    app.runFrame();
    frames.push_back(threadSeconds() - begin);
  }
  const engine::RenderStats& end = app.renderer().stats();
  const double frameCount = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  const long extra = rasterisations(end) - rasterisations(start);
  state.counters["median_ms"] = 1e3 * percentile(frames, 0.5);
  state.counters["p95_ms"] = 1e3 * percentile(frames, 0.95);
  state.counters["rasterised_per_frame"] = double(extra) / frameCount;
  // Not art made anew, but work all the same: copies of textures as they keep being drawn,
  // resized or turned (a scaling tween that slows down at its ends makes a few).
  state.counters["copied_per_frame"] = double(end.texturesCopied - start.texturesCopied) / frameCount;
  state.counters["drawn_per_frame"] = double(end.drawCalls - start.drawCalls) / frameCount;
  state.counters["presented_per_frame"] = double(end.framesPresented - start.framesPresented) / frameCount;
  if (extra != 0 && !artMayChange) state.SkipWithError("a steady frame rasterised art");
}

}  // namespace bench
