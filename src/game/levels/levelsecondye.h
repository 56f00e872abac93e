#pragma once
// Level 14, "the second night": night has fallen on the island and the hungry man cannot sleep
// for hunger. The biscuits are locked in a cabinet; its key lies somewhere in the dark bush. The
// monkey swaps its charger for the banana, the charger wakes the dead phone up into a torch, and
// by its light the key can be found. Groping in the bush without a light wakes a wild boar (the
// hero flees and the view follows him to the left); switching the laptop on in the dark calls
// every mosquito of the island.
//
// Nothing the story needs can be lost (docs/levels/level14.md): an item thrown into the trash
// lies again where it was found.

#include <cstdint>
#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_14.h"

namespace game {

// `guntang`: the phone is charged and shines like a torch.
enum class SecondyeStory : std::int32_t { init = 0, gameover = 1, gamewin = 2, guntang = 3 };

class levelsecondye : public LevelScript<Level_14::UI_levelsecondye, SecondyeStory> {
 public:
  levelsecondye() : LevelScript("levelsecondye") {}

  void onDropOn_m_shouji(const std::string& arg1, const std::string& arg2);
  void onClicked_m_baozhi();
  void onClicked_m_diannao();
  void onDropOn_m_man_huangry2(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_guizi(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_houzi(const std::string& arg1, const std::string& arg2);
  void onClicked_m_caocong();
  void onDropOn_m_chongdianqi(const std::string& arg1, const std::string& arg2);
  // The controller's word that `item` went into the trash: it lies again where it was found.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;

 private:
  // Half a second into the boar's ending, the view follows the fleeing hero one step left.
  void followTheHeroLeft();
};

}  // namespace game
