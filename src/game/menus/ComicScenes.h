#pragma once
// The comic scenes "ManHua01", "ManHua02", "Help" and "EndScene" (being written).

#include <string>

#include "engine/SceneManager.h"

namespace game {

// Builds the named comic scene into the scene being loaded.
void buildComicScene(engine::SceneManager& scenes, const std::string& name);

}  // namespace game
