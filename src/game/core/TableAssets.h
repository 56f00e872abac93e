#pragma once
// The table assets as the boot reads them: by name from the running App's assets. A table that
// is missing or malformed stops the boot with a TableError naming it.

#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameRecords.h"

namespace engine {
class App;
}

namespace game {

// The text of the asset `name` of the running App; TableError "<name>: the table asset is
// missing" when there is none.
std::string loadTableText(std::string_view name);

// Reads and parses "LevelScenes", "Achievements" and "Tip" from `app`, so that a launch with a
// broken table fails before its first frame. Returns the level table (its scenes are
// registered by name).
std::vector<LevelScenes> checkTables(engine::App& app);

}  // namespace game
