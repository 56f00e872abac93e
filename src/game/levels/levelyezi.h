#pragma once
// Level 4, "a coconut for the thirsty man": a man dying of thirst stands by a coconut tree whose
// coconuts hang out of reach. He ties sticks and the short pole into a long pole, the long pole
// knocks a coconut down, and the coconut quenches his thirst. A bottle of sea water makes him
// thirstier; shaking the tree drops a coconut on the hero's own head.
//
// No way of playing leaves the long pole out of reach (docs/levels/level4.md): the short pole
// tried on the tree snaps and leaves a stick behind, and an item thrown into the trash lies again
// where it was found.

#include <cstdint>
#include <string>

#include "game/levels/ItemReturns.h"
#include "game/levels/LevelScript.h"
#include "ui/Level_4.h"

namespace game {

using YeziStory = CommonStory;

class levelyezi : public LevelScript<Level_4::UI_levelyezi, YeziStory> {
 public:
  levelyezi() : LevelScript("levelyezi") {}

  // How far the man has got with his long pole: 0 to 3 sticks tied (the short pole counts as
  // all three). At 3 the next stick, or the short pole, makes the long pole.
  std::int32_t step = 0;

  void onClicked_m_yezishu();
  void onDropOn_m_dahai(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_yezishu(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_man_thirsty(const std::string& arg1, const std::string& arg2);
  // The controller's word that `item` went into the trash: every item the story can use lies
  // again where it was found; the palm leaf, which nothing takes, stays thrown away.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
  std::string ownStory() const override;

 private:
  // A stick for the man: tied on, and the long pole once he holds three.
  void tieStick();
  // The man's stick count shown on his controller (with the change notification).
  void showSticks(int page);
  // Where the items lie, or will lie once their story step shows them.
  void rememberPlaces();

  // The snapped pole's piece at the tree's foot: a second "mutiao3", kept apart so a thrown
  // stick goes back to a spot where none lies.
  ItemReturns pieceReturn_;
};

}  // namespace game
