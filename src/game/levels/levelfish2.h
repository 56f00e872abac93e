#pragma once
// Level 9, "fishing from the boat": a hungry man sits by his fire on the shore. The fishing rod
// hangs by a rope behind a wooden sign that turns to a new face at every tap; the book on the
// sand tells which face to cut the rope on. Cut on the third face, the rod drops; cut on the
// second, the whole sign comes down on the hero. The rod fitted to the small boat catches a fish
// at the shoal; the fish grilled on the fire makes the man cry: he was a fisherman once. Cast
// from the shore, the shoal pulls the hero into the sea.
//
// Nothing the story needs can be lost (docs/levels/level9.md): an item thrown into the trash
// lies again where it was found.

#include <cstdint>
#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_9.h"

namespace game {

using Fish2Story = CommonStory;

class levelfish2 : public LevelScript<Level_9::UI_levelfish2, Fish2Story> {
 public:
  levelfish2() : LevelScript("levelfish2") {}

  // Taps on the sign; its remainder by three is the face it shows and what the scissors do.
  std::int32_t ClickTimes = 0;

  void onDropOn_m_man_huangry2(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_fireeffect2(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_vossel(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_fengshenbang(const std::string& arg1, const std::string& arg2);
  void onClicked_m_fengshenbang();
  void onClicked_m_book();
  void onDropOn_m_yuqun(const std::string& arg1, const std::string& arg2);
  // The controller's word that `item` went into the trash: it lies again where it was found.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
  // The sign's face: the taps count only through their remainder by three.
  std::string ownStory() const override;
};

}  // namespace game
