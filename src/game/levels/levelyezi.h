#pragma once
// Level 4, "a coconut for the thirsty man": a man dying of thirst stands by a coconut tree whose
// coconut hangs out of reach. He ties sticks and the short pole into a long pole, the long pole
// knocks the coconut down, and the coconut quenches his thirst. A bottle of sea water makes him
// thirstier; shaking the tree drops a coconut on the hero's own head.
//
// The short pole knocked against the tree is too short and snaps: the piece left at the tree's
// foot is one more stick for the man, so the long pole can still be made (docs/levels/level4.md).

#include <cstdint>
#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_4.h"

namespace game {

enum class YeziStory : std::int32_t { init = 0, gameover = 1, gamewin = 2 };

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

 protected:
  void wireLevel() override;

 private:
  // A stick for the man: tied on, and the long pole once he holds three.
  void tieStick();
  // The man's stick count shown on his controller (with the change notification).
  void showSticks(int page);
};

}  // namespace game
