#pragma once
// One tile of the achievement book: an ending's picture, its number and its new badge, or, for
// an ending not reached yet, a question mark and the not-collected mark.

#include <string>

#include "game/core/GameRecords.h"
#include "ui/UIVeltrum.h"

namespace UIVeltrum {

class UI_achieveitem : public UI_achieveitemBase {
 public:
  // The ending the tile shows.
  game::Achievements mAchievements;

  // Shows `ending` as the tile numbered `number`: its picture in colour, with the new badge
  // when `isNew`, once the player has reached it; the question mark, the not-collected mark
  // and the number of the level it belongs to (`level`, "4"; none when empty) before.
  void showEnding(const game::Achievements& ending, int number, bool reached, bool isNew, const std::string& level);
};

}  // namespace UIVeltrum
