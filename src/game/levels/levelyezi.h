#pragma once
// Level 4 (being written).

#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_4.h"

namespace game {

enum class YeziStory : std::int32_t { init = 0, gameover = 1, gamewin = 2 };

class levelyezi : public LevelScript<Level_4::UI_levelyezi, YeziStory> {
 public:
  levelyezi() : LevelScript("levelyezi") {}

 protected:
  void wireLevel() override;
};

}  // namespace game
