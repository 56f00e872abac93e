/*
 * Picks a level's lines by filtering the table's records once for each kind. Loading goes from
 * table text to parsed records to that filter, and a TableError on the way ends in a log line and
 * an empty result.
 */
#include "game/level/QuipLines.h"

#include "game/core/TableAssets.h"
#include "game/host/GameLog.h"

namespace game {

namespace {

constexpr std::string_view kEveryLevel = "*";

std::vector<std::string> linesOf(const std::vector<LevelLine>& records, std::string_view level, std::string_view kind) {
  std::vector<std::string> lines;
  for (const LevelLine& r : records) {
    if (r.level == level && r.kind == kind) lines.push_back(r.line);
  }
  return lines;
}

std::vector<std::string> ownOrGeneric(const std::vector<LevelLine>& records, std::string_view level,
                                      std::string_view kind) {
  auto own = linesOf(records, level, kind);
  // The choice is made per kind and never mixes: a level with two "idle" rows and no "refused" row
  // says its two idle lines and the "*" refused ones.
  return own.empty() ? linesOf(records, kEveryLevel, kind) : own;
}

}  // namespace

QuipLines QuipLines::forLevel(const std::vector<LevelLine>& records, std::string_view levelKey) {
  return QuipLines{ownOrGeneric(records, levelKey, "refused"), ownOrGeneric(records, levelKey, "idle")};
}

QuipLines QuipLines::load(std::string_view levelKey) {
  try {
    return forLevel(parseLevelLines(loadTableText("LevelLines")), levelKey);
  } catch (const TableError& e) {
    Log::Error("level lines: no lines this level", e);
    return {};
  }
}

}  // namespace game
