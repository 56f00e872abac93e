#include "game/levels/levelbengdai.h"

#include <initializer_list>

namespace game {

void levelbengdai::wireLevel() {
  const auto c = content();
  // The strip, the bandage, the spear, the fish and the grilled fish are hidden until their step
  // shows them; the package puts each where that step leaves it, which is where it comes back.
  for (const gui::Ref<gui::Component>& item : std::initializer_list<gui::Ref<gui::Component>>{
           c->m_n173, c->m_butiao, c->m_bengdai, c->m_yucha, c->m_mutiao1, c->m_yu, c->m_n171}) {
    addItemClick(item);
    returns_.remember(item);
  }
  onDrop(c->m_yifu, &levelbengdai::onDropOn_m_yifu);
  onDrop(c->m_shitou, &levelbengdai::onDropOn_m_shitou);
  onDrop(c->m_futejia, &levelbengdai::onDropOn_m_futejia);
  onDrop(c->m_yuqun, &levelbengdai::onDropOn_m_yuqun);
  onDrop(c->m_zhujuebang1, &levelbengdai::onDropOn_m_zhujuebang1);
  onDrop(c->m_man_huangry1, &levelbengdai::onDropOn_m_man_huangry1);
  onDrop(c->m_n169, &levelbengdai::onDropOn_gouhuo);
  hookLose(c->m_t7);
  hookWin(c->m_t1);
}

void levelbengdai::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_n173, c->m_butiao, c->m_bengdai, c->m_yucha, c->m_mutiao1, c->m_yu, c->m_n171);
}

void levelbengdai::onDropOn_gouhuo(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "yu") playReleased(content()->m_t9);
}

void levelbengdai::onDropOn_m_man_huangry1(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "bengdai") return;
  playReleased(content()->m_t4);
  mStoryState = StoryState::manhealth;
}

void levelbengdai::onDropOn_m_zhujuebang1(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "n171") return;
  setEnding(1);
  playLocked(content()->m_t1);
}

// Only a bandaged fisherman can wade in: with the wound open, the blood calls the sharks.
void levelbengdai::onDropOn_m_yuqun(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "yucha") return;
  if (mStoryState == StoryState::manhealth) {
    playReleased(content()->m_t6);
  } else {
    setEnding(-1);
    playLocked(content()->m_t7);
  }
}

void levelbengdai::onDropOn_m_futejia(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "butiao") playReleased(content()->m_t3);
}

void levelbengdai::onDropOn_m_shitou(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "mutiao1") playReleased(content()->m_t5);
}

void levelbengdai::onDropOn_m_yifu(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "n173") playReleased(content()->m_t2);
}

}  // namespace game
