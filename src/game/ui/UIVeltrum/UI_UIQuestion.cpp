#include "game/core/GameRules.h"
#include "game/ui/UIVeltrum/UI_UIQuestion.h"

#include "game/core/GameController.h"
#include "game/economy/DataController.h"
#include "gui/Button.h"
#include "gui/TextField.h"

namespace UIVeltrum {

namespace {

constexpr const char* kUnlocked = "已解锁";
// The second hint's caption once the first is open: its turn has come ("先看提示一" no longer holds).
constexpr const char* kFree = "免费查看";

// On: touchable and in colour; off: untouchable and grey.
void setOn(const gui::Ref<UI_Button>& button, bool on) {
  if (button) button->setEnabled(on);
}

void markUnlocked(const gui::Ref<gui::TextField>& text) {
  if (text) text->setText(kUnlocked);
}

}  // namespace

// The buttons of the unlocked hints and of the next one are on; the level skip turns on once
// two hints are unlocked. A hint state out of range changes nothing.
void UI_UIQuestion::updateQuestionButtons() {
  auto* data = game::DataController::Instance();
  if (!data || isDisposed()) return;
  const int unlocked = data->getLevelTipsState(game::currentLevelKey());
  if (unlocked < 0 || unlocked > game::rules::kHintsPerLevel) return;
  setOn(m_btnTip01, true);
  setOn(m_btnTip02, unlocked >= 1);
  setOn(m_btnTip03, unlocked >= 2);
  if (unlocked >= 1) markUnlocked(m_n43);
  if (unlocked >= 2) markUnlocked(m_n46);
  else if (unlocked == 1 && m_n46) m_n46->setText(kFree);
  if (unlocked >= game::rules::kHintsPerLevel) markUnlocked(m_n49);
}

}  // namespace UIVeltrum
