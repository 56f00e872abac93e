// What opening a scene or a panel costs frame by frame: the game booted to its main menu as the
// launcher boots it (fresh store), then one thing opened as the player opens it, and this
// thread's CPU time of every frame from that moment until it is open. A package or a sound the
// game makes when first needed lands in one of these frames, so the slowest frame is the one
// to watch: nothing may make it slower than the scene's own building.
//
//   BM_LevelOpen/N   level N through the scene flow: the level-intro panel, the level's scene
//                    loaded under it, the panel gone (the first frames of play included)
//   BM_BookOpen      the achievement book from the main menu's button
//   BM_ComicOpen/N   the N-th story comic, loaded at once as after a chapter's last level
//
// Counters: `slowest_ms` (the slowest frame; also the benchmark's time), `next_ms` (the slowest
// of the others), `total_ms` (all the frames), `frames`.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FrameMeasure.h"

#include "app/GameEntry.h"
#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "game/flow/GameController.h"
#include "game/menus/MainSceneController.h"

namespace {

using bench::TempFolder;
using bench::threadSeconds;

constexpr int kFps = 60;
// The logo, the loading panel and the main menu's load, with room to spare.
constexpr int kBootFrames = 90;

// Opens the thing measured in the booted game; false when it cannot (the case is skipped).
using Open = std::function<bool(app::GameSession&)>;

void measureOpening(benchmark::State& state, const Open& open, int frames) {
  std::vector<double> all;
  for (auto _ : state) {
    TempFolder folder;
    app::LaunchOptions options;
    options.app.headless = true;
    options.app.storePath = folder.file("progress.db");
    options.app.dataDir = folder.path();
    options.app.seed = 1;
    app::GameSession session(options, app::gameHooks());
    engine::App& app = session.app();
    app.log().setStderrLevel(engine::Log::Level::Error);
    for (int i = 0; i < kBootFrames; ++i) app.runFrame();
    std::vector<double> times;
    double start = threadSeconds();
    if (!open(session)) {
      state.SkipWithError("cannot open it");
      return;
    }
    for (int i = 0; i < frames; ++i) {
      app.runFrame();
      const double now = threadSeconds();
      times.push_back(now - start);
      start = now;
    }
    // The opening call itself runs before the first frame; it counts into that frame.
    std::sort(times.begin(), times.end(), std::greater<>());
    state.SetIterationTime(times[0]);
    if (all.empty() || times[0] < all[0]) all = times;  // the quickest opening of the runs
    if (app.log().contains("[ERROR]")) state.SkipWithError("the opening logged an error");
  }
  if (all.empty()) return;
  double total = 0;
  for (double t : all) total += t;
  state.counters["slowest_ms"] = 1e3 * all[0];
  state.counters["next_ms"] = 1e3 * (all.size() > 1 ? all[1] : 0);
  state.counters["total_ms"] = 1e3 * total;
  state.counters["frames"] = double(all.size());
}

void BM_LevelOpen(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  // The intro panel's two seconds, the load, and a second of play.
  measureOpening(
      state,
      [level](app::GameSession& s) { return s.hooks().startLevel(s.app(), s.toolkit(), level).empty(); },
      3 * kFps + 10);
}
BENCHMARK(BM_LevelOpen)->Arg(1)->Arg(7)->Arg(15)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BookOpen(benchmark::State& state) {
  measureOpening(
      state,
      [](app::GameSession& s) {
        auto* menu = s.app().scenes().find<game::MainSceneController>();
        if (!menu) return false;
        menu->OnBtnAchieveCallback();
        return true;
      },
      kFps);
}
BENCHMARK(BM_BookOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ComicOpen(benchmark::State& state) {
  const int comic = static_cast<int>(state.range(0));
  measureOpening(
      state,
      [comic](app::GameSession& s) {
        auto* flow = s.app().scenes().find<game::GameController>();
        if (!flow) return false;
        flow->ChangeSceneToStory(comic);
        return true;
      },
      kFps);
}
BENCHMARK(BM_ComicOpen)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
