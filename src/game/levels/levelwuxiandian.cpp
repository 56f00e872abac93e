#include "game/levels/levelwuxiandian.h"

#include <initializer_list>

#include "game/core/Panels.h"
#include "tween/Sequence.h"

namespace game {

namespace {
// From the first notes of the radio to the pan that follows the key the woman flings away.
constexpr float kKeyFlightDelay = 1.5F;
}  // namespace

void levelwuxiandian::wireLevel() {
  levelEvent(LevelEvents::kStart);
  plainEvent(analytics().entered);
  const auto c = content();
  addItemClick(c->m_dianchi1);
  addItemClick(c->m_dianchi2);
  addItemClick(c->m_wuxiandian1);
  addItemClick(c->m_binggan2);
  addItemClick(c->m_flower);
  addItemClick(c->m_yaoshi2);
  // The package puts every hidden item where its step shows it.
  for (const gui::Ref<gui::Component>& item : std::initializer_list<gui::Ref<gui::Component>>{
           c->m_dianchi1, c->m_dianchi2, c->m_wuxiandian1, c->m_binggan2, c->m_flower, c->m_yaoshi2}) {
    returns_.remember(item);
  }
  onTap(c->m_diaoxiangnan, &levelwuxiandian::onClicked_m_diaoxiangnan);
  onTap(c->m_duij2, &levelwuxiandian::onClicked_m_dui2);
  onDrop(c->m_duij, &levelwuxiandian::onDropOn_m_duij);
  onDrop(c->m_duij2, &levelwuxiandian::onDropOn_m_duij2);
  onDrop(c->m_wuxiandian1, &levelwuxiandian::onDropOn_m_wuxiandian1);
  onDrop(c->m_yaoshinv, &levelwuxiandian::onDropOn_m_yaoshinv);
  onDrop(c->m_guizi1, &levelwuxiandian::onDropOn_m_guizi1);
  onDrop(c->m_man_huangry3, &levelwuxiandian::onDropOn_m_man_huangry3);
  hookWin(c->m_t8);
  hookLose(c->m_t5);
}

// The statue slides aside on its batteries while both still lie behind it.
void levelwuxiandian::onClicked_m_diaoxiangnan() {
  if (isGetOne || isGetTwo) return;
  playReleased(content()->m_t1);
}

void levelwuxiandian::onClicked_m_dui2() { playReleased(content()->m_t4); }

void levelwuxiandian::onDropOn_m_duij(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (!isBattery(arg1) || isGetOne) return;
  playReleased(content()->m_t2);
  isGetOne = true;
}

void levelwuxiandian::onDropOn_m_duij2(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (!isBattery(arg1) || isGetTwo) return;
  playReleased(content()->m_t3);
  isGetTwo = true;
}

// The radio runs on the walkie-talkies' relay and has no battery place: a battery dropped on it
// flies back and fills nothing. Counted as the second walkie-talkie's, it would leave that one
// dark and refusing the battery it lacks, with a battery in hand that no place takes.
void levelwuxiandian::onDropOn_m_wuxiandian1(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
}

void levelwuxiandian::onDropOn_m_man_huangry3(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "binggan2") return;
  setEnding(1);
  playLocked(content()->m_t8);
}

void levelwuxiandian::onDropOn_m_yaoshinv(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "wuxiandian1") {
    if (isGetOne && isGetTwo) {
      playReleased(content()->m_t6);
      // The sequence dies with this script and its callback is bound to it: a level left or
      // replayed within the second and a half is not panned.
      sequenceOwnedBy(weak())->appendInterval(kKeyFlightDelay).appendCallback(
          engine::bound(*this, &levelwuxiandian::followTheKey));
      return;
    }
    setEnding(-1);
    levelEvent(LevelEvents::kFail);
    plainEvent(analytics().lost);
    playLocked(content()->m_t5);
  } else if (arg1 == "flower") {
    playReleased(content()->m_t7);
  }
}

void levelwuxiandian::onDropOn_m_guizi1(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "yaoshi2") playReleased(content()->m_t9);
}

void levelwuxiandian::followTheKey() {
  // A level left through a panel is disposed at once, while its scene lingers behind the
  // loading panel: nothing pans a level that has gone.
  if (!m_UI_LevelCurrent || m_UI_LevelCurrent->isDisposed()) return;
  auto* controller = m_LevelController();
  if (!controller) return;
  controller->onBtnLeftClicked();
  controller->onBtnLeftClicked();
}

void levelwuxiandian::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_dianchi1, c->m_dianchi2, c->m_wuxiandian1, c->m_binggan2, c->m_flower, c->m_yaoshi2);
}

std::string levelwuxiandian::ownStory() const {
  return std::string("batteries ") + (isGetOne ? "1" : "0") + (isGetTwo ? "1" : "0");
}

}  // namespace game
