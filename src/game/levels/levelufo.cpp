/*
 * Wires one level's taps and drops to handlers that check the dropped item's name and start a
 * transition. Ordinary steps run through playReleased, while the phone's two answers run through
 * playHoldingTheLevel, which keeps the level locked meanwhile. The three endings call setEnding
 * before playLocked, and each plays a transition that wireLevel has hooked as a win or a loss.
 */
#include "game/levels/levelufo.h"

#include <initializer_list>

namespace game {

void levelufo::wireLevel() {
  const auto c = content();
  onTap(c->m_nokia, &levelufo::onClicked_m_nokia);
  addItemClick(c->m_mutiao1);
  addItemClick(c->m_wifi2);
  addItemClick(c->m_waimai);
  addItemClick(c->m_chanzi);
  // The package puts every item where it lies once its step has shown it.
  for (const gui::Ref<gui::Component>& item :
       std::initializer_list<gui::Ref<gui::Component>>{c->m_mutiao1, c->m_wifi2, c->m_waimai, c->m_chanzi}) {
    returns_.remember(item);
  }
  onDrop(c->m_snake1, &levelufo::onDropOn_m_snake1);
  onTap(c->m_snake1, &levelufo::onClicked_m_snake1);
  onDrop(c->m_tukeng, &levelufo::onDropOn_m_tukeng);
  onDrop(c->m_nokia, &levelufo::onDropOn_m_nokia);
  onDrop(c->m_man_huangry, &levelufo::onDropOn_m_man_huangry);
  onTap(c->m_yeji1, &levelufo::onClicked_m_yeji1);
  onTap(c->m_shibei1, &levelufo::onClicked_m_shibei1);
  hookWin(c->m_t8);
  hookLose(c->m_t5);
  hookLose(c->m_t3);
}

void levelufo::onClicked_m_shibei1() { playReleased(content()->m_t9); }

void levelufo::onClicked_m_yeji1() {
  // Endings played on a transition hooked with hookLose carry negative numbers: -1 here, -2 for
  // the snake; the win uses 1.
  setEnding(-1);
  playLocked(content()->m_t5);
}

void levelufo::onDropOn_m_man_huangry(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "waimai") return;
  setEnding(1);
  playLocked(content()->m_t8);
}

void levelufo::onDropOn_m_nokia(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  // Played without the controller, the drop is not answered: the WiFi box flies back.
  if (arg1 == "wifi2") playHoldingTheLevel(content()->m_t7);
}

void levelufo::onDropOn_m_tukeng(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "chanzi") playReleased(content()->m_t2);
}

void levelufo::onClicked_m_snake1() {
  setEnding(-2);
  playLocked(content()->m_t3);
}

void levelufo::onDropOn_m_snake1(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "mutiao1") playReleased(content()->m_t1);
}

void levelufo::onClicked_m_nokia() { playHoldingTheLevel(content()->m_t4); }

void levelufo::playHoldingTheLevel(const gui::Ref<gui::Transition>& transition) {
  auto* controller = m_LevelController();
  // Both checks come before the lock, so this early return cannot leave the level locked.
  if (!controller || !transition) return;
  // Locked before play, so that a completion arriving at once still finds a lock to release.
  controller->lockLevel();
  transition->play(1, 0, engine::bound(*controller, &LevelController::unlockLevel));
  // A transition that cannot play never completes: the level must not stay locked for it.
  if (!transition->playing()) controller->unlockLevel();
}

void levelufo::onItemThrownAway(const std::string& item) {
  const auto c = content();
  // These are the four items remembered in wireLevel; an item added to one list belongs in the
  // other.
  layBack(returns_, item, c->m_mutiao1, c->m_wifi2, c->m_waimai, c->m_chanzi);
}

}  // namespace game
