#pragma once
// Level 13, "the wild man": the hero and his friend camp by a fire at the edge of the jungle,
// where a wild man lurks. The banana tree gives a banana, the hungry man eats it and drops the
// peel, and the peel laid on the haystack across the wild man's path makes a trap. A pheasant
// dug out of the mound and put on the fire smells so good that the wild man comes running: with
// the trap set he slips on the peel and slides away down the hill, and the roast pheasant is the
// friends' to share; without it he grabs the bird and shakes the hero like a pepper pot. The
// bloody bone thrown to the sleeping dog sends it chasing the hero round the island.
//
// Nothing the story needs can be lost (docs/levels/level13.md): the banana, the peel, the
// pheasant and the roast pheasant, thrown into the trash, lie again where they were found.

#include <cstdint>
#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_13.h"

namespace game {

enum class YerenStory : std::int32_t { init = 0, gameover = 1, gamewin = 2, xiangjiaopi = 3, yerenisgone = 4 };

class levelyeren : public LevelScript<Level_13::UI_levelyeren, YerenStory> {
 public:
  levelyeren() : LevelScript("levelyeren") {}

  // The pheasant went on the fire with the trap set: it roasts, and the wild man is gone.
  bool isKaoji = false;

  void onClicked_m_tudui();
  void onClicked_m_xiangjiaoshu();
  void onDropOn_m_sleepdog(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_man_meet2(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_caodui2(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_fireeffect(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_man_huangry(const std::string& arg1, const std::string& arg2);
  // The hook "mid" of the dog's chase: the camera jumps to the middle view, where the chase
  // goes round the camp.
  void mid();
  // The controller's word that `item` went into the trash: the banana, the peel and both
  // pheasants lie again where they were found; the boar and the bone, which the story does
  // not need, stay thrown away.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
  std::string ownStory() const override;
};

}  // namespace game
