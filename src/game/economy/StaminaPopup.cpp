// DataController: the stamina popup that shows every change of the stock, "+5" or "-5", from
// 0.05 s to 0.805 s after the change. The timed steps belong to this controller and hold the
// popup weakly: a popup closed early is left alone.
#include <string>

#include "engine/LiveRef.h"
#include "game/core/GameLog.h"
#include "game/core/Panels.h"
#include "game/core/SoundEffects.h"
#include "game/economy/DataController.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "gui/Toolkit.h"
#include "gui/Transition.h"
#include "tween/Sequence.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

constexpr double kPopupDelay = 0.05;
constexpr double kPopupShown = 0.755;

// "+5" for a gain, "-5" for a loss.
std::string signedText(int num) { return num > 0 ? "+" + std::to_string(num) : std::to_string(num); }

}  // namespace

void DataController::effectTiLi(int num) {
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
      .appendCallback(engine::bound(*this, [weak](DataController& data) { data.putPopupOnRoot(weak); }))
      .appendInterval(kPopupShown)
      .appendCallback([weak] { closePanel(weak); });
}

void DataController::putPopupOnRoot(const gui::WeakRef<gui::Object>& popup) {
  auto held = popup.lock();
  if (!held) return;
  std::erase(waitingPopups_, held);
  if (!held->isDisposed()) gui::toolkit().root().addChild(held);
}

}  // namespace game
