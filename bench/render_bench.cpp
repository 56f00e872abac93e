// What drawing costs headless: a steady frame of a typical screen (every texture cached, so
// the frame must rasterise nothing), and the one-off cost of rasterising each kind of art.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "FrameMeasure.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/sdl/EmojiRaster.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/ShapeRaster.h"
#include "engine/sdl/TextRaster.h"

using namespace engine;
using bench::rasterisations;

namespace {

// The stderr level is raised before the renderer is made, so lines below Error from its creation
// stay out of the benchmark's table too.
std::unique_ptr<Renderer> offScreen(Log& log) {
  log.setStderrLevel(Log::Level::Error);
  return sdl::createRenderer({nullptr, 1280, 720, false, {}, {}}, log);
}

// Shared by the dialog in drawScreen and by BM_RasteriseShape, so the one-off cost is measured on
// the same look that the steady frame draws.
ShapeSpec panelSpec() {
  ShapeSpec s;
  s.kind = ShapeKind::RoundRect;
  s.cornerRadius = 24;
  s.fill = {255, 250, 235, 255};
  s.fill2 = {255, 230, 190, 255};
  s.gradient = GradientDir::Vertical;
  s.stroke = {200, 140, 60, 255};
  s.strokeWidth = 4;
  return s;
}

// One frame of a busy level screen: sky, sea, a dialog with its shadow, 40 emoji props and
// 20 text labels, every texture asked for again as the UI does each frame.
void drawScreen(Renderer& r) {
  static const char* const kProps[] = {"🦀", "🐚", "🌴", "🍎", "🧑‍🍳", "🪣", "⛵", "🐟"};
  r.clear({250, 240, 220, 255});
  ShapeSpec sky;
  sky.fill = {120, 190, 255, 255};
  sky.fill2 = {230, 245, 255, 255};
  sky.gradient = GradientDir::Vertical;
  r.draw(*r.shape(sky, 1280, 400), {0, 0, 1280, 400}, {}, 1.f);
  ShapeSpec shadow;
  shadow.kind = ShapeKind::RoundRect;
  shadow.cornerRadius = 24;
  shadow.fill = {0, 0, 0, 110};
  shadow.blur = 10;
  // The shadow's texture is larger than the dialog by the margin on each side, so its rectangle
  // starts that much earlier and grows by twice as much. With a margin of 20 it would be 640 x
  // 400, drawn at (320, 168): centred on the dialog, then 8 px lower.
  const float m = float(shadow.blurMargin());
  r.draw(*r.shape(shadow, 600 + 2 * int(m), 360 + 2 * int(m)), {340 - m, 180 - m + 8, 600 + 2 * m, 360 + 2 * m}, {},
         1.f);
  r.draw(*r.shape(panelSpec(), 600, 360), {340, 180, 600, 360}, {}, 1.f);
  for (int i = 0; i < 40; ++i) {
    // Eight glyphs and three sizes (64, 80, 96) give 24 different pairs, so from i = 24 on the
    // props ask for textures this same frame has already used. A null texture is skipped.
    if (TextureRef t = r.emoji(kProps[i % 8], 64 + 16 * (i % 3)))
      r.draw(*t, {0, 0, float(t->width()), float(t->height())},
             Affine::translate(40.f + 30 * i, 600) * Affine::rotateDegrees(float(i * 9)), 1.f);
  }
  TextStyle style;
  style.size = 28;
  style.color = {90, 50, 20, 255};
  for (int i = 0; i < 20; ++i) {
    // The number makes each of the 20 strings different, so no label can share another's texture.
    if (TextureRef t = r.text("提示 " + std::to_string(i) + "：把螃蟹放进桶里", style, 0))
      r.draw(*t, {380, 200 + 16.f * i, float(t->width()), float(t->height())}, {}, 1.f);
  }
  r.present();
}

void BM_SteadyFrame(benchmark::State& state) {
  Log log;
  auto r = offScreen(log);
  drawScreen(*r);  // the first frame fills the caches
  // Read after the first frame, so the art made to fill the caches is not counted against the
  // steady frames.
  const long before = rasterisations(r->stats());
  for (auto _ : state) drawScreen(*r);
  const long extra = rasterisations(r->stats()) - before;
  if (extra != 0) state.SkipWithError("a steady frame rasterised art");
  state.counters["rasterised_per_frame"] = double(extra) / double(state.iterations());
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMillisecond);

// Calls the rasteriser directly, not through a renderer and its texture cache, so each iteration
// does the work again. The fonts are set up outside the timed loop.
void BM_RasteriseEmoji(benchmark::State& state) {
  Log log;
  log.setStderrLevel(Log::Level::Error);
  sdl::FontCache fonts(FI_FONT_TEXT, FI_FONT_EMOJI, log);
  for (auto _ : state) benchmark::DoNotOptimize(sdl::rasteriseEmoji(fonts.emoji(), "🦀", int(state.range(0))));
}
BENCHMARK(BM_RasteriseEmoji)->Arg(48)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_RasteriseText(benchmark::State& state) {
  Log log;
  log.setStderrLevel(Log::Level::Error);
  sdl::FontCache fonts(FI_FONT_TEXT, FI_FONT_EMOJI, log);
  TextStyle style;
  style.size = 28;
  // Chinese and Latin characters in one line, so both are part of the measured cost.
  const std::string line = "把螃蟹放进桶里，然后去沙滩上找找看有没有别的东西。Level 12";
  for (auto _ : state) benchmark::DoNotOptimize(sdl::rasteriseText(fonts, line, style, int(state.range(0))));
}
BENCHMARK(BM_RasteriseText)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_RasteriseShape(benchmark::State& state) {
  ShapeSpec look = panelSpec();
  // Both cases keep the 600 x 360 size, without the margin drawScreen adds for its shadow, so they
  // differ in the blur alone.
  look.blur = float(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(sdl::rasteriseShape(look, 600, 360));
}
BENCHMARK(BM_RasteriseShape)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
