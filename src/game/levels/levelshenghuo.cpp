#include "game/levels/levelshenghuo.h"

#include <algorithm>

namespace game {

void levelshenghuo::wireLevel() {
  const auto c = content();
  addItemClick(c->m_huochai);
  addItemClick(c->m_siyu);
  addItemClick(c->m_kaoyu);
  // The matches lie by the box and the grilled fish by the fire once their story step has
  // shown them; the package places them there.
  for (const auto& item : {c->m_huochai, c->m_siyu, c->m_kaoyu}) returns_.remember(item);
  onTap(c->m_woodbox, &levelshenghuo::onClicked_m_woodbox);
  onDrop(c->m_chaidui, &levelshenghuo::onDropOn_m_chaidui);
  onDrop(c->m_fireeffect, &levelshenghuo::onDropOn_m_fireeffect);
  onDrop(c->m_man_huangry, &levelshenghuo::onDropOn_m_man_huangry);
  hookWin(c->m_t4);
  hookLose(c->m_t3);
}

void levelshenghuo::onClicked_m_woodbox() {
  ++clickedTimes;
  if (clickedTimes <= 2) {
    // The box only rattles: something is inside.
    playDirectly(content()->m_woodbox->getTransition("t1"));
  } else if (clickedTimes == 3) {
    playReleased(content()->m_t1);
  }
}

void levelshenghuo::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_huochai, c->m_siyu, c->m_kaoyu);
}

void levelshenghuo::onDropOn_m_chaidui(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "huochai") playReleased(content()->m_t6);
}

void levelshenghuo::onDropOn_m_fireeffect(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "siyu") playReleased(content()->m_t2);
}

void levelshenghuo::onDropOn_m_man_huangry(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "kaoyu") {
    setEnding(1);
    playLocked(content()->m_t4);
  } else if (arg1 == "siyu") {
    setEnding(-1);
    // This ending plays released: the block goes after half a second while he keels over.
    playReleased(content()->m_t3);
  }
}

std::string levelshenghuo::ownStory() const {
  // Every tap past the third does what the third did: nothing more to tell apart.
  return "clickedTimes " + std::to_string(std::min(clickedTimes, 3));
}

}  // namespace game
