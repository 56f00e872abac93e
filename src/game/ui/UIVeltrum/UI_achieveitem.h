#pragma once
// One tile of the achievement book: an ending's picture, its number and its new badge.

#include "game/core/GameRecords.h"
#include "ui/UIVeltrum.h"

namespace UIVeltrum {

class UI_achieveitem : public UI_achieveitemBase {
 public:
  // The ending the tile shows.
  game::Achievements mAchievements;
};

}  // namespace UIVeltrum
