#pragma once
// The lines a level says when the player's touch takes no rule, from the table "LevelLines":
// the level's own rows of each kind, or the rows of level "*" where the level has none.

#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameRecords.h"

namespace game {

struct QuipLines {
  std::vector<std::string> refused;  // a drop no rule takes
  std::vector<std::string> idle;     // a tap on a prop or person that does nothing

  // The lines of `levelKey` (matched exactly) out of the table's records, in table order.
  static QuipLines forLevel(const std::vector<LevelLine>& records, std::string_view levelKey);
  // Reads and parses the table of the running game; a missing or broken table gives no lines
  // (the touch is still answered, without words) and a line in the log.
  static QuipLines load(std::string_view levelKey);
};

}  // namespace game
