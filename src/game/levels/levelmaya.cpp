/*
 * Runs a puzzle of three turning columns, with a digging and ring-placing story beside it. Each
 * tap on a column goes through turnColumn, which advances that column's counter, shows the
 * matching face and then tests all three counters for the winning combination. Drops on the two
 * pillars place the rings, one to each, while n235 dropped on a pillar or a column goes to strike
 * and loses. The counters are the truth and the faces only mirror them, so a face must not be
 * changed without its counter.
 */
#include "game/levels/levelmaya.h"

#include <initializer_list>

namespace game {

namespace {

// Pages run from 0 to 8, and the column controllers must offer that many.
constexpr std::int32_t kFaces = 9;

// A column's face shown without the controller's change notification.
void showFace(const gui::Ref<Level_15::UI_zhongzhu1>& column, int page) {
  // A missing column or controller is passed over here, though turnColumn has already moved the
  // counter.
  if (column && column->m_c1) column->m_c1->setSelectedIndexSilently(page);
}
// Which column a column is (left 0, middle 1, right 2), set once without the notification.
void markColumn(const gui::Ref<Level_15::UI_zhongzhu1>& column, int page) {
  if (column && column->m_c2) column->m_c2->setSelectedIndexSilently(page);
}

}  // namespace

void levelmaya::wireLevel() {
  levelEvent(LevelEvents::kStart);
  plainEvent(analytics().entered);
  const auto c = content();
  addItemClick(c->m_chanzi3);
  addItemClick(c->m_yuanhuan1);
  addItemClick(c->m_yuanhuan2);
  addItemClick(c->m_n235);
  // The shovel and the rings are hidden until their step; the package puts them where that
  // step shows them.
  for (const gui::Ref<gui::Component>& item : std::initializer_list<gui::Ref<gui::Component>>{
           c->m_chanzi3, c->m_yuanhuan1, c->m_yuanhuan2, c->m_n235}) {
    // The same four items go to layBack in onItemThrownAway; keep the two lists alike.
    returns_.remember(item);
  }
  onDrop(c->m_tudui3, &levelmaya::onDropOn_m_tudui3);
  onDrop(c->m_zuoshizhu, &levelmaya::onDropOn_m_zuoshizhu);
  onDrop(c->m_zhongshizhu, &levelmaya::onDropOn_m_zhongshizhu);
  onTap(c->m_guanmucong1, &levelmaya::onClicked_m_guanmucong1);
  onTap(c->m_zuozhu1, &levelmaya::onClicked_m_zuozhu1);
  markColumn(c->m_zuozhu1, 0);
  onTap(c->m_zhongzhu1, &levelmaya::onClicked_m_zhongzhu1);
  markColumn(c->m_zhongzhu1, 1);
  onTap(c->m_youzhu1, &levelmaya::onClicked_m_youzhu1);
  markColumn(c->m_youzhu1, 2);
  onTap(c->m_haibao, &levelmaya::onClicked_m_haibao);
  onDrop(c->m_zuozhu1, &levelmaya::onDropOn_m_zuozhu1);
  onDrop(c->m_zhongzhu1, &levelmaya::onDropOn_m_zhongzhu1);
  onDrop(c->m_youzhu1, &levelmaya::onDropOn_m_youzhu1);
  hookWin(c->m_t12);
  hookLose(c->m_t13);
  hookLose(c->m_t14);
  hookLose(c->m_t15);
}

void levelmaya::turnColumn(const gui::Ref<Level_15::UI_zhongzhu1>& column, std::int32_t& face) {
  // From 8 the next tap gives (8 + 1) % 9 = 0, so the counter stays a valid page. A column turned
  // one face too far needs eight more taps to come round again.
  face = (face + 1) % kFaces;
  showFace(column, face);
  // The column's own click as it turns: the tap is seen to have done something.
  if (column) playDirectly(column->getTransition("t1"));
  // Called after each turn, once the counter and the face agree; most turns leave it without
  // effect.
  win();
}

// The counters' numbers do not follow the columns' order: ClickedTimes2 is the left, ClickedTimes
// the middle and ClickedTimes3 the right.
void levelmaya::onClicked_m_zuozhu1() { turnColumn(content()->m_zuozhu1, ClickedTimes2); }
void levelmaya::onClicked_m_zhongzhu1() { turnColumn(content()->m_zhongzhu1, ClickedTimes); }
void levelmaya::onClicked_m_youzhu1() { turnColumn(content()->m_youzhu1, ClickedTimes3); }

void levelmaya::win() {
  // The faces must be 2, 3, 3 from left to right, reached in any order. With the left at 1 and the
  // others at 3, one tap on the left column starts the ending. Only the counters are asked, not
  // the rings.
  if (ClickedTimes2 != 2 || ClickedTimes != 3 || ClickedTimes3 != 3) return;
  setEnding(1);
  plainEvent(analytics().won);
  levelEvent(LevelEvents::kSuccess);
  playLocked(content()->m_t12);
}

void levelmaya::onClicked_m_guanmucong1() {
  const auto& shrub = content()->m_guanmucong1;
  // The shrub's own t1 answers every tap, while isclick lets the level's m_t1 play once.
  if (shrub) playDirectly(shrub->getTransition("t1"));
  if (!isclick) return;
  isclick = false;
  playReleased(content()->m_t1);
}

void levelmaya::onClicked_m_haibao() { playReleased(content()->m_t2); }

void levelmaya::onDropOn_m_tudui3(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "chanzi3") playReleased(content()->m_t3);
}

