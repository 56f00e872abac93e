// What one frame of a real level costs headless while one of its story steps plays: the game
// booted as the launcher boots it (fresh store, so level 1's first-play guide hand loops too),
// the level started through the scene flow, its scene built as the game builds it (the level root
// from its package, the level panel, the level controller and the level's script), and a story
// step started through the level controller again as soon as the last one is over, so the input
// block of each step's first half second is in the measure too.
//
//   BM_LevelStoryFrame/N   level N: its longest story step (a content transition that opens no
//                          panel: no "gamewin" or "gameover" hook), on the view where the step's
//                          first target stands. Every level with a script is measured: the
//                          cases are registered from the level table when the bench starts.
//   BM_Level1StoryFrame/0  level 1, the branch pries the stone away (t3), on the middle view
//   BM_Level1StoryFrame/1  level 1, the axe chops the box open (t4), on the right view; the box
//                          is put back before each chop
//
// Each iteration is one whole frame of the real frame loop. The counters give the frame's CPU
// time (this thread's) as median and 95th percentile, the art a frame rasterised (0 once every
// size of every tween has been seen) and the textures copied, and how many objects the UI holds;
// the medians of the frames under the input block (a step's first half second) and of the rest.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "FrameMeasure.h"

#include "app/GameEntry.h"
#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/TextAssets.h"
#include "game/core/GameRecords.h"
#include "game/level/LevelController.h"
#include "engine/LiveRef.h"
#include "game/levels/LevelScripts.h"
#include "game/levels/levelyasuobinggan.h"
#include "gui/Component.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "gui/Transition.h"

