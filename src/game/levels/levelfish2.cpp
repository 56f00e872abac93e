/*
 * Runs a level whose outcome depends on which item lands on which target and on how often the sign
 * was tapped. wireLevel connects everything once; from then on each drop handler compares the
 * item's name and plays the next transition, released for a step the player goes on from and
 * locked for an ending. An ending's index is set before its transition starts, positive for the
 * win and negative for a loss. The hooks on m_t8, m_t5 and m_t3 then take the level to its win or
 * lose panel.
 */
#include "game/levels/levelfish2.h"

#include <initializer_list>

namespace game {

void levelfish2::wireLevel() {
  levelEvent(LevelEvents::kStart);
  plainEvent(analytics().entered);
  const auto c = content();
  addItemClick(c->m_yugan1);
  addItemClick(c->m_yu3);
  addItemClick(c->m_jiandao1);
  addItemClick(c->m_vosseldiaoyu);
  addItemClick(c->m_kaoyu3);
  // The package puts every item where it lies once its step has shown it.
  for (const gui::Ref<gui::Component>& item : std::initializer_list<gui::Ref<gui::Component>>{
           c->m_yugan1, c->m_yu3, c->m_jiandao1, c->m_vosseldiaoyu, c->m_kaoyu3}) {
    // The same five items are handed to layBack in onItemThrownAway, so the two lists have to
    // change together.
    returns_.remember(item);
  }
  onDrop(c->m_yuqun, &levelfish2::onDropOn_m_yuqun);
  onTap(c->m_book, &levelfish2::onClicked_m_book);
  // The sign takes both taps and drops: a tap moves ClickTimes, a drop only reads it.
  onTap(c->m_fengshenbang, &levelfish2::onClicked_m_fengshenbang);
  onDrop(c->m_fengshenbang, &levelfish2::onDropOn_m_fengshenbang);
  onDrop(c->m_vossel, &levelfish2::onDropOn_m_vossel);
  onDrop(c->m_fireeffect2, &levelfish2::onDropOn_m_fireeffect2);
  onDrop(c->m_man_huangry2, &levelfish2::onDropOn_m_man_huangry2);
  hookLose(c->m_t5);
  hookLose(c->m_t3);
  hookWin(c->m_t8);
}

void levelfish2::onDropOn_m_man_huangry2(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "kaoyu3") return;
  setEnding(1);
  playLocked(content()->m_t8);
}

void levelfish2::onDropOn_m_fireeffect2(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "yu3") playReleased(content()->m_t7);
}

void levelfish2::onDropOn_m_vossel(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "yugan1") playReleased(content()->m_t6);
}

void levelfish2::onClicked_m_fengshenbang() {
  ++ClickTimes;
  // Taps 1, 2 and 3 select pages 1, 2 and 0, and the fourth selects page 1 again.
  if (const auto& sign = content()->m_fengshenbang; sign && sign->m_c1) sign->m_c1->setSelectedIndex(ClickTimes % 3);
}

void levelfish2::onDropOn_m_fengshenbang(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "jiandao1") return;
  // After 2 or 5 taps the cut plays m_t2 and the level goes on; after 1 or 4 it loses with -2;
  // after 0 or 3 nothing changes.
  switch (ClickTimes % 3) {
    case 2:
      playReleased(content()->m_t2);
      break;
    case 1:
      setEnding(-2);
      playLocked(content()->m_t3);
      break;
    default:
      // The first face: the scissors fly back.
      break;
  }
}

void levelfish2::onClicked_m_book() { playReleased(content()->m_t1); }

void levelfish2::onDropOn_m_yuqun(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "yugan1") {
    setEnding(-1);
    plainEvent(analytics().lost);
    levelEvent(LevelEvents::kFail);
    playLocked(content()->m_t5);
  } else if (arg1 == "vosseldiaoyu") {
    playReleased(content()->m_t4);
  }
}

// Counts of 4 and 7 both read "face 1", since the sign behaves alike in both.
std::string levelfish2::ownStory() const { return "face " + std::to_string(ClickTimes % 3); }

void levelfish2::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_yugan1, c->m_yu3, c->m_jiandao1, c->m_vosseldiaoyu, c->m_kaoyu3);
}

}  // namespace game
