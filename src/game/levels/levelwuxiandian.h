#pragma once
// Level 16, "the radio": on the meadow of the old ruins the woman with the cabinet's key sits by
// her hut longing for the weekend's music, and the hungry man waits by the locked cabinet of
// biscuits. The island is too far from the station: the radio alone only hisses. Two
// walkie-talkies, one on the old column and one beside the radio, relay the broadcast once each
// holds a battery, and the two batteries lie hidden behind the statue of a man. The radio that
// plays makes the woman dance and fling her key away over the island, the view following it to
// the cabinet; the biscuits inside feed the hungry man. A radio that only hisses gets the hero
// thrown out of her hut.
//
// Nothing the story needs can be lost (docs/levels/level16.md): an item thrown into the trash lies
// again where it was found, and the radio takes no battery of its own, so a place counts as
// filled only when a walkie-talkie holds its battery.

#include <cstdint>
#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_16.h"

namespace game {

// `takeone` and `taketwo` name the two batteries placed; the story keeps them in the two flags.
enum class WuxiandianStory : std::int32_t { init = 0, gameover = 1, gamewin = 2, takeone = 3, taketwo = 4 };

class levelwuxiandian : public LevelScript<Level_16::UI_levelwuxiandian, WuxiandianStory> {
 public:
  levelwuxiandian() : LevelScript("levelwuxiandian") {}

  // A battery is in the first walkie-talkie (on the column) and in the second (by the radio).
  bool isGetOne = false;
  bool isGetTwo = false;

  void onClicked_m_diaoxiangnan();
  void onClicked_m_dui2();
  void onDropOn_m_duij(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_wuxiandian1(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_duij2(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_man_huangry3(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_yaoshinv(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_guizi1(const std::string& arg1, const std::string& arg2);
  // The controller's word that `item` went into the trash: it lies again where it was found.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
  // The two walkie-talkies' batteries, which decide whether the radio plays.
  std::string ownStory() const override;

 private:
  // A second and a half into the dance, the view follows the flung key two steps left, to the
  // cabinet it opens.
  void followTheKey();
  static bool isBattery(const std::string& name) { return name == "dianchi1" || name == "dianchi2"; }
};

}  // namespace game
