#include "game/levels/levelsecondye.h"

#include <initializer_list>

#include "game/core/Panels.h"
#include "tween/Sequence.h"

namespace game {

namespace {
// From the bush's rustle to the pan that follows the hero running from the boar.
constexpr float kFleeDelay = 0.5F;
}  // namespace

void levelsecondye::wireLevel() {
  plainEvent(analytics().entered);
  levelEvent(LevelEvents::kStart);
  const auto c = content();
  addItemClick(c->m_jiao);
  addItemClick(c->m_yaoshi);
  addItemClick(c->m_binggan);
  addItemClick(c->m_chongdianqi);
  // The package puts every item where it lies once its step has shown it.
  for (const gui::Ref<gui::Component>& item :
       std::initializer_list<gui::Ref<gui::Component>>{c->m_jiao, c->m_yaoshi, c->m_binggan, c->m_chongdianqi}) {
    returns_.remember(item);
  }
  onDrop(c->m_chongdianqi, &levelsecondye::onDropOn_m_chongdianqi);
  onTap(c->m_caocong, &levelsecondye::onClicked_m_caocong);
  onDrop(c->m_houzi, &levelsecondye::onDropOn_m_houzi);
  onDrop(c->m_guizi, &levelsecondye::onDropOn_m_guizi);
  onDrop(c->m_shouji, &levelsecondye::onDropOn_m_shouji);
  onDrop(c->m_man_huangry2, &levelsecondye::onDropOn_m_man_huangry2);
  onTap(c->m_diannao, &levelsecondye::onClicked_m_diannao);
  onTap(c->m_baozhi, &levelsecondye::onClicked_m_baozhi);
  hookWin(c->m_t1);
  hookLose(c->m_t7);
  hookLose(c->m_t2);
}

void levelsecondye::onDropOn_m_shouji(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "chongdianqi") return;
  playReleased(content()->m_t4);
  mStoryState = StoryState::guntang;
}

// A phone dropped on the charger plays the charging as the charger on the phone does, but leaves
// the story state as it is; no item of this level bears that name, so play never meets it.
void levelsecondye::onDropOn_m_chongdianqi(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "shouji") playReleased(content()->m_t4);
}

void levelsecondye::onClicked_m_baozhi() { playReleased(content()->m_t3); }

void levelsecondye::onClicked_m_diannao() {
  setEnding(-2);
  plainEvent(analytics().lost);
  levelEvent(LevelEvents::kFail);
  playLocked(content()->m_t2);
}

void levelsecondye::onDropOn_m_man_huangry2(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "binggan") return;
  setEnding(1);
  playLocked(content()->m_t1);
}

void levelsecondye::onDropOn_m_guizi(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "yaoshi") playReleased(content()->m_t9);
}

void levelsecondye::onDropOn_m_houzi(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "jiao") playReleased(content()->m_t8);
}

// By the phone's light the bush gives up its key; in the dark it hides a boar.
void levelsecondye::onClicked_m_caocong() {
  if (mStoryState == StoryState::guntang) {
    playReleased(content()->m_t6);
    return;
  }
  setEnding(-1);
  levelEvent(LevelEvents::kFail);
  plainEvent(analytics().lost);
  playLocked(content()->m_t7);
  // The sequence dies with this script, and the pan is bound to it: a level left or replayed
  // within the half second is not panned.
  sequenceOwnedBy(weak())->appendInterval(kFleeDelay).appendCallback(
      engine::bound(*this, &levelsecondye::followTheHeroLeft));
}

void levelsecondye::followTheHeroLeft() {
  if (auto* controller = m_LevelController()) controller->onBtnLeftClicked();
}

void levelsecondye::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_jiao, c->m_yaoshi, c->m_binggan, c->m_chongdianqi);
}

}  // namespace game
