#pragma once
// Level 3 (being written).

#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_3.h"

namespace game {

enum class ShenghuoStory : std::int32_t { init = 0, gameover = 1, gamewin = 2 };

class levelshenghuo : public LevelScript<Level_3::UI_levelshenghuo, ShenghuoStory> {
 public:
  levelshenghuo() : LevelScript("levelshenghuo") {}

 protected:
  void wireLevel() override;
};

}  // namespace game
