#include "game/levels/levelhaidao.h"

#include <algorithm>
#include <initializer_list>

#include "game/core/Panels.h"
#include "tween/Sequence.h"

namespace game {

namespace {

// The tugs that only tighten the rope; the next one brings the pirate.
constexpr std::int32_t kHarmlessTugs = 2;

}  // namespace

void levelhaidao::wireLevel() {
  levelEvent(LevelEvents::kStart);
  plainEvent(analytics().entered);
  const auto c = content();
  addItemClick(c->m_chongzi);
  addItemClick(c->m_xiongniao1);
  addItemClick(c->m_xiaodao);
  // The knife is hidden until the nest falls; the package puts it where it lands.
  for (const gui::Ref<gui::Component>& item :
       std::initializer_list<gui::Ref<gui::Component>>{c->m_chongzi, c->m_xiongniao1, c->m_xiaodao}) {
    returns_.remember(item);
  }
  onTap(c->m_yezishu1, &levelhaidao::onClicked_m_yezishu1);
  onDrop(c->m_ciniao1, &levelhaidao::onDropOn_m_ciniao1);
  wireMaleBird();
  onDrop(c->m_ciniao2, &levelhaidao::onDropOn_m_ciniao2);
  onTap(c->m_man_bang1, &levelhaidao::onClicked_m_man_bang1);
  onDrop(c->m_man_bang1, &levelhaidao::onDropOn_m_man_bang1);
  if (c->m_t7) c->m_t7->setHook("right", engine::bound(*this, &levelhaidao::turnLeft));
  hookWin(c->m_t8);
  hookLose(c->m_t7);
  hookLose(c->m_t5);
}

void levelhaidao::wireMaleBird() { onDrop(content()->m_xiongniao1, &levelhaidao::onDropOn_m_xiongniao1); }

void levelhaidao::onDropOn_m_man_bang1(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "xiaodao") return;
  setEnding(1);
  levelEvent(LevelEvents::kSuccess);
  plainEvent(analytics().won);
  playEnding(content()->m_t8);
}

void levelhaidao::onClicked_m_man_bang1() {
  ++clickedTimes;
  const auto c = content();
  if (clickedTimes <= kHarmlessTugs) {
    playReleased(c->m_t6);
    return;
  }
  stopTaps(c->m_man_bang1);  // the man takes no more tugs
  setEnding(-1);
  plainEvent(analytics().lost);
  levelEvent(LevelEvents::kFail);
  playEnding(c->m_t7);
}

void levelhaidao::onDropOn_m_ciniao2(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "chongzi") return;
  if (auto* controller = m_LevelController()) controller->onBtnRightClicked();
  playReleased(content()->m_t3);
  lashi = true;
  isSucess();
}

void levelhaidao::onDropOn_m_xiongniao1(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "chongzi") return;
  if (auto* controller = m_LevelController()) controller->onBtnLeftClicked();
  setEnding(-2);
  levelEvent(LevelEvents::kFail);
  plainEvent(analytics().lost);
  playEnding(content()->m_t5);
}

void levelhaidao::onDropOn_m_ciniao1(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "xiongniao1") {
    if (auto* controller = m_LevelController()) controller->onBtnRightClicked();
    playReleased(content()->m_t2);
    xiadan = true;
    isSucess();
  } else if (arg1 == "chongzi") {
    if (auto* controller = m_LevelController()) controller->onBtnRightClicked();
    playReleased(content()->m_t3);
    lashi = true;
    isSucess();
  }
}

void levelhaidao::onClicked_m_yezishu1() {
  if (yezi) return;
  playReleased(content()->m_t4);
  yezi = true;
  isSucess();
}

void levelhaidao::turnLeft() {
  auto* controller = m_LevelController();
  if (!controller) return;
  if (auto views = controller->m_sceneChange().lock()) views->setSelectedIndex(static_cast<int>(SceneType::onRight));
}

void levelhaidao::isSucess() {
  if (!(yezi && lashi && xiadan)) return;
  // The delay belongs to this level: it dies with the script's scene, and its end checks that
  // the level is still there (docs/lifetimes.md).
  sequenceOwnedBy(weak())->appendInterval(kKnifeDelay).appendCallback(engine::bound(*this, &levelhaidao::dropTheKnife));
}

void levelhaidao::dropTheKnife() {
  // A level left through a panel is disposed at once, while its scene lingers behind the
  // loading panel: nothing falls on a level that has gone.
  if (!m_UI_LevelCurrent || m_UI_LevelCurrent->isDisposed()) return;
  const auto& fall = content()->m_t9;
  // An ending that started meanwhile keeps its lock: the knife falls behind it.
  if (endingStarted_) {
    playLocked(fall);
  } else {
    playReleased(fall);
  }
}

void levelhaidao::playEnding(const gui::Ref<gui::Transition>& ending) {
  endingStarted_ = true;
  playLocked(ending);
}

void levelhaidao::onItemThrownAway(const std::string& item) {
  const auto c = content();
  if (!layBack(returns_, item, c->m_chongzi, c->m_xiongniao1, c->m_xiaodao)) return;
  if (item == "xiongniao1") wireMaleBird();
}

std::string levelhaidao::ownStory() const {
  return std::string("lashi ") + (lashi ? "1" : "0") + " xiadan " + (xiadan ? "1" : "0") + " yezi " +
         (yezi ? "1" : "0") + " tugs " + std::to_string(std::min(clickedTimes, kHarmlessTugs));
}

}  // namespace game
