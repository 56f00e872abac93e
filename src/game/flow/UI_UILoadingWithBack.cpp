#include "game/flow/UI_UILoadingWithBack.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "game/core/GameLog.h"
#include "game/economy/DayHelper.h"
#include "game/flow/GameController.h"
#include "gui/TextField.h"

namespace UIVeltrum {

namespace {

constexpr double kLineSeconds = 0.5;

// Five lines at most, one every half second of wall time, in a fresh random order; then the
// daily-reward check. The waits run in full after the panel has gone (it goes at 0.55 s), so the
// check always comes 2.5 s after the change began, when the main menu is showing. A panel
// that has gone is not touched; only a live panel without its text field ends the lines early.
engine::Routine showIntroLines(gui::WeakRef<UI_UILoadingWithBack> weakPanel, std::uint64_t seed) {
  engine::Random order(seed);
  std::vector<std::string_view> remaining(UI_UILoadingWithBack::IntroLines.begin(),
                                          UI_UILoadingWithBack::IntroLines.end());
  for (std::size_t shown = 0; shown < UI_UILoadingWithBack::IntroLines.size() && !remaining.empty(); ++shown) {
    const auto pick = static_cast<std::size_t>(order.range(0, static_cast<int>(remaining.size())));
    if (auto panel = gui::lockAlive(weakPanel)) {
      if (!panel->m_lblTips) break;
      panel->m_lblTips->setText(std::string(remaining[pick]));
    }
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
    co_await engine::WaitWall{kLineSeconds};
  }
  bool newDay = false;
  try {
    newDay = game::DayHelper::aNewDay();
  } catch (const std::exception& e) {
    game::Log::Error("daily reward: the check-in cannot be read, no reward offered now", e);
  }
  if (!newDay) co_return;
  if (auto* controller = game::GameController::Instance()) controller->ShowNewDayReward();
}

}  // namespace

void UI_UILoadingWithBack::Init() {
  // The lines outlive this panel by two seconds, so they run on the long-lived controller.
  auto* controller = game::GameController::Instance();
  auto* app = engine::App::current();
  if (!controller || !app) {
    game::Log::Warning("loading panel: no game controller to show the intro lines");
    return;
  }
  // A generator of its own, seeded afresh from the game's: each change gets its own order, and
  // a run with a fixed seed repeats.
  const auto seed = static_cast<std::uint64_t>(app->random().range(0, 0x7fffffff)) << 31 |
                    static_cast<std::uint64_t>(app->random().range(0, 0x7fffffff));
  controller->startRoutine(showIntroLines(std::static_pointer_cast<UI_UILoadingWithBack>(self()), seed));
}

}  // namespace UIVeltrum
