#include "game/levels/LevelScripts.h"

// Written at configure time from the level table: every level whose script file exists.
#include "LevelScriptList.h"

#include <charconv>

namespace game {

SpawnLevelScript levelScriptFor(std::string_view sceneWord) {
  for (const auto& [word, spawn] : generated::kLevelScripts) {
    if (word == sceneWord) return spawn;
  }
  return nullptr;
}

std::vector<int> scriptedLevels(const std::vector<LevelScenes>& table) {
  std::vector<int> levels;
  for (const auto& record : table) {
    if (!levelScriptFor(levelKeyOf(record.SceneName))) continue;
    int number = 0;
    const auto* end = record.Index.data() + record.Index.size();
    if (const auto [at, error] = std::from_chars(record.Index.data(), end, number); error == std::errc{} && at == end) {
      levels.push_back(number);
    }
  }
  return levels;
}

}  // namespace game
