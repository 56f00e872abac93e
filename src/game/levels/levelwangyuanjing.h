#pragma once
// Level 20, "the ship far away": on the hill above the sea the hero finds a telescope. Looking
// through it he sees a ship far out that does not see the island; the thought of the flag comes
// to him. The signal flag by him lies flat and turns 45 degrees at every tap (0, 45, 90, 135 and
// no further). He looks again: the ship is a little nearer. Closing that second look with the
// flag standing straight up (90) gives a third look, the ship turning towards the island, and
// closing that one is the good ending: the ship comes to take everyone home. With the flag still
// flat the ship sails on; askew, its captain takes it for a party and throws balloons ashore.
//
// Nothing the story needs can be lost (docs/levels/level20.md): the telescope thrown into the
// trash lies again where it was found.

#include <cstdint>
#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_20.h"

namespace game {

using WangyuanjingStory = CommonStory;

class levelwangyuanjing : public LevelScript<Level_20::UI_levelwangyuanjing, WangyuanjingStory> {
 public:
  levelwangyuanjing() : LevelScript("levelwangyuanjing") {}

  // The page of the view controller the next tap on the hero opens: the first look, then the
  // second.
  std::int32_t index = 1;
  // The angle, in degrees, the next tap on the flag turns it to.
  float rote = 0.0F;

  // The pages of the view controller: none open, or one of the three looks.
  static constexpr int kNoView = 0;
  static constexpr int kThirdView = 3;
  // The flag's angles that mean something to the ship.
  static constexpr float kFlat = 0.0F;
  static constexpr float kUpright = 90.0F;

  void onDropOn(const std::string& arg1, const std::string& arg2);
  // A tap on the flag: it turns to `rote`, and the next tap turns it 45 degrees further, up to 135.
  void keepClick();
  void onHeroTapped();
  void onFirstViewClosed();
  void onSecondViewClosed();
  void onThirdViewClosed();
  // The controller's word that `item` went into the trash: it lies again where it was found.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
  // The next look and the flag's next angle: the flag shows only its angle now.
  std::string ownStory() const override;

 private:
  void showView(int page);
  void panRight();
  // The flag's angle as the ship sees it.
  float flagAngle() const;
};

}  // namespace game
