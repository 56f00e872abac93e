/*
 * Runs a level whose outcome depends on the angle of a flag when the second look through the
 * telescope is closed. Taps on the hero open the looks by way of index, and taps on the flag turn
 * it by way of rote. Closing the second look reads the angle and either opens the third look or
 * plays a losing ending; closing the third one wins.
 */
#include "game/levels/levelwangyuanjing.h"

namespace game {

namespace {

// The flag turns 45 degrees a tap and stops once it leans past upright.
constexpr float kTurnStep = 45.0F;
constexpr float kFurthest = 135.0F;

}  // namespace

void levelwangyuanjing::wireLevel() {
  levelEvent(LevelEvents::kStart);
  plainEvent(analytics().entered);
  index = 1;
  rote = 0.0F;
  const auto c = content();
  addItemClick(c->m_wangyuanjing);
  returns_.remember(c->m_wangyuanjing);
  onDrop(c->m_n188, &levelwangyuanjing::onDropOn);
  // The same member name occurs at two depths: the tap target inside one view is not the content's
  // own member of that name.
  if (c->m_n183) onTap(c->m_n183->m_n184, &levelwangyuanjing::onFirstViewClosed);
  if (c->m_n184) onTap(c->m_n184->m_n185, &levelwangyuanjing::onSecondViewClosed);
  if (c->m_n182) onTap(c->m_n182->m_n183, &levelwangyuanjing::onThirdViewClosed);
  onTap(c->m_n185, &levelwangyuanjing::keepClick);
  onTap(c->m_n186, &levelwangyuanjing::onHeroTapped);
  hookLose(c->m_t3);
  hookLose(c->m_t2);
  hookWin(c->m_t0);
}

void levelwangyuanjing::onDropOn(const std::string& arg1, const std::string& arg2) {
  (void)arg2;
  if (arg1 == "wangyuanjing") playReleased(content()->m_t1);
}

void levelwangyuanjing::keepClick() {
  if (const auto& flag = content()->m_n185) {
    flag->setRotation(rote);
    // The cloth flaps as the flag turns: the tap is seen to have done something.
    playDirectly(flag->m_turn);
  }
  // The step follows the turn, so rote is the angle for the next tap: successive taps set 0, 45,
  // 90, 135 and then 135 again.
  if (rote < kFurthest) rote += kTurnStep;
}

void levelwangyuanjing::onHeroTapped() {
  const auto& views = content()->m_c2;
  // Taps are ignored while a look is open, so index advances only when a page is really shown.
  if (!views || views->selectedIndex() != kNoView) return;
  showView(index);
  ++index;
  // He raises the telescope to his eye as the look opens.
  if (const auto& hero = content()->m_n186) playDirectly(hero->m_look);
}

void levelwangyuanjing::onFirstViewClosed() {
  const auto c = content();
  showView(kNoView);
  if (c->m_n177) c->m_n177->setVisible(true);
  if (c->m_n178) c->m_n178->setVisible(true);
  playReleased(c->m_t5);
}

void levelwangyuanjing::onSecondViewClosed() {
  const float angle = flagAngle();
  // Exact comparison works because keepClick sets only multiples of 45, which a float holds
  // exactly.
  if (angle == kUpright) {
    // No ending is set yet; onThirdViewClosed does that.
    showView(kThirdView);
    return;
  }
  panRight();
  showView(kNoView);
  if (angle == kFlat) {
    plainEvent(analytics().lost);
    levelEvent(LevelEvents::kFail);
    setEnding(-1);
    playLocked(content()->m_t2);
  } else {
    // Reached with the flag at 45 or 135.
    setEnding(-2);
    levelEvent(LevelEvents::kFail);
    plainEvent(analytics().lost);
    playLocked(content()->m_t3);
  }
}

void levelwangyuanjing::onThirdViewClosed() {
  showView(kNoView);
  panRight();
  plainEvent(analytics().won);
  setEnding(1);
  levelEvent(LevelEvents::kSuccess);
  playLocked(content()->m_t0);
}

void levelwangyuanjing::showView(int page) {
  if (const auto& views = content()->m_c2) views->setSelectedIndex(page);
}

void levelwangyuanjing::panRight() {
  if (auto* controller = m_LevelController()) controller->onBtnRightClicked();
}

float levelwangyuanjing::flagAngle() const {
  const auto& flag = content()->m_n185;
  // A missing flag counts as flat, which leads to ending -1.
  return flag ? flag->rotation() : kFlat;
}

void levelwangyuanjing::onItemThrownAway(const std::string& item) {
  layBack(returns_, item, content()->m_wangyuanjing);
}

std::string levelwangyuanjing::ownStory() const {
  return "index " + std::to_string(index) + " rote " + std::to_string(static_cast<int>(rote));
}

}  // namespace game
