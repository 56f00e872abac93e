// What launching costs: the headless game from nothing to its first presented frame (the real
// game's entry scene; and the launcher's sandbox showing a test package), against a bare
// program that only starts SDL, the software renderer on an off-screen surface and the font
// library with the game's two fonts, and presents one empty frame. All run in the same
// process, so their ratio says what the engine, the toolkit and the first scene add on top of
// what any SDL program pays. Each launch gets a fresh store file.
//
// Only the launch is timed (manual time): making the temporary folder before and the teardown
// after are left out of both.
//
// BM_GameBootToMenu goes on from the first frame through the boot's timeline (the logo, the
// loading panel, the main menu's load), frame after frame in virtual time, until the menu would
// take a tap on its start button: the player's wait with the timeline's waits taken out.

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "FrameMeasure.h"
#include "app/GameEntry.h"
#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "app/ObjectFinder.h"
#include "app/ObjectPath.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/sdl/FontCache.h"
#include "gui/HitTest.h"
#include "gui/Object.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
// A folder of its own for each launch: the store and the log start from nothing.
using FreshFolder = bench::TempFolder;

// The test package the launcher's sandbox shows, for a launch without the game's own scenes.
constexpr const char* kSandboxPackage = FI_SOURCE_DIR "/tests/data/ui/Sandbox.json";

double secondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// The real game (its entry scene) unless `sandbox`: the launcher's sandbox showing the test package.
app::LaunchOptions launchOptions(const FreshFolder& folder, bool sandbox) {
  app::LaunchOptions options;
  options.app.headless = true;
  options.app.storePath = folder.file("progress.db");
  options.app.dataDir = folder.path();
  options.app.seed = 1;
  if (sandbox) options.sandbox = app::SandboxTarget{kSandboxPackage, "Main"};
  return options;
}

// Sends stderr to a file for the life of the guard: the game logs its launch there, and a
// benchmark that printed a line per launch would bury its own table.
class QuietStderr {
 public:
  explicit QuietStderr(const std::string& path) : saved_(dup(2)) {
    if (std::FILE* f = std::fopen(path.c_str(), "w")) {
      dup2(fileno(f), 2);
      std::fclose(f);
    }
  }
  ~QuietStderr() {
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

// App + toolkit + first scene, up to the first presented frame; seconds. Errors in the game's
// log fail the benchmark (a launch that failed half-way would look fast).
double launchGame(benchmark::State& state, bool sandbox = false) {
  FreshFolder folder;
  const app::LaunchOptions options = launchOptions(folder, sandbox);
  double seconds = 0;
  {
    QuietStderr quiet(folder.file("stderr.txt"));
    const SteadyClock::time_point start = SteadyClock::now();
    app::GameSession session(options, app::gameHooks());
    session.app().runFrame();
    seconds = secondsSince(start);
    if (session.app().log().contains("[ERROR]")) state.SkipWithError("the launch logged an error");
  }
  return seconds;
}

// Whether a tap on the main menu's start button would reach it: the menu is loaded and nothing
// (the loading panel) covers the button.
bool menuTakesATap(app::GameSession& session) {
  if (session.app().scenes().activeName() != "Main") return false;
  static const app::ObjectPath kStart = [] {
    std::string error;
    return *app::parseObjectPath("btnStart", error);
  }();
  gui::Root& root = session.toolkit().root();
  const app::FoundObject start = app::ObjectFinder::find(root, kStart);
  if (!start.object || !start.shown) return false;
  const gui::Rect box = start.object->rootBounds();
  const gui::Ref<gui::Object> hit = gui::hitTest(root, {box.x + box.w / 2, box.y + box.h / 2});
  for (const gui::Object* o = hit.get(); o; o = o->parent())
    if (o == start.object.get()) return true;
  return false;
}

// The launch, then frames until the menu takes a tap; seconds, and the frames in `frames`. Ten
// seconds of game time without a menu fail the benchmark.
double bootToMenu(benchmark::State& state, int& frames) {
  FreshFolder folder;
  const app::LaunchOptions options = launchOptions(folder, false);
  constexpr int kGiveUp = 600;
  double seconds = 0;
  {
    QuietStderr quiet(folder.file("stderr.txt"));
    const SteadyClock::time_point start = SteadyClock::now();
    app::GameSession session(options, app::gameHooks());
    for (frames = 1;; ++frames) {
      session.app().runFrame();
      if (menuTakesATap(session) || frames == kGiveUp) break;
    }
    seconds = secondsSince(start);
    if (frames == kGiveUp) state.SkipWithError("no main menu after ten seconds");
    if (session.app().log().contains("[ERROR]")) state.SkipWithError("the boot logged an error");
  }
  return seconds;
}

// The floor: what every SDL program with these fonts pays before its first frame; seconds.
double launchBare(benchmark::State& state) {
  FreshFolder folder;  // the same untimed side cost as the game's launch
  const SteadyClock::time_point start = SteadyClock::now();
  if (SDL_Init(SDL_INIT_EVENTS) != 0) state.SkipWithError("SDL did not start");
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  TTF_Init();
  TTF_Font* text = TTF_OpenFont(FI_FONT_TEXT, 24);
  TTF_Font* emoji = TTF_OpenFont(FI_FONT_EMOJI, engine::sdl::FontCache::kEmojiStrike);
  if (!renderer || !text || !emoji) state.SkipWithError("renderer or fonts missing");
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const double seconds = secondsSince(start);
  if (emoji) TTF_CloseFont(emoji);
  if (text) TTF_CloseFont(text);
  TTF_Quit();
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  SDL_Quit();
  return seconds;
}

void BM_GameToFirstFrame(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(launchGame(state));
}
BENCHMARK(BM_GameToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SandboxToFirstFrame(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(launchGame(state, true));
}
BENCHMARK(BM_SandboxToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareSdlToFirstFrame(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(launchBare(state));
}
BENCHMARK(BM_BareSdlToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GameBootToMenu(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) state.SetIterationTime(bootToMenu(state, frames));
  state.counters["frames"] = frames;
}
BENCHMARK(BM_GameBootToMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both launches in turn, so a busy machine slows them alike; the time is the pair's, the
// counters give each mean and the ratio (the goal: at most 1.5).
void BM_GameOverBare(benchmark::State& state) {
  double game = 0, bare = 0;
  for (auto _ : state) {
    const double g = launchGame(state), b = launchBare(state);
    game += g, bare += b;
    state.SetIterationTime(g + b);
  }
  const double n = double(state.iterations());
  state.counters["game_ms"] = 1e3 * game / n;
  state.counters["bare_ms"] = 1e3 * bare / n;
  state.counters["ratio"] = bare > 0 ? game / bare : 0;
}
BENCHMARK(BM_GameOverBare)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
