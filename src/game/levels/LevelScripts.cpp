#include "game/levels/LevelScripts.h"

// Written at configure time from the level table: every level whose script file exists.
#include "LevelScriptList.h"

namespace game {

SpawnLevelScript levelScriptFor(std::string_view sceneWord) {
  for (const auto& [word, spawn] : generated::kLevelScripts) {
    if (word == sceneWord) return spawn;
  }
  return nullptr;
}

}  // namespace game
