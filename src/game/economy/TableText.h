#pragma once
// The tables as the progress code reads them: parsed afresh, on every call, from the texts that
// the GameTables (levels, endings) and DataController (tips) hold, so nothing is cached. The
// boot has already refused a malformed asset; a text that still cannot be parsed (or a game
// without its tables) reads as an empty table, with an error in the log.

#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameRecords.h"

namespace game {

std::vector<LevelScenes> levelTableAfresh();
std::vector<Achievements> achievementTableAfresh();
std::vector<LevelTips> tipsTableAfresh(const std::string& tipsJson);

// The text before the first underscore: the level key of an ending key ("bridge_-1" gives
// "bridge"); the whole text when it has none.
std::string_view beforeFirstUnderscore(std::string_view key);

}  // namespace game
