// GameController: the rewards that follow a rewarded action — the reward dispatch (10 stamina
// or the requested hint) and the daily reward (20 stamina). The timed steps hold nothing but weak references and find the
// panels they close by name on the root, checking what they find.
#include <string>
#include <utility>

#include "game/core/GameLog.h"
#include "game/core/GameRules.h"
#include "game/core/Panels.h"
#include "game/core/SoundEffects.h"
#include "game/economy/DataController.h"
#include "game/flow/GameController.h"
#include "game/flow/RewardDialogs.h"
#include "game/flow/UI_UIQuestion.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "gui/Toolkit.h"
#include "gui/Transition.h"
#include "tween/Sequence.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

constexpr double kRewardDelay = 0.016;

constexpr const char* kQuestionName = "UI_UIQuestion";

void grantStamina(int amount) {
  if (auto* data = DataController::Instance()) data->setTiLi(amount, false);
}

}  // namespace

void GameController::callback_Reward() {
  // Taken and cleared now: a stamina reward asked for after this call is a reward of its own.
  const bool stamina = std::exchange(isTiliReward, false);
  sequenceOwnedBy(weak())->appendInterval(kRewardDelay).appendCallback([stamina] {
    auto* controller = Instance();
    if (!controller) return;
    if (stamina) {
      grantStamina(rules::kVideoStamina);
      closeTiLiNotEnoughIfOpen();
      return;
    }
    controller->showTips(controller->tipsIndex);
    if (auto question = findOnRoot<UIVeltrum::UI_UIQuestion>(kQuestionName)) question->updateQuestionButtons();
  });
}

void GameController::callback_Reward2() {
  sequenceOwnedBy(weak())->appendInterval(kRewardDelay).appendCallback([] { closeNewDayRewardIfOpen(); });
  grantStamina(rules::kDailyStamina);
}

}  // namespace game
