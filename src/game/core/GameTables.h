#pragma once
// The level and ending tables as the boot read them, and the level being played: what the
// progress code, the panels and the scene flow all read. The one object that holds them is the
// game's long-lived GameController (game/flow), which derives from this; code below the flow
// reaches them as GameTables::Instance().

#include <optional>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "game/core/GameRecords.h"

namespace game {

class GameTables : public engine::SceneObject {
 public:
  using engine::SceneObject::SceneObject;

  // The registered holder (the GameController), or null.
  static GameTables* Instance();

  std::string LevelScenesJson;
  std::string AchievementsJson;
  std::vector<LevelScenes> mLevelScenesList;
  // SceneName of the first level record with this Index; empty when none has it.
  std::string getLevelScenesName(const std::string& Index) const;
  // The last achievement record with this Index (the table is parsed afresh); none if no match.
  std::optional<Achievements> getAchievementsInfo(const std::string& Index) const;

  // The level last started through the scene flow; none before the first start.
  std::optional<LevelScenes> mLevelScenes;
  // Index of mLevelScenes as a number; 0 before any level was started.
  int getCurrentLevelIndex() const;

 protected:
  // Loads the level and achievement tables; a missing or malformed table is logged and throws
  // TableError naming it, which stops the boot.
  void loadTables();
};

// The running level's key, from the active scene's name.
std::string currentLevelKey();

}  // namespace game
