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
#include "gui/Types.h"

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
  // SceneName of the first level record with this Index; empty when none has it.
  std::string getLevelScenesName(const std::string& Index) const;
  // The last achievement record with this Index (the table is parsed afresh); none if no match.
  std::optional<Achievements> getAchievementsInfo(const std::string& Index) const;

  // ---- scene flow -----------------------------------------------------------------------------
  // The level last started through ChangeSceneToLevel; none before the first start.
  std::optional<LevelScenes> mLevelScenes;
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
  // Index of mLevelScenes as a number; 0 before any level was started.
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
  // Reward dispatch: 0.016 s later +10 stamina (and the stamina-shortage dialog closes) when
  // isTiliReward was set, else the hint tipsIndex (and the open question panel refreshes).
  void callback_Reward();
  // The daily reward: +20 stamina at once; the daily-reward dialog closes 0.016 s later if open.
  void callback_Reward2();

 protected:
  // Loads the level and achievement tables; a missing or malformed table is logged and throws
  // TableError naming it, which stops the boot.
  void awake() override;

 private:
  // Moves a stamina popup from waitingPopups_ onto the root, unless it has gone meanwhile.
  void putPopupOnRoot(const gui::WeakRef<gui::Object>& popup);

  // Stamina popups made but not yet on the root (they go on it 0.05 s after they are made).
  std::vector<gui::Ref<gui::Object>> waitingPopups_;
};

// The running level's key, from the active scene's name.
std::string currentLevelKey();

}  // namespace game
