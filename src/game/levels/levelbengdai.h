#pragma once
// Level 7, "the wounded fisherman": an old fisherman sits by his campfire on the headland at
// dusk, his arm cut and bleeding, his stomach rumbling for a fish. The scissors cut a strip from
// the shirt on his line, the strip dipped in vodka makes a clean bandage, and once he is bandaged
// a stick ground sharp on the stone becomes a fish spear he can take into the sea. The fish
// grilled on the campfire feeds him. Wading in with the wound still open brings the sharks.
//
// No item the story needs is lost for good: one thrown into the trash lies again where it was
// found (docs/levels/level7.md).

#include <cstdint>
#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_7.h"

namespace game {

enum class BengdaiStory : std::int32_t { init = 0, gameover = 1, gamewin = 2, manhealth = 3 };

class levelbengdai : public LevelScript<Level_7::UI_levelbengdai, BengdaiStory> {
 public:
  levelbengdai() : LevelScript("levelbengdai") {}

  void onDropOn_gouhuo(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_man_huangry1(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_zhujuebang1(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_yuqun(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_futejia(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_shitou(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_yifu(const std::string& arg1, const std::string& arg2);
  // Every item of this level is a link in one chain (scissors, strip, bandage; stick, spear,
  // fish, grilled fish) that no other source repeats: a thrown one lies again where it was found.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
};

}  // namespace game
