#include "game/flow/UI_TiliPanel.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "game/economy/DataController.h"
#include "game/economy/PanelSlot.h"
#include "game/flow/GameController.h"
#include "gui/TextField.h"

namespace UIVeltrum {

namespace {

// At least two digits, zero-padded, the minus sign in front ("-01", "04", "123").
std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, v < 0 ? "-%02d" : "%02d", v < 0 ? -v : v);
  return buf;
}

}  // namespace

// The clock keeps one callback per slot, so the panel initialised last is the one kept up to
// date; the slots hold this panel weakly, and a disposed panel gets no further updates.
void UI_TiliPanel::Init() {
  auto* data = game::DataController::Instance();
  if (!data || isDisposed()) return;
  const gui::WeakRef<UI_TiliPanel> me = std::static_pointer_cast<UI_TiliPanel>(self());
  data->ActionOneSecondPassed = game::panelSlot(me, [](UI_TiliPanel& panel) { panel.ProcessSecondPassed(); });
  data->ActionTiLiChanged = game::panelSlot(me, [](UI_TiliPanel& panel) { panel.ProcessTiLiChanged(); });
  ProcessTiLiChanged();
  // The countdown too: the package's placeholder would show until the clock's next second.
  ProcessSecondPassed();
  on(gui::EventType::Click, [](gui::EventContext& ctx) {
    if (auto* panel = dynamic_cast<UI_TiliPanel*>(ctx.sender())) panel->ShowTiliAddUI(ctx);
  });
}

void UI_TiliPanel::ProcessTiLiChanged() {
  if (auto* data = game::DataController::Instance()) showTiLi(data->getTiLi());
}

void UI_TiliPanel::ProcessSecondPassed() {
  if (auto* data = game::DataController::Instance()) showAwardTime(static_cast<int>(data->getAwardTime()));
}

void UI_TiliPanel::ShowTiliAddUI(gui::EventContext&) {
  if (auto* controller = game::GameController::Instance()) controller->ShowTiLINotEnough();
}

std::string UI_TiliPanel::GetTime(int time) {
  // Single precision, as the countdown has always been computed.
  const float t = static_cast<float>(time - 1);
  const float minutes = std::floor(t / 60.0f);
  const float seconds = std::floor(t - minutes * 60.0f);
  return twoDigits(static_cast<int>(minutes)) + ":" + twoDigits(static_cast<int>(seconds));
}

void UI_TiliPanel::showTiLi(int tili) {
  if (m_ntili) m_ntili->setText(std::to_string(tili));
}

void UI_TiliPanel::showAwardTime(int secondsLeft) {
  if (m_n107 && m_n107->m_ntiliTime) m_n107->m_ntiliTime->setText(GetTime(secondsLeft));
}

}  // namespace UIVeltrum
