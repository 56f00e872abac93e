#include "game/ui/UIVeltrum/UI_TiliPanel.h"

#include <cmath>
#include <cstdio>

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

void UI_TiliPanel::Init() {
  // filled in by the menu code: put ProcessSecondPassed and ProcessTiLiChanged into the stamina
  // clock's slots (weakly: a disposed panel gets no updates), run the stamina slot once, and add
  // ShowTiliAddUI to this panel's click event.
}

void UI_TiliPanel::ProcessTiLiChanged() {
  // filled in by the menu code: showTiLi with the stamina clock's getTiLi().
}

void UI_TiliPanel::ProcessSecondPassed() {
  // filled in by the menu code: showAwardTime with the stamina clock's getAwardTime().
}

void UI_TiliPanel::ShowTiliAddUI(gui::EventContext&) {
  // filled in by the menu code: the dialog service's stamina-shortage dialog.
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
