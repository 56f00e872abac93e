#pragma once
// Level 6, "the crab dinner": a hungry man sits by a dead campfire and dreams of a crab. The axe
// splits a cracked wooden box and a pair of reading glasses falls out; the glasses catch the sun
// and light the campfire. A stick knocks the crab on the beach senseless, the stunned crab
// roasts on the fire, and the roasted crab is the man's dinner. Grabbing the crab with bare hands
// is the trap: it pinches the hero's nose and drags them off along the beach.
//
// No way of playing leaves the dinner out of reach (docs/levels/level6.md): an item the story
// needs that goes into the trash lies again where it was found.

#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_6.h"

namespace game {

using PangxieStory = CommonStory;

class levelpangxie : public LevelScript<Level_6::UI_levelpangxie, PangxieStory> {
 public:
  levelpangxie() : LevelScript("levelpangxie") {}

  void onDropOn_m_liekaidemuxiang(const std::string& arg1, const std::string& arg2);
  void onClicked_m_pangxie();
  void onDropOn_m_pangxie(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_ximiedegouhuo(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_fireeffect(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_man_huangry(const std::string& arg1, const std::string& arg2);
  // The controller's word that `item` went into the trash: the axe, the glasses, the stick and
  // both crabs exist once each, so one thrown away lies again where it was found. The wet
  // matches, the fish bone and the broken flower box, which nothing takes, stay thrown away.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
};

}  // namespace game
