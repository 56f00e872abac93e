#pragma once
// Level 2 (being written).

#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_2.h"

namespace game {

enum class GutouStory : std::int32_t { init = 0, gameover = 1, gamewin = 2, dogisgone = 3 };

class levelgutou : public LevelScript<Level_2::UI_levelgutou, GutouStory> {
 public:
  levelgutou() : LevelScript("levelgutou") {}

 protected:
  void wireLevel() override;
};

}  // namespace game
