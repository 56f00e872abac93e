#include "game/levels/leveltuzhizhadan.h"

#include <initializer_list>

#include "game/core/Panels.h"
#include "tween/Sequence.h"

namespace game {

void leveltuzhizhadan::wireLevel() {
  levelEvent(LevelEvents::kStart);
  plainEvent(analytics().entered);
  const auto c = content();
  tapOnly(c->m_n168, &leveltuzhizhadan::onClickedHero);
  tapOnly(c->m_n163, &leveltuzhizhadan::onClickedBarrel);
  tapOnly(c->m_n157, &leveltuzhizhadan::onClickedToolBag);
  addItemClick(c->m_n167);
  addItemClick(c->m_n173);
  // The explosives and the key are hidden until their step; the package puts them where that
  // step shows them.
  for (const gui::Ref<gui::Component>& item : std::initializer_list<gui::Ref<gui::Component>>{c->m_n167, c->m_n173}) {
    returns_.remember(item);
  }
  onDrop(c->m_n165, &leveltuzhizhadan::onDropOn_touting);
  onDrop(c->m_n179, &leveltuzhizhadan::onDropOn_box);
  isFirstClick = true;
  tapOnly(c->m_n162, &leveltuzhizhadan::onClickedButterfly);
  hookLose(c->m_t1);
  hookWin(c->m_t2);
  if (c->m_t0) c->m_t0->setHook("over", engine::bound(*this, &leveltuzhizhadan::t0PlayComplete));
}

void leveltuzhizhadan::tapOnly(const gui::Ref<gui::Component>& prop, void (leveltuzhizhadan::*handler)()) {
  if (!prop) return;
  stopTaps(prop);
  prop->on(gui::EventType::Click, engine::bound(*this, handler));
}

void leveltuzhizhadan::onClickedHero() {
  if (!isDogDie) gameover();
}

void leveltuzhizhadan::onClickedBarrel() {
  const auto& barrel = content()->m_n163;
  if (!barrel || !barrel->m_n164) return;
  barrel->m_n164->setVisible(!barrel->m_n164->visible());
  // The barrel's own rock as the lid moves: the tap is seen to have done something.
  playDirectly(barrel->getTransition("t1"));
}

void leveltuzhizhadan::onClickedToolBag() {
  const auto c = content();
  if (c->m_n167) c->m_n167->setVisible(true);
  if (c->m_n157) playDirectly(c->m_n157->getTransition("t1"));
}

void leveltuzhizhadan::onClickedButterfly() {
  if (!isFirstClick) return;
  const auto c = content();
  if (c->m_n173) c->m_n173->setVisible(true);
  playReleased(c->m_t8);
  isFirstClick = false;
}

void leveltuzhizhadan::gameover() {
  mStoryState = TuzhizhadanStory::gameover;
  stopPatrol();
  setEnding(-1);
  plainEvent(analytics().lost);
  levelEvent(LevelEvents::kFail);
  playEnding(content()->m_t1);
}

void leveltuzhizhadan::onDropOn_touting(const std::string& arg1, const std::string& /*arg2*/) {
  if (arg1 != "n173") return;
  setEnding(1);
  plainEvent(analytics().won);
  levelEvent(LevelEvents::kSuccess);
  playEnding(content()->m_t2);
}

void leveltuzhizhadan::onDropOn_box(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "n167") return;
  // Only the answered mark and half a second's block: the blast waits for the dog's round.
  if (auto* controller = m_LevelController()) controller->playStoryIndex(false);
  isBoneReady = true;
  // The explosives seen going in under the bone, with the caption that says what they wait for.
  if (const auto& box = content()->m_n179) playDirectly(box->getTransition("t1"));
}

void leveltuzhizhadan::t0PlayComplete() {
  if (!isBoneReady) return;
  stopPatrol();
  const auto& blast = content()->m_t7;
  // An ending that started meanwhile keeps its lock: the blast goes off behind it.
  if (endingStarted_) {
    playLocked(blast);
  } else {
    playReleased(blast);
  }
  // The delay belongs to this level: it dies with the script's scene, and its end checks that
  // the level is still there (docs/lifetimes.md).
  sequenceOwnedBy(weak())->appendInterval(kPanDelay).appendCallback(engine::bound(*this, &leveltuzhizhadan::panToTheBoat));
  isDogDie = true;
}

void leveltuzhizhadan::stopPatrol() {
  const auto& patrol = content()->m_t0;
  if (!patrol) return;
  patrol->setAutoPlay(false);
  // The dog stays where it stands: the next step takes it on from there.
  patrol->stop(false);
}

void leveltuzhizhadan::panToTheBoat() {
  // A level left through a panel is disposed at once, while its scene lingers behind the
  // loading panel; and an ending keeps the view where its punchline plays.
  if (!m_UI_LevelCurrent || m_UI_LevelCurrent->isDisposed() || endingStarted_) return;
  if (auto* controller = m_LevelController()) controller->onBtnLeftClicked();
}

void leveltuzhizhadan::playEnding(const gui::Ref<gui::Transition>& ending) {
  endingStarted_ = true;
  playLocked(ending);
}

void leveltuzhizhadan::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_n167, c->m_n173);
}

std::string leveltuzhizhadan::ownStory() const {
  return std::string("bone ") + (isBoneReady ? "1" : "0") + " dog " + (isDogDie ? "1" : "0") + " butterfly " +
         (isFirstClick ? "1" : "0");
}

}  // namespace game
