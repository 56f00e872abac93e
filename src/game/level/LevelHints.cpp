// The level controller's hints and first-play guide.
#include "game/level/LevelController.h"

#include <iterator>

#include "game/core/Prefs.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

using TransitionField = gui::Ref<gui::Transition> UIVeltrum::UI_UILevel::*;

// One step of the guide: what it stops, what it starts and whether that loops.
struct GuideRow {
  TransitionField stops;  // null: nothing
  TransitionField starts;
  bool loops;
};

using L = UIVeltrum::UI_UILevel;
constexpr GuideRow kGuideSteps[] = {
    {nullptr, &L::m_guide6, true},       // 0
    {&L::m_guide6, &L::m_guide1, true},  // 1
    {&L::m_guide1, &L::m_guide7, true},  // 2
    {&L::m_guide7, &L::m_guide2, true},  // 3
    {&L::m_guide2, &L::m_guide1, false},  // 4
    {&L::m_guide1, &L::m_guide7, false},  // 5
    {&L::m_guide7, &L::m_guide3, true},  // 6
    {&L::m_guide3, &L::m_guide4, true},  // 7
    {&L::m_guide4, &L::m_guide6, false},  // 8
    {&L::m_guide6, &L::m_guide5, true},  // 9
    {&L::m_guide5, &L::m_t9, true},      // 10
};

void runGuideRow(UIVeltrum::UI_UILevel& panel, const GuideRow& row) {
  if (row.stops) {
    if (const auto& stopped = panel.*row.stops) {
      // A stopped step must not come back by itself when the panel is shown again.
      stopped->setAutoPlay(false);
      stopped->stop();
    }
  }
  const auto& started = panel.*row.starts;
  if (!started) return;
  if (row.loops) {
    started->setAutoPlay(true, -1, 0);
  } else {
    started->play(1);
  }
}

}  // namespace

void LevelController::GuideStepProcess(std::int32_t step) {
  if (Prefs::Guide() > 0) return;
  const auto panel = levelPanel();
  if (panel && step >= 0 && step < static_cast<std::int32_t>(std::size(kGuideSteps))) runGuideRow(*panel, kGuideSteps[step]);
  ++GuideStep;
}

}  // namespace game
