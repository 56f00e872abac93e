#pragma once
// The achievement book: every ending of every level, success and failure endings in two lists.

#include <vector>

#include "game/core/GameRecords.h"
#include "gui/Event.h"
#include "gui/Types.h"
#include "ui/UIVeltrum.h"

namespace UIVeltrum {

class UI_UIAchievement : public UI_UIAchievementBase {
 public:
  // The whole ending table (read when the book is constructed), and its success and failure
  // endings in table order (split by Init).
  std::vector<game::Achievements> AchievementsList;
  std::vector<game::Achievements> AchievementsListOfClear;
  std::vector<game::Achievements> AchievementsListOfLose;

  // The tile tapped last (weak: tiles belong to the book's lists).
  gui::WeakRef<UI_achieveitem> m_UI_achieveitem;

  // Fills both lists with tiles, the counts and the tab badges, and wires the tabs and tiles.
  void Init();
  // Item-click handlers of the two lists: the tapped tile becomes m_UI_achieveitem and its
  // detail opens.
  void itemClearClicked(gui::EventContext& ctx);
  void itemLoseClicked(gui::EventContext& ctx);
  // Opens the detail panel of m_UI_achieveitem's ending.
  void showAchievementDetail();
  // Recounts the new endings into the two tab badges.
  void updateAllNewNumber();

 private:
  void selectTile(gui::EventContext& ctx);
};

}  // namespace UIVeltrum
