// The level controller's hints and first-play guide: the question panel with its two hints and
// the level skip after a video, and the guide's fixed sequence of level panel animations.
#include "game/level/LevelController.h"

#include <iterator>

#include "game/core/GameController.h"
#include "game/core/Panels.h"
#include "game/core/Prefs.h"
#include "game/economy/DataController.h"
#include "game/host/adController.h"
#include "game/host/analyticsController.h"
#include "game/level/detail/LevelExits.h"
#include "game/ui/UIVeltrum/UI_UIQuestion.h"
#include "gui/Button.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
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

// ---- hints ------------------------------------------------------------------------------------------

void LevelController::onBtnQuestionClicked(gui::EventContext*) { configQuestion(); }

void LevelController::configQuestion() {
  auto question = UIVeltrum::UI_UIQuestion::CreateInstance();
  if (!question) return;
  // The reward dispatch finds the open panel by this name to refresh it.
  question->setName("UI_UIQuestion");
  question->Init();
  showOnRoot(question);
  const gui::WeakRef<gui::Object> panel = question;
  const engine::LiveRef<LevelController> self = weakSelf();
  onClick(question->m_btnClose, [panel] { closePanel(panel); });
  auto tip = [self, panel](int index, const char* event) {
    return [self, panel, index, event] {
      analyticsEvent(event);
      if (auto controller = self.lock()) controller->clickTips(index);
      closePanel(panel);
    };
  };
  onClick(question->m_btnTip01, tip(1, "tishi1"));
  onClick(question->m_btnTip02, tip(2, "tishi2"));
  // The level skip: a watched video unlocks the next level and goes there, free of stamina.
  onClick(question->m_btnTip03, [self, panel] {
    auto* ads = adController::instance();
    if (!ads) return;
    ads->request_video([self, panel] {
      if (!self.lock()) {
        closePanel(panel);
        return;
      }
      if (auto* a = adController::instance()) a->remove_banner();
      if (auto* data = DataController::Instance()) data->LevelPassed();
      detail::leaveLevel(self, &GameController::ChangeSceneToNextLevel);
      closePanel(panel);
    });
  });
}

void LevelController::clickTips(std::int32_t index) {
  auto* game = GameController::Instance();
  if (!game) return;
  // A stamina reward left pending from the stamina dialog must not turn the hint into stamina.
  game->isTiliReward = false;
  game->tipsIndex = index;
  game->callback_Reward();
}

// ---- guide --------------------------------------------------------------------------------------------

void LevelController::GuideStepProcess(std::int32_t step) {
  if (Prefs::Guide() > 0) return;
  const auto panel = levelPanel();
  if (panel && step >= 0 && step < static_cast<std::int32_t>(std::size(kGuideSteps))) runGuideRow(*panel, kGuideSteps[step]);
  ++GuideStep;
}

}  // namespace game
