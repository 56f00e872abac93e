#pragma once
// The two dialogs the reward dispatch closes once their reward is granted, found on the UI root
// by their names ("m_UI_UITiLi", "m_UI_UITiLiNewDay"). A dialog that is not there, or a child of
// that name that is something else, is left alone.

namespace game {

// As the stamina-shortage dialog's No button would: the banner goes (not on iOS), then the dialog.
void closeTiLiNotEnoughIfOpen();
// As the daily-reward dialog's No button would.
void closeNewDayRewardIfOpen();

}  // namespace game
