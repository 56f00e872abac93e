#include "game/level/LevelGuide.h"

#include <iterator>

#include "game/core/GameRules.h"
#include "game/core/GameTables.h"
#include "game/core/Prefs.h"
#include "game/level/LevelController.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

using TransitionField = gui::Ref<gui::Transition> UIVeltrum::UI_UILevel::*;
using Pan = LevelGuide::Pan;

// What a step of the guide asks of the player beyond a tap or a drop: a pan, or nothing.
enum class Asks { nothing, panLeft, panRight };

// One step of the guide: what it stops, what it starts and whether that loops; the view of the
// first level on which what it shows makes sense (its ring circles a thing of that view), and
// whether it asks for a pan.
struct GuideRow {
  TransitionField stops;  // null: nothing
  TransitionField starts;
  bool loops;
  SceneType view;
  Asks asks;
  bool anyView = false;  // the praise at the end: on every view
};

using L = UIVeltrum::UI_UILevel;
using enum SceneType;
constexpr GuideRow kGuideSteps[] = {
    {nullptr, &L::m_guide6, true, onMiddle, Asks::panLeft},       // 0: the left arrow
    {&L::m_guide6, &L::m_guide1, true, onLeft, Asks::nothing},    // 1: the branch
    {&L::m_guide1, &L::m_guide7, true, onLeft, Asks::panRight},   // 2: the right arrow
    {&L::m_guide7, &L::m_guide2, true, onMiddle, Asks::nothing},  // 3: the branch onto the stone
    {&L::m_guide2, &L::m_guide1, false, onMiddle, Asks::nothing},  // 4: the axe
    {&L::m_guide1, &L::m_guide7, false, onMiddle, Asks::panRight},  // 5: the right arrow
    {&L::m_guide7, &L::m_guide3, true, onRight, Asks::nothing},   // 6: the axe onto the box
    {&L::m_guide3, &L::m_guide4, true, onRight, Asks::nothing},   // 7: the biscuit
    {&L::m_guide4, &L::m_guide6, false, onRight, Asks::panLeft},  // 8: the left arrow
    {&L::m_guide6, &L::m_guide5, true, onMiddle, Asks::nothing},  // 9: the biscuit to the man
    {&L::m_guide5, &L::m_t9, true, onMiddle, Asks::nothing, true},  // 10: the praise
};

const GuideRow* rowOf(std::int32_t step) {
  return step >= 0 && step < static_cast<std::int32_t>(std::size(kGuideSteps)) ? &kGuideSteps[step] : nullptr;
}

void stopGuide(const gui::Ref<gui::Transition>& transition) {
  if (!transition) return;
  // A stopped step must not come back by itself when the panel is shown again.
  transition->setAutoPlay(false);
  transition->stop();
}

void startGuide(const gui::Ref<gui::Transition>& transition, bool loops) {
  if (!transition) return;
  if (loops) {
    transition->setAutoPlay(true, -1, 0);
  } else {
    transition->play(1);
  }
}

void runGuideRow(UIVeltrum::UI_UILevel& panel, const GuideRow& row) {
  if (row.stops) stopGuide(panel.*row.stops);
  startGuide(panel.*row.starts, row.loops);
}

// The steps were made for the first level's views and things; elsewhere their rings would
// circle nothing.
bool guideBelongsHere() {
  const auto* tables = GameTables::Instance();
  return tables && tables->getCurrentLevelIndex() == rules::kFirstLevel;
}

}  // namespace

void LevelGuide::process(std::int32_t step) {
  if (Prefs::Guide() > 0) return;
  const auto panel = level_.levelPanel();
  if (panel) {
    // Whatever the player did away from the step, the next step takes over from the arrow back.
    stopGuide(back_.lock());
    back_.reset();
    if (const GuideRow* row = rowOf(step); row && guideBelongsHere()) runGuideRow(*panel, *row);
  }
  ++step_;
}

bool LevelGuide::asksForPan(Pan pan) const {
  if (Prefs::Guide() > 0) return false;
  const GuideRow* shown = rowOf(step_ - 1);
  if (step_ == 0 || !shown || !guideBelongsHere()) return true;
  const Asks wanted = pan == Pan::left ? Asks::panLeft : Asks::panRight;
  return shown->asks == wanted && level_.mSceneType() == shown->view && !pointsBack();
}

void LevelGuide::followView() {
  const GuideRow* shown = rowOf(step_ - 1);
  const auto panel = level_.levelPanel();
  if (Prefs::Guide() > 0 || !shown || shown->anyView || !panel || !guideBelongsHere()) return;
  const gui::Ref<gui::Transition> step = (*panel).*shown->starts;
  const gui::Ref<gui::Transition> wasBack = back_.lock();
  if (level_.mSceneType() == shown->view) {
    if (!wasBack) return;
    stopGuide(wasBack);
    back_.reset();
    startGuide(step, shown->loops);
    return;
  }
  // The arrow that pans towards the step's view; the pan buttons stay put while the views move.
  const gui::Ref<gui::Transition> back = shown->view < level_.mSceneType() ? panel->m_guide6 : panel->m_guide7;
  if (back == wasBack) return;
  stopGuide(wasBack);
  stopGuide(step);
  startGuide(back, true);
  back_ = back;
}

}  // namespace game
