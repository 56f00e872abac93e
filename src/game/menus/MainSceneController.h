#pragma once
// The main menu, the scene the game comes back to between levels: the title page, the chapter
// page and the level lists of UIMain, the stamina panel, the red badge of new endings, the
// first-run guide hand, and the panels the menu opens (the achievement book, the settings, the
// about panel, the how-to-play overlay, the story list).
//
// Every handler the menu wires holds the controller weakly: a click or a delayed step that
// arrives after the scene has gone does nothing. The panels it keeps track of are held weakly
// too: the root owns them while they show.

#include <optional>
#include <string>

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "game/level/LevelReplays.h"
#include "gui/Event.h"
#include "gui/Types.h"

namespace UIVeltrum {
class UI_UIMain;
class UI_UIAchievement;
class UI_UISeting;
class UI_UIStorys;
class UI_UIAbout;
class UI_btnLevelInGList;
}  // namespace UIVeltrum

namespace game {

class MainSceneController : public engine::SceneObject {
 public:
  // Pages of a level button's m_c1 the menu sets.
  static constexpr int kLevelPlayable = 0;
  static constexpr int kLevelChosen = 1;
  static constexpr int kLevelCleared = 2;  // playable, with the mark of a good ending reached
  static constexpr int kLevelLocked = 4;
  static constexpr int kLevelComingSoon = 5;  // a level of the chapter still being made
  // The page of UIMain's m_c1 that shows the level lists.
  static constexpr int kLevelsPage = 2;
  // How long the chosen button shows before the scene changes.
  static constexpr float kStartDelay = 0.5f;

  MainSceneController() : engine::SceneObject("MainSceneController") {}

  // The panels opened last (each replaced when it is opened again; gone once closed).
  gui::WeakRef<UIVeltrum::UI_UIMain> m_UI_UIMain;
  gui::WeakRef<UIVeltrum::UI_UIAchievement> m_UI_UIAchievement;
  gui::WeakRef<UIVeltrum::UI_UISeting> m_UI_UISeting;
  gui::WeakRef<UIVeltrum::UI_UIStorys> m_UI_UIStorys;
  gui::WeakRef<UIVeltrum::UI_UIAbout> m_UI_UIAbout;

  // Builds the menu: UIMain full-screen, the music, the buttons, the level lists, the guide,
  // the badge, the stamina panel, and page 2 when coming back from a level. Runs before the
  // scene's first frame.
  void Init();

  // ---- the level lists ------------------------------------------------------------------------
  // Numbers every button of both lists (1.., 21..), gives it its level's state and wires both
  // lists' item clicks to itemLevelClicked.
  void initLevelItems();
  // Chapter 1: playable when the level is open (or every level is, IsOpenAll), cleared when
  // its good ending has been reached too, else locked. Chapter 2: coming soon.
  void itemStateUpdate();
  // A level button was tapped: a playable chapter-1 level is paid for, shown chosen and entered
  // half a second later; chapter 2 says it is coming soon. Chosen and locked buttons ignore it.
  void itemLevelClicked(gui::EventContext& ctx);

  // ---- the badge and the guide --------------------------------------------------------------
  // Shows the number of endings marked new (flag 1 or -1) on the red badge; hidden at 0.
  void updateRedPoint();
  // The start button: the title animation stops; on a first run the hand points at chapter 1.
  void OnBtnStartCallback();
  // The chapter buttons show their chapter's list; on a first run the hand points at level 1.
  void OnClickedChapter();
  void OnClickedChapter2();

  // ---- the panels (MainScenePanels.cpp) -------------------------------------------------------
  // The achievement book, filled over the next frames behind the waiting pane.
  void OnBtnAchieveCallback();
  // Fills the book, then hides the waiting pane (runs over frames).
  engine::Routine startLoad();
  // The book's return: the badge is recounted, the book closes, an interstitial is asked for.
  void OnBtnReturnCallback();
  void OnBtnSettingCallback();
  void OnBtnAboutCallback();
  // The how-to-play overlay: its little scene loops at half speed until it is closed.
  void OnBtnHowToPlayCallback();
  // The story list, centred on the root as "UI_UIStorys".
  void OnBtnStoryCallback();

 protected:
  void start() override { Init(); }
  // A scene change that did not come through a level choice (the story list clears the root
  // itself) still takes the menu and its panels off the root.
  void onDestroy() override;

 private:
  void wireButtons(UIVeltrum::UI_UIMain& menu);
  // The return button of the chapter page: back to the title page, whose animation plays again.
  void OnBtnReturn1Callback();
  // The level to enter after paying for it: the prologue comic first when level 1 is chosen
  // and the prologue has not been seen, else the level itself.
  void enterChosenLevel(const std::string& levelNumber);
  // The guide hand follows the menu's page on a first run: the start button on the title page,
  // chapter 1 on the chapter page, level 1 on the level lists.
  void guideFollowsPage();
  bool guideIsOn() const;
  // Back from watching an ending again: the book opens where the player left it.
  std::optional<BookPlace> bookPlace_;
};

}  // namespace game
