#include "game/levels/levelyezi.h"

#include <initializer_list>

namespace game {

namespace {

bool isStick(const std::string& name) { return name == "mutiao1" || name == "mutiao2" || name == "mutiao3"; }

}  // namespace

void levelyezi::wireLevel() {
  levelEvent(LevelEvents::kStart);
  plainEvent(analytics().entered);
  const auto c = content();
  addItemClick(c->m_mutiao1);
  addItemClick(c->m_mutiao2);
  addItemClick(c->m_mutiao3);
  addItemClick(c->m_mugan);
  addItemClick(c->m_changmugan);
  addItemClick(c->m_zonglvye);
  addItemClick(c->m_kongshuiping);
  addItemClick(c->m_shuiping);
  addItemClick(c->m_yezi);
  // The short pole snaps when it is tried on the tree (m_t10) and leaves a piece at the tree's
  // foot: one more stick, named as one, so the long pole can still be tied without the pole.
  addItemClick(c->m_snappedPole->getChildAs<gui::Component>("mutiao3"));
  rememberPlaces();
  onDrop(c->m_dahai, &levelyezi::onDropOn_m_dahai);
  onDrop(c->m_yezishu, &levelyezi::onDropOn_m_yezishu);
  onDrop(c->m_man_thirsty, &levelyezi::onDropOn_m_man_thirsty);
  showSticks(0);
  onTap(c->m_yezishu, &levelyezi::onClicked_m_yezishu);
  hookWin(c->m_t1);
  hookLose(c->m_t12);
  hookLose(c->m_t2);
}

void levelyezi::rememberPlaces() {
  const auto c = content();
  // The pole, the coconut and the full bottle are hidden until their step; the package puts them
  // where that step shows them.
  for (const gui::Ref<gui::Component>& item :
       std::initializer_list<gui::Ref<gui::Component>>{c->m_mutiao1, c->m_mutiao2, c->m_mutiao3, c->m_mugan,
                                                       c->m_changmugan, c->m_kongshuiping, c->m_shuiping, c->m_yezi}) {
    returns_.remember(item);
  }
  pieceReturn_.remember(c->m_snappedPole->getChildAs<gui::Component>("mutiao3"));
}

void levelyezi::onItemThrownAway(const std::string& item) {
  const auto c = content();
  // The content's own third stick still lies there: the thrown one was the snapped pole's
  // piece, which goes back to the tree's foot and is no content member.
  if (item == "mutiao3" && c->m_mutiao3 && !c->m_mutiao3->isDisposed()) {
    if (auto piece = pieceReturn_.putBack(item)) addItemClick(piece);
    return;
  }
  layBack(returns_, item, c->m_mutiao1, c->m_mutiao2, c->m_mutiao3, c->m_mugan, c->m_changmugan, c->m_kongshuiping,
          c->m_shuiping, c->m_yezi);
}

void levelyezi::showSticks(int page) {
  if (const auto& man = content()->m_man_thirsty; man && man->m_c1) man->m_c1->setSelectedIndex(page);
}

void levelyezi::onClicked_m_yezishu() {
  setEnding(-2);
  levelEvent(LevelEvents::kFail);
  plainEvent(analytics().lost);
  playLocked(content()->m_t2);
}

void levelyezi::onDropOn_m_yezishu(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "mugan") {
    playReleased(content()->m_t10);
  } else if (arg1 == "changmugan") {
    playReleased(content()->m_t9);
  }
}

void levelyezi::onDropOn_m_dahai(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "kongshuiping") playReleased(content()->m_t11);
}

void levelyezi::onDropOn_m_man_thirsty(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  const auto c = content();
  if (arg1 == "shuiping") {
    setEnding(-1);
    plainEvent(analytics().lost);
    levelEvent(LevelEvents::kFail);
    playLocked(c->m_t12);
  } else if (arg1 == "yezi") {
    plainEvent(analytics().won);
    levelEvent(LevelEvents::kSuccess);
    setEnding(1);
    playLocked(c->m_t1);
  } else if (isStick(arg1)) {
    playReleased(c->m_t0);
    tieStick();
  } else if (arg1 == "mugan") {
    // The short pole is as long as three sticks: with three tied already it makes the long pole.
    if (step == 3) playReleased(c->m_t19);
    playReleased(c->m_t0);
    step = 3;
  }
}

void levelyezi::tieStick() {
  switch (step) {
    case 0:
      step = 1;
      showSticks(1);
      break;
    case 1:
      playDirectly(content()->m_t18);
      step = 2;
      showSticks(2);
      break;
    case 2:
      step = 3;
      showSticks(3);
      break;
    default:
      playReleased(content()->m_t19);
      showSticks(3);
      break;
  }
}

std::string levelyezi::ownStory() const { return "step " + std::to_string(step); }

}  // namespace game
