#pragma once
// Level 15, "the combination lock": the stone door of a jungle ruin, three totem columns before
// it, each turning to the next of nine faces at every tap. The door opens on the tap that makes
// them read the third face on the left column and the fourth on the middle and right ones
// (counted from the first, the sun). A poster by the door says so in pictures; a shovel behind
// the shrub digs two stone rings out of the mound, and each ring set into its stone pillar
// lights up the face of one column and lifts one of the two stone latches that hold the
// columns still. The hammer lying among the ruins breaks on any stone it strikes, and the
// curse of the ruin makes the hero sneeze a hundred times.
//
// Nothing the story needs can be lost (docs/levels/level15.md): an item thrown into the trash
// lies again where it was found, and a pillar that holds its ring takes no second one.

#include <cstdint>
#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_15.h"

namespace game {

enum class MayaStory : std::int32_t { init = 0, gameover = 1, gamewin = 2, zuo = 3, zhong = 4 };

class levelmaya : public LevelScript<Level_15::UI_levelmaya, MayaStory> {
 public:
  levelmaya() : LevelScript("levelmaya") {}

  // The faces the columns show, 0 to 8: the middle, the left and the right column.
  std::int32_t ClickedTimes = 0;
  std::int32_t ClickedTimes2 = 0;
  std::int32_t ClickedTimes3 = 0;
  // The shrub still hides the shovel (only the first tap shows it).
  bool isclick = true;
  // The left and the middle stone pillar hold their ring.
  bool zuoshizhuHasRing = false;
  bool zhongshizhuHasRing = false;

  void onClicked_m_zuozhu1();
  void onClicked_m_zhongzhu1();
  void onClicked_m_youzhu1();
  void onClicked_m_haibao();
  void onClicked_m_guanmucong1();
  void onDropOn_m_tudui3(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_zuoshizhu(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_zhongshizhu(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_zuozhu1(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_zhongzhu1(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_youzhu1(const std::string& arg1, const std::string& arg2);
  // The good ending when the columns read the combination; nothing otherwise.
  void win();
  // The controller's word that `item` went into the trash: it lies again where it was found.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
  // The three faces and the pillars' rings: the columns' pages show the faces, but the story
  // hangs on the counters, so they are named here as the script counts them.
  std::string ownStory() const override;

 private:
  // One tap on a column: its counter one face on, 8 round to 0, shown, then the combination.
  void turnColumn(const gui::Ref<Level_15::UI_zhongzhu1>& column, std::int32_t& face);
  // The hammer struck on stone: the failure ending through `ending`, with or without the
  // failure events.
  void strike(const gui::Ref<gui::Transition>& ending, bool sendEvents);
  static bool isRing(const std::string& name) { return name == "yuanhuan1" || name == "yuanhuan2"; }
};

}  // namespace game
