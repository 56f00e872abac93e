#include "game/level/LevelHints.h"

#include "engine/LiveRef.h"
#include "game/core/Panels.h"
#include "game/economy/DataController.h"
#include "game/flow/GameController.h"
#include "game/flow/UI_UIQuestion.h"
#include "game/host/adController.h"
#include "game/host/analyticsController.h"
#include "game/level/LevelController.h"
#include "game/level/detail/LevelExits.h"
#include "gui/Button.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"

namespace game {

void LevelHints::configQuestion() {
  auto question = UIVeltrum::UI_UIQuestion::CreateInstance();
  if (!question) return;
  // The reward dispatch finds the open panel by this name to refresh it.
  question->setName("UI_UIQuestion");
  question->Init();
  showOnRoot(question);
  const gui::WeakRef<gui::Object> panel = question;
  const engine::LiveRef<LevelController> self(level_);
  onClick(question->m_btnClose, [panel] { closePanel(panel); });
  auto tip = [self, panel](int index, const char* event) {
    return [self, panel, index, event] {
      analyticsEvent(event);
      if (auto controller = self.lock()) controller->hints().clickTips(index);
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

void LevelHints::clickTips(std::int32_t index) {
  auto* game = GameController::Instance();
  if (!game) return;
  // A stamina reward left pending from the stamina dialog must not turn the hint into stamina.
  game->isTiliReward = false;
  game->tipsIndex = index;
  game->callback_Reward();
}

}  // namespace game
