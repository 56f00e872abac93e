/*
 * Runs the crab dinner level by turning each fitting drop into the transition of its step.
 * wireLevel ties props to handlers, and a handler looks only at the dropped item's name, keeping
 * no progress of its own. Middle steps play released so that play goes on, while the two endings
 * play locked on the transitions hooked for winning and losing.
 */
#include "game/levels/levelpangxie.h"

#include <initializer_list>

namespace game {

void levelpangxie::wireLevel() {
  levelEvent(LevelEvents::kStart);
  plainEvent(analytics().entered);
  const auto c = content();
  addItemClick(c->m_laohuajing);
  addItemClick(c->m_mutiao);
  addItemClick(c->m_axe);
  addItemClick(c->m_huochai);
  addItemClick(c->m_pangxieyundao);
  addItemClick(c->m_kaoshudepangxie);
  addItemClick(c->m_yugutou);
  addItemClick(c->m_posunhuaxiang);
  // The glasses, the stunned crab and the roasted crab are hidden until their step; the package
  // puts them where that step shows them.
  for (const gui::Ref<gui::Component>& item : std::initializer_list<gui::Ref<gui::Component>>{
           c->m_laohuajing, c->m_mutiao, c->m_axe, c->m_pangxieyundao, c->m_kaoshudepangxie}) {
    // These five must match the list in onItemThrownAway, which lays items back from what is
    // remembered here.
    returns_.remember(item);
  }
  onDrop(c->m_ximiedegouhuo, &levelpangxie::onDropOn_m_ximiedegouhuo);
  onDrop(c->m_pangxie, &levelpangxie::onDropOn_m_pangxie);
  onDrop(c->m_fireeffect, &levelpangxie::onDropOn_m_fireeffect);
  onDrop(c->m_man_huangry, &levelpangxie::onDropOn_m_man_huangry);
  // The crab listens twice: the stick dropped on it is a step forward, a bare tap loses.
  onTap(c->m_pangxie, &levelpangxie::onClicked_m_pangxie);
  onDrop(c->m_liekaidemuxiang, &levelpangxie::onDropOn_m_liekaidemuxiang);
  // These must stay the transitions the endings play: m_t1 from the fed man, m_t4 from the tapped
  // crab.
  hookWin(c->m_t1);
  hookLose(c->m_t4);
}

void levelpangxie::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_laohuajing, c->m_mutiao, c->m_axe, c->m_pangxieyundao, c->m_kaoshudepangxie);
}

void levelpangxie::onDropOn_m_liekaidemuxiang(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "axe") playReleased(content()->m_t6);
}

void levelpangxie::onClicked_m_pangxie() {
  setEnding(-1);
  levelEvent(LevelEvents::kFail);
  plainEvent(analytics().lost);
  playLocked(content()->m_t4);
}

void levelpangxie::onDropOn_m_pangxie(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "mutiao") playReleased(content()->m_t2);
}

void levelpangxie::onDropOn_m_ximiedegouhuo(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "laohuajing") playReleased(content()->m_t3);
}

void levelpangxie::onDropOn_m_fireeffect(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "pangxieyundao") playReleased(content()->m_t5);
}

void levelpangxie::onDropOn_m_man_huangry(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  // Only the roasted crab counts; the stunned one, "pangxieyundao", is logged and otherwise
  // ignored.
  if (arg1 == "kaoshudepangxie") {
    setEnding(1);
    playLocked(content()->m_t1);
  }
}

}  // namespace game
