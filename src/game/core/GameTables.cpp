#include "game/core/GameTables.h"

#include <charconv>
#include <string>

#include "engine/App.h"
#include "engine/SceneManager.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/core/TableAssets.h"

namespace game {

GameTables* GameTables::Instance() { return findInstance<GameTables>(); }

void GameTables::loadTables() {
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

std::string GameTables::getLevelScenesName(const std::string& Index) const {
  for (const auto& record : mLevelScenesList) {
    if (record.Index == Index) return record.SceneName;
  }
  return {};
}

// The whole table is scanned: a later record with the same key wins.
std::optional<Achievements> GameTables::getAchievementsInfo(const std::string& Index) const {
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

// Before any level was started there is no current level: 0 (the next level is then "1").
int GameTables::getCurrentLevelIndex() const {
  if (!mLevelScenes) return 0;
  const std::string& text = mLevelScenes->Index;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) {
    Log::Error("scene flow: the level number \"" + text + "\" is not a number");
    return 0;
  }
  return value;
}

std::string currentLevelKey() {
  auto* app = engine::App::current();
  return app ? levelKeyOf(app->scenes().activeName()) : std::string();
}

}  // namespace game
