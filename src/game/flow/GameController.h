#pragma once
// The game's long-lived controller: the holder of the tables (GameTables), every change of scene
// (with the loading and level-intro panels), the dialog service and the reward dispatch. Lives on
// an object of the entry scene and survives every scene load. Files by concern: SceneFlow.cpp,
// DialogService.cpp, Rewards.cpp.

#include <functional>
#include <string>

#include "game/core/GameTables.h"

namespace game {

class GameController : public GameTables {
 public:
  GameController() : GameTables("GameController") {}

  // The registered instance, or null.
  static GameController* Instance();

  // ---- scene flow -----------------------------------------------------------------------------
  bool isFromStoryList = false;
  // The loading panel with the intro lines, "Main" after 0.5 s; 2.5 s after the call, on a new
  // calendar day, the daily-reward dialog.
  void ChangeSceneToMain();
  // The level-intro panel (title `levelIndex` as given, the level's name), the level's scene
  // after 2 s. Starts the music.
  void ChangeSceneToLevel(const std::string& levelIndex);
  // After level 20 the second comic (isFromStoryList false), after 40 the ending scene, else
  // the next level.
  void ChangeSceneToNextLevel();
  void ChangeSceneToReplayLevel();
  // "ManHua0" + index, at once.
  void ChangeSceneToStory(int index);
  void ChangeSceneToEnd();
  void ChangeSceneToHelp();

  // ---- dialog service and rewards -----------------------------------------------------------------
  bool isTiliReward = false;
  int tipsIndex = 0;
  int currentAchievementIndex = 0;
  using Action = std::function<void()>;
  void showTips(int c_num);
  void showMessage(const std::string& keyTitle, const std::string& keyMsg);
  void showYNMessage(const std::string& keyTitle, const std::string& keyMsg, Action callback_btnOK, Action callback_btnNo);
  void showYNMessage2(const std::string& keyTitle, const std::string& keyMsg, Action callback_btnOK, Action callback_btnNo);
  void ShowTiLINotEnough();
  void ShowNewDayReward();
  // The stamina popup of a change of `num` (DataController::effectTiLi).
  void effectTiLi(int num);
  // Reward dispatch: 0.016 s later +10 stamina (and the stamina-shortage dialog closes) when
  // isTiliReward was set, else the hint tipsIndex (and the open question panel refreshes).
  void callback_Reward();
  // The daily reward: +20 stamina at once; the daily-reward dialog closes 0.016 s later if open.
  void callback_Reward2();

 protected:
  // Loads the tables (GameTables::loadTables): a missing or malformed one stops the boot.
  void awake() override;
};

}  // namespace game
