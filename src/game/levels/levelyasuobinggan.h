#pragma once
// Level 1, "the hungry morning": a hungry man sits by a locked wooden box. The branch pries the
// stone aside, the axe under it breaks the box open, and the compressed biscuit inside feeds
// him. The level also walks a first-time player through the game with the guide hand.

#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_1.h"

namespace game {

using YasuobingganStory = CommonStory;

class levelyasuobinggan : public LevelScript<Level_1::UI_levelyasuobinggan, YasuobingganStory> {
 public:
  levelyasuobinggan() : LevelScript("levelyasuobinggan") {}

  void onDropOn_m_stone(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_woodbox(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_man_huangry(const std::string& arg1, const std::string& arg2);
  // The level has one branch, one axe and one biscuit and no failure ending: one thrown into
  // the trash lies again where it was found.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;

 private:
  // Moves the guide on from where it stands (it does nothing once the guide is done).
  void stepGuide();
};

}  // namespace game