namespace {

using bench::countObjects;
using bench::percentile;
using bench::rasterisations;
using bench::TempFolder;
using bench::threadSeconds;

constexpr int kFps = 60;
// Logo and main menu, then the level-intro panel and the level's first frames.
constexpr int kBootFrames = 1 * kFps;
constexpr int kLevelFrames = 3 * kFps;
// Two plays of a step see every size its tweens pass through.
constexpr int kWarmUpPlays = 2;

void runFrames(engine::App& app, int n) {
  for (int i = 0; i < n; ++i) app.runFrame();
}

// The story step of the case, ready to start again: the transition, the view it plays on, and
// what has to be put back before it plays once more. Held weakly: the level owns them.
struct Step {
  gui::WeakRef<gui::Transition> transition;
  int view = 1;                          // 0 left, 1 middle (where a level opens), 2 right
  gui::WeakRef<gui::Component> putBack;  // shown again before each play (the chopped box)
};

Step level1StepOf(const game::levelyasuobinggan& level, int which) {
  const auto content = level.m_UI_LevelCurrent->m_Content;
  if (which == 0) return {content->m_t3, 1, {}};
  return {content->m_t4, 2, content->m_woodbox};
}

bool opensAPanel(const gui::Transition& transition) {
  for (const auto& item : transition.items()) {
    if (item.label == "gamewin" || item.label == "gameover" || item.label == "gameWin" || item.label == "gameOver") {
      return true;
    }
  }
  return false;
}

// The level's longest story step, on the view where its first target child stands.
Step longestStepOf(const gui::Component& content) {
  gui::Ref<gui::Transition> longest;
  for (const auto& transition : content.transitions()) {
    if (opensAPanel(*transition)) continue;
    if (!longest || transition->totalDuration() > longest->totalDuration()) longest = transition;
  }
  if (!longest) return {};
  const float viewWidth = content.width() / 3;
  for (const auto& item : longest->items()) {
    const auto target = item.target.empty() ? nullptr : content.getChild(item.target);
    if (!target) continue;
    const int view = static_cast<int>((target->x() + target->width() / 2) / viewWidth);
    return {longest, std::clamp(view, 0, 2), {}};
  }
  return {longest, 1, {}};
}

// Whether the step's transition is still there and playing (it goes with its owner).
bool playing(const Step& step) {
  const auto transition = step.transition.lock();
  return transition && transition->playing();
}

void startAgain(game::LevelController& controller, const Step& step) {
  if (const auto box = gui::lockAlive(step.putBack)) {
    box->setVisible(true);
    box->setAlpha(1);
    box->setScale(1, 1);
  }
  if (const auto transition = step.transition.lock()) controller.playTransIndex(transition, false);
}

// Which step of the level that has just loaded is measured; an empty step skips the case.
using ChooseStep = std::function<Step(engine::App&, game::LevelController&)>;

void measureLevel(benchmark::State& state, int levelNumber, const ChooseStep& choose) {
  TempFolder folder;
  app::LaunchOptions options;
  options.app.headless = true;
  options.app.storePath = folder.file("progress.db");
  options.app.dataDir = folder.path();
  options.app.seed = 1;
  app::GameSession session(options, app::gameHooks());
  engine::App& app = session.app();
  app.log().setStderrLevel(engine::Log::Level::Error);
  runFrames(app, kBootFrames);
  if (const std::string why = session.hooks().startLevel(app, session.toolkit(), levelNumber); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  runFrames(app, kLevelFrames);
  auto* found = app.scenes().find<game::LevelController>();
  if (!found) {
    state.SkipWithError("the level did not load");
    return;
  }
  // The scene owns the controller: kept weakly and checked on every frame.
  const engine::LiveRef<game::LevelController> controllerRef(*found);
  const Step step = choose(app, *found);
  if (!step.transition.lock()) {
    state.SkipWithError("the level has no script or no story step to play");
    return;
  }
  constexpr const char* kViews[] = {"left", "middle", "right"};
  state.SetLabel(step.transition.lock()->name() + ", " + kViews[step.view] + " view");
  for (int view = 1; view < step.view; ++view) found->onBtnRightClicked();
  for (int view = 1; view > step.view; --view) found->onBtnLeftClicked();
  runFrames(app, kFps);
  for (int i = 0; i < kWarmUpPlays; ++i) {
    {
      const auto controller = controllerRef.lock();
      if (!controller) {
        state.SkipWithError("the level controller went away");
        return;
      }
      startAgain(*controller, step);
    }
    while (playing(step)) app.runFrame();
  }
  // FI_BENCH_SHOT=FILE.png shows what is being measured (half a second into a step).
  if (const char* shot = std::getenv("FI_BENCH_SHOT")) {
    if (const auto controller = controllerRef.lock()) startAgain(*controller, step);
    runFrames(app, kFps / 2);
    app.renderer().saveScreenshot(shot);
  }

  const long before = rasterisations(app.renderer().stats());
  const long copiedBefore = app.renderer().stats().texturesCopied;
  std::vector<double> frames, blocked, open;
  frames.reserve(1 << 16);
  for (auto _ : state) {
    bool underBlock = false;
    {
      const auto controller = controllerRef.lock();
      if (!controller) {
        state.SkipWithError("the level controller went away");
        break;
      }
      if (!playing(step)) startAgain(*controller, step);
      const auto block = gui::lockAlive(controller->m_block());
      underBlock = block && block->visible();
    }
    const double start = threadSeconds();
    app.runFrame();
    const double spent = threadSeconds() - start;
    frames.push_back(spent);
    (underBlock ? blocked : open).push_back(spent);
  }
  const double frameCount = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["objects"] = countObjects(session.toolkit().root()) - 1;
  state.counters["median_ms"] = 1e3 * percentile(frames, 0.5);
  state.counters["p95_ms"] = 1e3 * percentile(frames, 0.95);
  // The frames of a step's first half second, under the input block, and the rest.
  state.counters["blocked_median_ms"] = 1e3 * percentile(blocked, 0.5);
  state.counters["open_median_ms"] = 1e3 * percentile(open, 0.5);
  state.counters["rasterised_per_frame"] = double(rasterisations(app.renderer().stats()) - before) / frameCount;
  state.counters["copied_per_frame"] = double(app.renderer().stats().texturesCopied - copiedBefore) / frameCount;
  if (app.log().contains("[ERROR]")) state.SkipWithError("the level logged an error");
}

void BM_Level1StoryFrame(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  measureLevel(state, 1, [which](engine::App& app, game::LevelController&) {
    auto* level = app.scenes().find<game::levelyasuobinggan>();
    return level && level->m_UI_LevelCurrent ? level1StepOf(*level, which) : Step{};
  });
}
BENCHMARK(BM_Level1StoryFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LevelStoryFrame(benchmark::State& state) {
  measureLevel(state, static_cast<int>(state.range(0)), [](engine::App&, game::LevelController& controller) {
    const auto content = gui::lockAlive(controller.m_Content());
    return content ? longestStepOf(*content) : Step{};
  });
}
// One case per level that has a script, so a new level is measured as soon as it is built.
void registerBuiltLevels() {
  const engine::TextAssets assets(FI_ASSET_DIR);
  const auto table = assets.load("LevelScenes");
  if (!table) return;
  auto* cases = benchmark::RegisterBenchmark("BM_LevelStoryFrame", BM_LevelStoryFrame);
  for (const int level : game::scriptedLevels(game::parseLevelScenes(*table))) cases->Arg(level);
  cases->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  registerBuiltLevels();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
