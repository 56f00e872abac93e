#include "game/levels/levelpaiqiu.h"

#include <initializer_list>

namespace game {

void levelpaiqiu::wireLevel() {
  levelEvent(LevelEvents::kStart);
  plainEvent(analytics().entered);
  const auto c = content();
  addItemClick(c->m_shuazi);
  addItemClick(c->m_n82);
  // The dipped brush is hidden until the paint step; the package puts it where that step shows it.
  for (const gui::Ref<gui::Component>& item : std::initializer_list<gui::Ref<gui::Component>>{c->m_shuazi, c->m_n82}) {
    returns_.remember(item);
  }
  onDrop(c->m_youqi, &levelpaiqiu::onDropOn);
  onDrop(c->m_paiqiuxiaoguo, &levelpaiqiu::onDropOnhuahua);
  if (c->m_paiqiu) c->m_paiqiu->on(gui::EventType::Click, engine::bound(*this, &levelpaiqiu::toggleCloseUp));
  hookWin(c->m_t4);
  hookLose(c->m_t3);
}

void levelpaiqiu::update() {
  if (!isdrag || !m_UI_LevelCurrent || !m_UI_LevelCurrent->m_Content) return;
  // The fill is clamped to the whole face, so it may go on growing until the scene is left.
  if (const auto& closeUp = content()->m_paiqiuxiaoguo; closeUp && closeUp->m_n7) {
    closeUp->m_n7->setFillAmount(closeUp->m_n7->fillAmount() + kFillPerFrame);
  }
}

void levelpaiqiu::toggleCloseUp() {
  const auto c = content();
  if (c->m_paiqiuxiaoguo) c->m_paiqiuxiaoguo->setVisible(!c->m_paiqiuxiaoguo->visible());
  // Seen and heard to have done something, so the controller does not answer it as a tap that
  // did nothing.
  if (c->m_paiqiu) playDirectly(c->m_paiqiu->m_t1);
}

void levelpaiqiu::onDropOn(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "shuazi") playReleased(content()->m_t5);
}

void levelpaiqiu::onDropOnhuahua(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "shuazi") {
    setEnding(-1);
    plainEvent(analytics().lost);
    levelEvent(LevelEvents::kFail);
    playLocked(content()->m_t3);
  } else if (arg1 == "n82") {
    isdrag = true;
    setEnding(1);
    plainEvent(analytics().won);
    levelEvent(LevelEvents::kSuccess);
    playLocked(content()->m_t4);
  }
}

void levelpaiqiu::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_shuazi, c->m_n82);
}

}  // namespace game
