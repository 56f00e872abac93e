/*
 * Runs a level as a chain of three drops, each accepting one item by name, and moves the guide
 * along at each accepted drop. wireLevel starts the guide from step 0, and the last drop sets the
 * winning ending and records the guide as done. No losing ending is hooked.
 */
#include "game/levels/levelyasuobinggan.h"

#include "game/core/Prefs.h"

namespace game {

void levelyasuobinggan::wireLevel() {
  levelEvent(LevelEvents::kStart);
  plainEvent(analytics().entered);
  if (auto* controller = m_LevelController()) {
    // Reset before processing, so the guide starts from its first step whatever the controller
    // held before.
    controller->GuideStep = 0;
    controller->GuideStepProcess(controller->GuideStep);
  }
  const auto c = content();
  addItemClick(c->m_shuzhi);
  addItemClick(c->m_axe);
  addItemClick(c->m_yasuobinggan);
  for (const auto& item : {c->m_shuzhi, c->m_axe, c->m_yasuobinggan}) returns_.remember(item);
  onDrop(c->m_stone, &levelyasuobinggan::onDropOn_m_stone);
  onDrop(c->m_woodbox, &levelyasuobinggan::onDropOn_m_woodbox);
  onDrop(c->m_man_huangry, &levelyasuobinggan::onDropOn_m_man_huangry);
  hookWin(c->m_t1);
}

void levelyasuobinggan::stepGuide() {
  if (auto* controller = m_LevelController()) controller->GuideStepProcess(controller->GuideStep);
}

void levelyasuobinggan::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_shuzhi, c->m_axe, c->m_yasuobinggan);
}

void levelyasuobinggan::onDropOn_m_stone(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  // A wrong item is logged but moves neither the story nor the guide.
  if (arg1 != "shuzhi") return;
  content()->m_stone->setVisible(false);
  playReleased(content()->m_t3);
  stepGuide();
}

void levelyasuobinggan::onDropOn_m_woodbox(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "axe") return;
  playReleased(content()->m_t4);
  stepGuide();
}

void levelyasuobinggan::onDropOn_m_man_huangry(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "yasuobinggan") return;
  stepGuide();
  const auto& man = content()->m_man_huangry;
  // The man's idle transition is stopped before his next one starts, so the two do not run
  // together.
  if (auto hungry = man->getTransition("t0")) hungry->stop();
  playDirectly(man->getTransition("t1"));
  setEnding(1);
  plainEvent(analytics().won);
  levelEvent(LevelEvents::kSuccess);
  playLocked(content()->m_t1);
  // Written only while the stored value is 0 or less: 0 becomes 1, but a 2 would stay 2.
  if (Prefs::Guide() <= 0) Prefs::setGuide(1);
}

}  // namespace game
