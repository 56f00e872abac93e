#include "game/ui/UIVeltrum/UI_UIAchievement.h"

#include "game/ui/UIVeltrum/UI_achieveitem.h"

namespace UIVeltrum {

void UI_UIAchievement::Init() {
  // filled in by the menu code: the tab buttons m_n72 / m_n103, the split of the ending table,
  // one tile per ending into m_n68 and m_n100, the counts in m_n101 and m_n83, then
  // updateAllNewNumber().
}

void UI_UIAchievement::itemClearClicked(gui::EventContext& ctx) { selectTile(ctx); }

void UI_UIAchievement::itemLoseClicked(gui::EventContext& ctx) { selectTile(ctx); }

void UI_UIAchievement::selectTile(gui::EventContext& ctx) {
  m_UI_achieveitem = std::dynamic_pointer_cast<UI_achieveitem>(ctx.dataObject());
  showAchievementDetail();
}

void UI_UIAchievement::showAchievementDetail() {
  // filled in by the menu code: the detail panel of the tile's ending (title, picture, text,
  // new badge), clearing the ending's new mark.
}

void UI_UIAchievement::updateAllNewNumber() {
  // filled in by the menu code: counts of new success (1) and failure (-1) endings into
  // m_comRedPointTipLeft and m_comRedPointTipRight, each hidden at 0.
}

}  // namespace UIVeltrum
