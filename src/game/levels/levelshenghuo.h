#pragma once
// Level 3, "make a fire, grill the fish": a hungry man sits by a woodpile. A wooden box in the
// left view gives up its matches after a few knocks, the matches light the woodpile, and the
// dead fish from the right view grills on the fire. The grilled fish feeds the man; the raw
// dead fish knocks him out.

#include <cstdint>
#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_3.h"

namespace game {

using ShenghuoStory = CommonStory;

class levelshenghuo : public LevelScript<Level_3::UI_levelshenghuo, ShenghuoStory> {
 public:
  levelshenghuo() : LevelScript("levelshenghuo") {}

  // Taps on the wooden box so far; the third one opens it.
  std::int32_t clickedTimes = 0;

  void onClicked_m_woodbox();
  void onDropOn_m_chaidui(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_fireeffect(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_man_huangry(const std::string& arg1, const std::string& arg2);
  // There is one box of matches, one dead fish and so one grilled fish: one thrown into the
  // trash lies again where it was found, so the fire can still be lit and the man still fed.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
  std::string ownStory() const override;
};

}  // namespace game
