#pragma once
// The achievement book: every ending of every level, success and failure endings in two lists
// of picture tiles, the count of reached endings per list, two tab buttons with a red badge
// counting the new endings of each, and a detail panel per ending.

#include <vector>

#include "game/core/GameRecords.h"
#include "game/economy/ProgressDictionary.h"
#include "game/level/LevelReplays.h"
#include "gui/Event.h"
#include "gui/Types.h"
#include "ui/UIVeltrum.h"

namespace UIVeltrum {

class UI_UIAchievement : public UI_UIAchievementBase {
 public:
  // Reads the ending table from the game controller (empty, with an error in the log, when
  // there is none or its text is not the table).
  UI_UIAchievement();

  // The whole ending table (read when the book is constructed), and its success and failure
  // endings in table order (split by Init).
  std::vector<game::Achievements> AchievementsList;
  std::vector<game::Achievements> AchievementsListOfClear;
  std::vector<game::Achievements> AchievementsListOfLose;

  // The tile tapped last (weak: tiles belong to the book's lists).
  gui::WeakRef<UI_achieveitem> m_UI_achieveitem;

  // Fills both lists with tiles, the counts and the tab badges, and wires the tabs and tiles,
  // from the store as it stands. Calling it again fills the book afresh.
  void Init();
  // Item-click handlers of the two lists: the tapped tile becomes m_UI_achieveitem and its
  // detail opens.
  void itemClearClicked(gui::EventContext& ctx);
  void itemLoseClicked(gui::EventContext& ctx);
  // Opens the detail panel of m_UI_achieveitem's ending on the root and, for a reached ending,
  // clears its new mark in the store. Nothing happens when that tile has gone.
  void showAchievementDetail();
  // Recounts the new endings of the table into the two tab badges, each hidden at 0.
  void updateAllNewNumber();

  // Where the player is: the ending of the detail last opened, the tab on show, how far its
  // list is scrolled.
  game::BookPlace place() const;
  // Back where the player was (after a replay): the tab, the scroll, and the ending's detail
  // open again. Call after Init.
  void returnTo(const game::BookPlace& place);

 private:
  // The same over flags already read (a fill of the book reads them once).
  void updateAllNewNumber(const game::ProgressDictionary& isNew);
  void wireTabs();
  void selectTile(gui::EventContext& ctx);
  // The detail's "再看一次", for a collected ending whose replay the build made.
  void offerReplay(UI_UIAchievementDetail& detail, const game::Achievements& ending);
  void showTab(bool failures);
};

}  // namespace UIVeltrum
