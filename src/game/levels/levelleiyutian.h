#pragma once
// Level 5, "the thunderstorm": a man stands in the storm under a coconut tree and longs for a
// coconut. The coconut hangs fast in the crown. The hero's luggage, washed ashore, holds a
// shuriken: thrown at the tree it cuts the coconut's stalk loose, and then a light poke of the
// long pole brings it down into the man's arms. Reaching for the coconut by hand, or holding the
// long pole up against the tree, calls the lightning down on the hero.
//
// Rain and thunder (the second background track) play from the level's start until it is left
// by any way, and stop where an ending lands (docs/levels/level5.md).

#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_5.h"

namespace game {

using LeiyutianStory = CommonStory;

class levelleiyutian : public LevelScript<Level_5::UI_levelleiyutian, LeiyutianStory> {
 public:
  levelleiyutian() : LevelScript("levelleiyutian") {}

  // The shuriken has cut the coconut's stalk: from now on the long pole brings it down.
  bool isshoulijian = false;
  // The luggage has not been opened yet.
  bool isClickOne = true;

  void onClicked_m_xingli();
  void onDropOn_m_yezishu(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_yezi1(const std::string& arg1, const std::string& arg2);
  void onClicked_m_yezi1();
  void onClicked_m_yezi3();
  // The shuriken and the long pole exist once each and the story needs both: thrown into the
  // trash, they lie again where they were found.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
  // The controller leaves the level (menu, replay, next level, the level skip): the rain stops
  // at once, not when the next scene has loaded.
  void disposeCurrentLevel() override;
  void onDestroy() override;

 private:
  // An ending has started. The good ending plays released, so taps keep coming while it
  // plays; none of them may start a second ending over it.
  bool ended() const { return mStoryState != StoryState::init; }
  // Records the ending about to play: its index for the panel, and the story state that
  // closes every handler.
  void endWith(int index);
};

}  // namespace game
