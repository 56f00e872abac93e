// GameController: the modal dialogs any scene can open over itself — a hint, a message, two
// yes/no questions, the stamina-shortage dialog and the daily-reward dialog. Each is a panel
// of "UIVeltrum" shown on the UI root; a button that closes it removes and disposes it. The
// handlers hold their panel weakly and reach the controller afresh, so a handler outliving
// either does nothing.
#include <string>
#include <utility>

#include "engine/App.h"
#include "engine/Clock.h"
#include "game/core/GameController.h"
#include "game/core/Panels.h"
#include "game/core/Prefs.h"
#include "game/core/RewardDialogs.h"
#include "game/core/SoundEffects.h"
#include "game/economy/DataController.h"
#include "game/economy/DayHelper.h"
#include "game/host/GameLog.h"
#include "game/host/adController.h"
#include "gui/Button.h"
#include "gui/Event.h"
#include "gui/TextField.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

constexpr const char* kTiLiName = "m_UI_UITiLi";
constexpr const char* kNewDayName = "m_UI_UITiLiNewDay";

// Close button: removes and disposes its own panel.
template <class Panel>
void closeOnClick(gui::Object& button, const gui::Ref<Panel>& panel) {
  gui::WeakRef<gui::Object> weak = panel;
  onClick(button, [weak] { closePanel(weak); });
}

// The hint number shown for a request, and the hint state it raises (one step at a time).
struct TipStep {
  int shown;
  int newState;  // -1: unchanged
};

TipStep tipStepFor(int requested, int state) {
  switch (requested) {
    case 0:
    case 1: return {1, state == 0 ? 1 : -1};
    case 2: return {2, state == 1 ? 2 : -1};
    case 3: return {3, state == 2 ? 3 : -1};
    default: return {requested, -1};
  }
}

std::string localText(const std::string& key) {
  auto* data = DataController::Instance();
  return data ? data->getLocalValue(key) : std::string();
}

template <class Panel>
gui::Ref<Panel> makePanel(const char* what) {
  auto panel = Panel::CreateInstance();
  if (!panel) Log::Error(std::string("dialogs: the ") + what + " cannot be made");
  return panel;
}

// The yes/no questions differ only in their component.
template <class Panel>
void showQuestion(const std::string& keyTitle, const std::string& keyMsg, GameController::Action ok,
                  GameController::Action no) {
  auto panel = makePanel<Panel>("yes/no question");
  if (!panel) return;
  panel->m_lblTitle->setText(localText(keyTitle));
  panel->m_lblContent->setText(localText(keyMsg));
  gui::WeakRef<gui::Object> weak = panel;
  onClick(*panel->m_btnNo, [weak, no = std::move(no)] {
    if (no) no();
    closePanel(weak);
  });
  onClick(*panel->m_btnYes, [weak, ok = std::move(ok)] {
    if (ok) ok();
    closePanel(weak);
  });
  showOnRoot(panel);
}

bool onIPhone() {
  auto* app = engine::App::current();
  return app && app->platform() == engine::Platform::IPhone;
}

// As the stamina-shortage dialog's No button does: the banner goes (not on iOS), then the dialog.
void closeTiLiNotEnough(const gui::Ref<gui::Object>& dialog) {
  if (!onIPhone()) {
    if (auto* ads = adController::instance()) ads->remove_banner();
  }
  closePanel(dialog);
}

}  // namespace

void closeTiLiNotEnoughIfOpen() {
  if (auto dialog = findOnRoot<UIVeltrum::UI_UITiLi>(kTiLiName)) closeTiLiNotEnough(dialog);
}

void closeNewDayRewardIfOpen() {
  if (auto dialog = findOnRoot<UIVeltrum::UI_UITiLiNewDay>(kNewDayName)) closePanel(dialog);
}

void GameController::showTips(int c_num) {
  auto* data = DataController::Instance();
  if (!data) return;
  const std::string levelKey = currentLevelKey();
  const TipStep step = tipStepFor(c_num, data->getLevelTipsState(levelKey));
  if (step.newState >= 0) data->setLevelTipsState(levelKey, step.newState);
  auto panel = makePanel<UIVeltrum::UI_UIYes>("hint dialog");
  if (!panel) return;
  // The title keeps the component's own text.
  panel->m_lblContent->setText(data->getLevelTip(lowerAscii(levelKey), step.shown));
  closeOnClick(*panel->m_btnClose, panel);
  showOnRoot(panel);
  sfx::play(sfx::kHintReveal);
}

void GameController::showMessage(const std::string& keyTitle, const std::string& keyMsg) {
  auto panel = makePanel<UIVeltrum::UI_UIYes>("message dialog");
  if (!panel) return;
  panel->m_lblTitle->setText(localText(keyTitle));
  panel->m_lblContent->setText(localText(keyMsg));
  closeOnClick(*panel->m_btnClose, panel);
  showOnRoot(panel);
}

void GameController::showYNMessage(const std::string& keyTitle, const std::string& keyMsg, Action callback_btnOK,
                                   Action callback_btnNo) {
  showQuestion<UIVeltrum::UI_UIYesNo>(keyTitle, keyMsg, std::move(callback_btnOK), std::move(callback_btnNo));
}

void GameController::showYNMessage2(const std::string& keyTitle, const std::string& keyMsg, Action callback_btnOK,
                                    Action callback_btnNo) {
  showQuestion<UIVeltrum::UI_UIYesNo2>(keyTitle, keyMsg, std::move(callback_btnOK), std::move(callback_btnNo));
}

void GameController::ShowTiLINotEnough() {
  auto panel = makePanel<UIVeltrum::UI_UITiLi>("stamina-shortage dialog");
  if (!panel) return;
  panel->setName(kTiLiName);
  gui::WeakRef<gui::Object> weak = panel;
  onClick(*panel->m_btnNo, [weak] {
    if (auto dialog = gui::lockAlive(weak)) closeTiLiNotEnough(dialog);
  });
  // The dispatch grants the +10 and closes the dialog a step later.
  onClick(*panel->m_btnYes, [] {
    auto* controller = Instance();
    if (!controller) return;
    controller->isTiliReward = true;
    controller->callback_Reward();
  });
  showOnRoot(panel);
}

void GameController::ShowNewDayReward() {
  auto panel = makePanel<UIVeltrum::UI_UITiLiNewDay>("daily-reward dialog");
  if (!panel) return;
  panel->setName(kNewDayName);
  // No: the day stays unrecorded, so the offer comes again at the next entry into the menu.
  closeOnClick(*panel->m_btnNo, panel);
  gui::WeakRef<gui::Object> weak = panel;
  onClick(*panel->m_btnYes, [weak] {
    closePanel(weak);
    if (auto* ads = adController::instance()) {
      ads->request_video([] {
        if (auto* controller = Instance()) controller->callback_Reward2();
      });
    }
    // Recorded on Yes, whatever becomes of the video.
    if (auto* app = engine::App::current()) {
      Prefs::setQianDaoLastTime(std::to_string(UnixTimeUtil::DateTimeToUnixTime(app->clock().now())));
    }
  });
  showOnRoot(panel);
}

}  // namespace game
