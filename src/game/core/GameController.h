#pragma once
// The game's long-lived controller: the level and achievement tables with their lookups, every
// change of scene (with the loading and level-intro panels), the dialog service and the reward
// dispatch. Lives on an object of the entry scene and survives every scene load.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "game/core/GameRecords.h"

namespace game {

class GameController : public engine::SceneObject {
 public:
  GameController() : engine::SceneObject("GameController") {}

  // The registered instance, or null.
  static GameController* Instance();

  // ---- tables -------------------------------------------------------------------------------
  std::string LevelScenesJson;
  std::string AchievementsJson;
  std::vector<LevelScenes> mLevelScenesList;
  std::string getLevelScenesName(const std::string& Index) const;
  std::optional<Achievements> getAchievementsInfo(const std::string& Index) const;

  // ---- scene flow -----------------------------------------------------------------------------
  std::optional<LevelScenes> mLevelScenes;
  bool isFromStoryList = false;
  void ChangeSceneToMain();
  void ChangeSceneToLevel(const std::string& levelIndex);
  void ChangeSceneToNextLevel();
  void ChangeSceneToReplayLevel();
  void ChangeSceneToStory(int index);
  void ChangeSceneToEnd();
  void ChangeSceneToHelp();
  int getCurrentLevelIndex() const;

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
  void effectTiLi(int num);
  void callback_Reward();
  void callback_Reward2();

 protected:
  // Loads the level and achievement tables (a missing or malformed table throws TableError).
  void awake() override;
};

// The running level's key, from the active scene's name.
std::string currentLevelKey();

}  // namespace game
