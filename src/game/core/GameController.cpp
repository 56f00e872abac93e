// GameController: creation (the level and achievement tables) and the lookups over them.
#include "game/core/GameController.h"

#include <string>

#include "engine/App.h"
#include "engine/SceneManager.h"
#include "game/core/Singleton.h"
#include "game/core/TableAssets.h"
#include "game/host/GameLog.h"

namespace game {

GameController* GameController::Instance() { return findInstance<GameController>(); }

void GameController::awake() {
  if (!registerSingleton(*this)) return;
  try {
    LevelScenesJson = loadTableText("LevelScenes");
    AchievementsJson = loadTableText("Achievements");
    mLevelScenesList = parseLevelScenes(LevelScenesJson);
    parseAchievements(AchievementsJson);  // checked once; every lookup parses it afresh
  } catch (const TableError& e) {
    Log::Error("the game cannot start", e);
    throw;
  }
}

std::string GameController::getLevelScenesName(const std::string& Index) const {
  for (const auto& record : mLevelScenesList) {
    if (record.Index == Index) return record.SceneName;
  }
  return {};
}

// The whole table is scanned: a later record with the same key wins.
std::optional<Achievements> GameController::getAchievementsInfo(const std::string& Index) const {
  std::optional<Achievements> found;
  try {
    for (auto& record : parseAchievements(AchievementsJson)) {
      if (record.Index == Index) found = std::move(record);
    }
  } catch (const TableError& e) {
    Log::Error("achievement lookup", e);
  }
  return found;
}

std::string currentLevelKey() {
  auto* app = engine::App::current();
  return app ? levelKeyOf(app->scenes().activeName()) : std::string();
}

}  // namespace game
