/*
 * Runs each table's parser through one shared guard that turns its exception into an empty list,
 * so callers loop over the result without handling failure.
 */
#include "game/economy/TableText.h"

#include "game/core/GameLog.h"
#include "game/core/GameTables.h"

namespace game {

namespace {

// The return type is whatever the parser yields, so it must be constructible from empty braces.
template <class Parse>
auto parseOrEmpty(const std::string& text, std::string_view asset, Parse parse) -> decltype(parse(text, asset)) {
  try {
    return parse(text, asset);
  } catch (const std::exception& e) {  // TableError, or anything a parser let through
    Log::Error("table unreadable, taken as empty", e);
    return {};
  }
}

}  // namespace

std::vector<LevelScenes> levelTableAfresh() {
  const auto* gc = GameTables::Instance();
  if (!gc) return {};
  return parseOrEmpty(gc->LevelScenesJson, "LevelScenes", &parseLevelScenes);
}

std::vector<Achievements> achievementTableAfresh() {
  const auto* gc = GameTables::Instance();
  if (!gc) return {};
  return parseOrEmpty(gc->AchievementsJson, "Achievements", &parseAchievements);
}

std::vector<LevelTips> tipsTableAfresh(const std::string& tipsJson) {
  return parseOrEmpty(tipsJson, "Tip", &parseLevelTips);
}

// The result views the caller's characters, so that text must outlive it; "_5" gives an empty
// view.
std::string_view beforeFirstUnderscore(std::string_view key) { return key.substr(0, key.find('_')); }

}  // namespace game