void levelmaya::onDropOn_m_zuoshizhu(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  // The drop is logged before this test, so a refused ring is logged too.
  if (isRing(arg1)) {
    // The socket holds one ring: a second flies back, so the other pillar can still have one.
    if (zuoshizhuHasRing) return;
    zuoshizhuHasRing = true;
    playReleased(content()->m_t4);
  } else if (arg1 == "n235") {
    strike(content()->m_t13, true);
  }
}

void levelmaya::onDropOn_m_zhongshizhu(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (isRing(arg1)) {
    if (zhongshizhuHasRing) return;
    // This pillar has its own flag, so the two rings can go in either order, and either ring fits
    // either pillar.
    zhongshizhuHasRing = true;
    playReleased(content()->m_t5);
  } else if (arg1 == "n235") {
    strike(content()->m_t14, true);
  }
}

void levelmaya::onDropOn_m_zuozhu1(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  // The left column and the left pillar share m_t13, just as the middle pair shares m_t14.
  if (arg1 == "n235") strike(content()->m_t13, true);
}

void levelmaya::onDropOn_m_zhongzhu1(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "n235") strike(content()->m_t14, false);
}

void levelmaya::onDropOn_m_youzhu1(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 == "n235") strike(content()->m_t15, false);
}

// The caller picks the transition, which must be one that wireLevel gave to hookLose: it plays
// locked, and the hook is its way on to the lose panel. sendEvents governs only the two reports;
// the ending index is set either way.
void levelmaya::strike(const gui::Ref<gui::Transition>& ending, bool sendEvents) {
  setEnding(-1);
  if (sendEvents) {
    plainEvent(analytics().lost);
    levelEvent(LevelEvents::kFail);
  }
  playLocked(ending);
}

void levelmaya::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_chanzi3, c->m_yuanhuan1, c->m_yuanhuan2, c->m_n235);
}

// The two ring digits stand for the left and then the middle pillar: "rings 10" means only the
// left one is filled.
std::string levelmaya::ownStory() const {
  return "left " + std::to_string(ClickedTimes2) + " middle " + std::to_string(ClickedTimes) + " right " +
         std::to_string(ClickedTimes3) + " isclick " + (isclick ? "1" : "0") + " rings " +
         (zuoshizhuHasRing ? "1" : "0") + (zhongshizhuHasRing ? "1" : "0");
}

}  // namespace game
