#include "game/levels/levelbuyu.h"

#include <initializer_list>

namespace game {

namespace {

bool isSeaweed(const std::string& name) { return name == "haicao1" || name == "haicao2"; }

}  // namespace

void levelbuyu::wireLevel() {
  const auto c = content();
  addItemClick(c->m_haicao1);
  addItemClick(c->m_haicao2);
  addItemClick(c->m_axe);
  addItemClick(c->m_shengzi);
  addItemClick(c->m_yu);
  addItemClick(c->m_kaoyu);
  addItemClick(c->m_bangshengmutiao);
  addItemClick(c->m_yucha);
  // The axe that scared the crab off stays in the sand there (m_t7), so it can still be swung.
  addItemClick(axeLeft());
  rememberPlaces();
  onDrop(c->m_haicao1, &levelbuyu::onDropOn_m_haicao1);
  onDrop(c->m_haicao2, &levelbuyu::onDropOn_m_haicao1);
  onDrop(c->m_mutiao1, &levelbuyu::onDropOn_m_mutiao1);
  onDrop(c->m_yuqun, &levelbuyu::onDropOn_m_yuqun);
  onDrop(c->m_pangxie, &levelbuyu::onDropOn_m_pangxie);
  onDrop(c->m_shitou, &levelbuyu::onDropOn_m_shitou);
  onDrop(c->m_man_huangry, &levelbuyu::onDropOn_m_man_huangry);
  onDrop(c->m_fireeffect, &levelbuyu::onDropOn_m_fireeffect);
  hookLose(c->m_t8);
  hookWin(c->m_t1);
}

gui::Ref<gui::Component> levelbuyu::axeLeft() const {
  const auto& holder = content()->m_axeLeft;
  return holder ? holder->getChildAs<gui::Component>("axe") : nullptr;
}

void levelbuyu::rememberPlaces() {
  const auto c = content();
  // Only the seaweeds show at the start; the package puts every other item where its step shows it.
  for (const gui::Ref<gui::Component>& item : std::initializer_list<gui::Ref<gui::Component>>{
           c->m_haicao1, c->m_haicao2, c->m_axe, c->m_shengzi, c->m_bangshengmutiao, c->m_yucha, c->m_yu,
           c->m_kaoyu}) {
    returns_.remember(item);
  }
  axeLeftReturn_.remember(axeLeft());
}

void levelbuyu::onDropOn_m_fireeffect(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "yu") playReleased(content()->m_t6);
}

void levelbuyu::onDropOn_m_man_huangry(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "kaoyu") {
    setEnding(1);
    playLocked(content()->m_t1);
  } else if (isSeaweed(arg1)) {
    // He eats every seaweed; only the second is one too many.
    ++haicaoTimes;
    if (haicaoTimes == 2) {
      playReleased(content()->m_t12);
    } else if (auto* controller = m_LevelController()) {
      controller->playStoryIndex();
    }
  }
}

void levelbuyu::onDropOn_m_shitou(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "bangshengmutiao") playReleased(content()->m_t10);
}

void levelbuyu::onDropOn_m_mutiao1(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "shengzi") playReleased(content()->m_t9);
}

void levelbuyu::onDropOn_m_pangxie(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != "axe") return;
  playReleased(content()->m_t7);
  crabFled_ = true;
}

void levelbuyu::onDropOn_m_yuqun(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "axe") {
    setEnding(-1);
    plainEvent(analytics().lost);
    levelEvent(LevelEvents::kFail);
    playLocked(content()->m_t8);
  } else if (arg1 == "yucha") {
    playReleased(content()->m_t3);
  }
}

void levelbuyu::onDropOn_m_haicao1(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "haicao2") {
    playReleased(content()->m_t4);
  } else if (arg1 == "haicao1") {
    playReleased(content()->m_t11);
  } else {
    return;
  }
  // The step uses the dragged seaweed up, but it only slips off the other one: without it the
  // man could not get his second seaweed, and with it the axe, ever again.
  laySeaweedBack(arg1);
}

void levelbuyu::onItemThrownAway(const std::string& item) {
  const auto c = content();
  if (isSeaweed(item)) {
    if (haicaoTimes < 2) laySeaweedBack(item);
    return;
  }
  if (item == "axe" && crabFled_) {
    if (auto axe = axeLeftReturn_.putBack(item)) addItemClick(axe);
    return;
  }
  layBack(returns_, item, c->m_axe, c->m_shengzi, c->m_bangshengmutiao, c->m_yucha, c->m_yu, c->m_kaoyu);
}

void levelbuyu::laySeaweedBack(const std::string& name) {
  const auto c = content();
  if (!layBack(returns_, name, c->m_haicao1, c->m_haicao2)) return;
  onDrop(name == "haicao1" ? gui::Ref<gui::Component>(c->m_haicao1) : gui::Ref<gui::Component>(c->m_haicao2),
         &levelbuyu::onDropOn_m_haicao1);
}

}  // namespace game
