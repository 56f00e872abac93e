#pragma once
// Which script drives the level scene of each scene word ("yasuobinggan", "gutou", ...).

#include <string_view>

#include "engine/SceneManager.h"

namespace game {

// Spawns a level's script into the scene being built.
using SpawnLevelScript = void (*)(engine::SceneManager& scenes);

// The script of the scene word's level, or null when none has been written for it.
SpawnLevelScript levelScriptFor(std::string_view sceneWord);

}  // namespace game
