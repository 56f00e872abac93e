#include "game/levels/levelyeren.h"

#include <initializer_list>

#include "engine/LiveRef.h"

namespace game {

void levelyeren::wireLevel() {
  levelEvent(LevelEvents::kStart);
  plainEvent(analytics().entered);
  const auto c = content();
  onTap(c->m_xiangjiaoshu, &levelyeren::onClicked_m_xiangjiaoshu);
  onTap(c->m_tudui, &levelyeren::onClicked_m_tudui);
  addItemClick(c->m_xiangjiao);
  addItemClick(c->m_xiangjiaopi);
  addItemClick(c->m_yezhu);
  addItemClick(c->m_yejishiti);
  addItemClick(c->m_kaoji1);
  addItemClick(c->m_daixuedegutou);
  // The package puts every hidden item where the step that shows it leaves it.
  for (const gui::Ref<gui::Component>& item : std::initializer_list<gui::Ref<gui::Component>>{
           c->m_xiangjiao, c->m_xiangjiaopi, c->m_yejishiti, c->m_kaoji1}) {
    returns_.remember(item);
  }
  onDrop(c->m_man_huangry, &levelyeren::onDropOn_m_man_huangry);
  onDrop(c->m_man_meet2, &levelyeren::onDropOn_m_man_meet2);
  onDrop(c->m_caodui2, &levelyeren::onDropOn_m_caodui2);
  onDrop(c->m_fireeffect, &levelyeren::onDropOn_m_fireeffect);
  onDrop(c->m_sleepdog, &levelyeren::onDropOn_m_sleepdog);
  // This level's hooks are spelt its own way: "mid", "gameOver" and "gameWin".
  if (c->m_t6) c->m_t6->setHook("mid", engine::bound(*this, &levelyeren::mid));
  hookLose(c->m_t6, "gameOver");
  hookLose(c->m_t5, "gameOver");
  hookWin(c->m_t9, "gameWin");
}

void levelyeren::onClicked_m_tudui() {
  stopTaps(content()->m_tudui);
  playReleased(content()->m_t7);
}

void levelyeren::onClicked_m_xiangjiaoshu() {
  stopTaps(content()->m_xiangjiaoshu);
  playReleased(content()->m_t1);
}

void levelyeren::onDropOn_m_man_huangry(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "xiangjiao") playReleased(content()->m_t2);
}

void levelyeren::onDropOn_m_caodui2(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "xiangjiaopi") return;
  playReleased(content()->m_t3);
  mStoryState = StoryState::xiangjiaopi;
}

void levelyeren::onDropOn_m_fireeffect(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "yejishiti") return;
  if (mStoryState == StoryState::xiangjiaopi) {
    // The trap is set: the smell brings the wild man, and the peel sends him away.
    playReleased(content()->m_t8);
    mStoryState = StoryState::yerenisgone;
    isKaoji = true;
  } else if (mStoryState != StoryState::yerenisgone && !isKaoji) {
    setEnding(-1);
    plainEvent(analytics().lost);
    levelEvent(LevelEvents::kFail);
    playLocked(content()->m_t5);
  }
  // With the wild man gone the fire is taken: the pheasant flies back.
}

void levelyeren::onDropOn_m_man_meet2(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "kaoji1" || mStoryState != StoryState::yerenisgone) return;
  setEnding(1);
  playLocked(content()->m_t9);
}

void levelyeren::onDropOn_m_sleepdog(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "daixuedegutou") return;
  setEnding(-2);
  playLocked(content()->m_t6);
}

void levelyeren::mid() {
  // Straight to the page, not through the pan: the chase is an ending, the arrows have no say.
  if (auto* controller = m_LevelController()) {
    if (const auto views = controller->m_sceneChange().lock()) views->setSelectedIndex(static_cast<int>(SceneType::onMiddle));
  }
}

std::string levelyeren::ownStory() const { return isKaoji ? "kaoji 1" : "kaoji 0"; }

void levelyeren::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_xiangjiao, c->m_xiangjiaopi, c->m_yejishiti, c->m_kaoji1);
}

}  // namespace game
