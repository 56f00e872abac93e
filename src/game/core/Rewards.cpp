// GameController: the rewards that follow a rewarded action — the reward dispatch (10 stamina
// or the requested hint), the daily reward (20 stamina) — and the stamina popup that shows
// every change of the stock. The timed steps hold nothing but weak references and find the
// panels they close by name on the root, checking what they find.
#include <string>
#include <utility>

#include "game/core/GameRules.h"
#include "game/core/GameController.h"
#include "game/core/Panels.h"
#include "game/core/RewardDialogs.h"
#include "game/core/SoundEffects.h"
#include "game/economy/DataController.h"
#include "game/host/GameLog.h"
#include "game/ui/UIVeltrum/UI_UIQuestion.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "gui/Toolkit.h"
#include "gui/Transition.h"
#include "tween/Sequence.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

constexpr double kRewardDelay = 0.016;
constexpr double kPopupDelay = 0.05;
constexpr double kPopupShown = 0.755;

constexpr const char* kQuestionName = "UI_UIQuestion";

void grantStamina(int amount) {
  if (auto* data = DataController::Instance()) data->setTiLi(amount, false);
}

// "+5" for a gain, "-5" for a loss.
std::string signedText(int num) { return num > 0 ? "+" + std::to_string(num) : std::to_string(num); }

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

void GameController::effectTiLi(int num) {
  if (num == 0) return;
  auto popup = UIVeltrum::UI_UITiLiEffect::CreateInstance();
  if (!popup) {
    Log::Error("dialogs: the stamina popup cannot be made");
    return;
  }
  fitToRoot(*popup);
  popup->m_ntili->setText(signedText(num));
  if (num > 0) sfx::play(sfx::kStaminaGain);
  popup->m_t1->play();
  // Held here until it goes on the root: nothing else owns it for those 0.05 s.
  waitingPopups_.push_back(popup);
  gui::WeakRef<gui::Object> weak = popup;
  sequenceOwnedBy(this->weak())
      ->appendInterval(kPopupDelay)
      .appendCallback([weak] {
        if (auto* controller = Instance()) controller->putPopupOnRoot(weak);
      })
      .appendInterval(kPopupShown)
      .appendCallback([weak] { closePanel(weak); });
}

void GameController::putPopupOnRoot(const gui::WeakRef<gui::Object>& popup) {
  auto held = popup.lock();
  if (!held) return;
  std::erase(waitingPopups_, held);
  if (!held->isDisposed()) gui::toolkit().root().addChild(held);
}

}  // namespace game
