// What a frame of the menus costs: the real game booted as the launcher boots it (fresh store),
// brought to a menu by an automation script, then measured as it stands, its own animations
// running.
//
//   BM_MenuFrame   the main menu, three seconds after the launch
//   BM_BookFrame   the achievement book opened from it, over the menu it was opened from
//
// Each iteration is one whole frame of the real loop; the counters are frame_bench's
// (median_ms, p95_ms, rasterised_per_frame, copied_per_frame, drawn_per_frame) and objects, how
// many objects the UI holds.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "FrameMeasure.h"
#include "SteadyFrames.h"
#include "app/GameEntry.h"
#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"

namespace {

constexpr int kWarmUpFrames = 120;

// Boots the game, plays `script` and measures the frames that follow.
void measureMenu(benchmark::State& state, const char* script) {
  bench::TempFolder folder;
  app::LaunchOptions options;
  options.app.headless = true;
  options.app.storePath = folder.file("progress.db");
  options.app.dataDir = folder.path();
  options.app.seed = 1;
  options.app.now = "2025-03-01T09:00:00";
  app::GameSession session(options, app::gameHooks());
  engine::App& app = session.app();
  app.log().setStderrLevel(engine::Log::Level::Error);
  std::ostringstream out;
  app::ScriptRunner runner(session, out);
  if (runner.run(app::ScriptParser::parse(script, "menu_frame_bench")) != 0) {
    state.SkipWithError(runner.failure().c_str());
    return;
  }
  state.counters["objects"] = bench::countObjects(session.toolkit().root()) - 1;
  bench::measureSteadyFrames(state, app, kWarmUpFrames, true);
  if (app.log().contains("[ERROR]")) state.SkipWithError("the menu logged an error");
}

void BM_MenuFrame(benchmark::State& state) {
  measureMenu(state, "wait 3.1\nexpect scene Main\n");
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

void BM_BookFrame(benchmark::State& state) {
  measureMenu(state, "wait 3.1\nexpect scene Main\ntap btnAchieve\nwait 1\nexpect visible UI_UIAchievement\n");
}
BENCHMARK(BM_BookFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
