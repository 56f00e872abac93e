/*
 * Plays a level in which the state of the fire and a count of drops decide what a tap on a piece
 * of fish does. The five tap handlers pass their piece and two transitions to takeOff, which picks
 * one by whether m_n84 is visible. Only the first piece also asks for a finished scarecrow,
 * counted in index by the drops on m_shizijia. What is then dropped on m_n105 decides between the
 * win and a loss.
 */
#include "game/levels/levelkaoyudaren.h"

#include <initializer_list>

namespace game {

void levelkaoyudaren::wireLevel() {
  levelEvent(LevelEvents::kStart);
  plainEvent(analytics().entered);
  const auto c = content();
  onTap(c->m_yurou1, &levelkaoyudaren::onClicked_m_yurou1);
  onTap(c->m_yurou2, &levelkaoyudaren::onClicked_m_yurou2);
  onTap(c->m_yurou3, &levelkaoyudaren::onClicked_m_yurou3);
  onTap(c->m_yurou4, &levelkaoyudaren::onClicked_m_yurou4);
  onTap(c->m_yurou5, &levelkaoyudaren::onClicked_m_yurou5);
  onDrop(c->m_n84, &levelkaoyudaren::onClicked_m_n84);
  addItemClick(c->m_n106);
  addItemClick(c->m_caomao);
  addItemClick(c->m_zangyifu);
  addItemClick(c->m_paiqiu);
  addItemClick(c->m_yu1);
  addItemClick(c->m_yu4);
  addItemClick(c->m_yu2);
  addItemClick(c->m_yu3);
  addItemClick(c->m_yu5);
  // The package puts every item where it lies once its step has shown it.
  for (const gui::Ref<gui::Component>& item : std::initializer_list<gui::Ref<gui::Component>>{
           c->m_n106, c->m_caomao, c->m_zangyifu, c->m_paiqiu, c->m_yu1, c->m_yu2, c->m_yu3, c->m_yu4,
           c->m_yu5}) {
    // onItemThrownAway lists the same nine items; a new item belongs in both places.
    returns_.remember(item);
  }
  onDrop(c->m_shizijia, &levelkaoyudaren::onDropOn_m_shizijia);
  onDrop(c->m_n105, &levelkaoyudaren::onDropOn_m_man123);
  hookWin(c->m_t12);
  hookLose(c->m_t13);
  hookLose(c->m_t5);
  hookLose(c->m_t14);
}

void levelkaoyudaren::onDropOn_m_man123(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  // This name and the three scarecrow things further down return without an ending, so a wrong
  // guess with them costs nothing.
  if (arg1 == "n106") return;
  if (arg1 == "yu4") {
    setEnding(1);
    playLocked(content()->m_t12);
    return;
  }
  if (arg1 == "zangyifu" || arg1 == "paiqiu" || arg1 == "caomao") return;
  // Any fish but the golden one is spat out; anything else he has never been offered.
  const bool fish = arg1 == "yu5" || arg1 == "yu1" || arg1 == "yu2" || arg1 == "yu3";
  // Both losses share m_t13 and differ only in the index: yu2 gives -1, a name not listed here
  // gives -2.
  setEnding(fish ? -1 : -2);
  playLocked(content()->m_t13);
}

void levelkaoyudaren::onClicked_m_n84(const std::string& arg1, const std::string& arg2) {
  (void)arg2;
  // No flag records the change of fire; later taps look at m_n84 itself through fireSmoulders.
  if (arg1 == "n106") playReleased(content()->m_t15);
}

void levelkaoyudaren::onDropOn_m_shizijia(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  const auto c = content();
  if (arg1 == "paiqiu") {
    playReleased(c->m_t6);
  } else if (arg1 == "zangyifu") {
    playReleased(c->m_t7);
  } else if (arg1 == "caomao") {
    playReleased(c->m_t8);
  } else {
    return;
  }
  // Other items have returned by now, so only accepted drops count.
  ++index;
}

void levelkaoyudaren::onClicked_m_yurou5() {
  const auto c = content();
  // The same transition stands for both fires, so this piece comes off alike either way.
  takeOff(c->m_yurou5, c->m_t11, c->m_t11);
}

void levelkaoyudaren::onClicked_m_yurou4() {
  const auto c = content();
  // Over a smouldering fire this plays m_t4 and sets kaoyu2; over a roaring one it plays m_t10 and
  // leaves the story state alone.
  takeOff(c->m_yurou4, c->m_t4, c->m_t10, StoryState::kaoyu2);
}

void levelkaoyudaren::onClicked_m_yurou3() {
  const auto c = content();
  takeOff(c->m_yurou3, c->m_t3, c->m_t17, StoryState::kaoyu1);
}

void levelkaoyudaren::onClicked_m_yurou2() {
  const auto c = content();
  takeOff(c->m_yurou2, c->m_t2, c->m_t16);
}

void levelkaoyudaren::onClicked_m_yurou1() {
  const auto c = content();
  // The other four pieces never read index and can be taken off at any count. With index at 2 this
  // tap still goes to the losing branch below.
  if (index == 3) {
    takeOff(c->m_yurou1, c->m_t1, c->m_t9);
    return;
  }
  // The scarecrow is not finished: the gulls come down.
  stopTaps(c->m_yurou1);
  setEnding(-2);
  playLocked(c->m_t5);
}

void levelkaoyudaren::takeOff(const gui::Ref<gui::Component>& piece, const gui::Ref<gui::Transition>& smouldering,
                              const gui::Ref<gui::Transition>& roaring, std::optional<StoryState> afterSmouldering) {
  // Read once, before the transition starts, so the choice of step and the story state rest on the
  // same answer even if the step changes the fire.
  const bool smoulders = fireSmoulders();
  stopTaps(piece);
  playReleased(smoulders ? smouldering : roaring);
  if (smoulders && afterSmouldering) mStoryState = *afterSmouldering;
}

bool levelkaoyudaren::fireSmoulders() const {
  const auto& fire = content()->m_n84;
  // A missing fire counts as roaring, which makes takeOff choose its second transition.
  return fire && fire->visible();
}

std::string levelkaoyudaren::ownStory() const {
  const auto c = content();
  std::string waiting;  // the pieces that still answer a tap, first to fifth
  for (const gui::Ref<gui::Component>& piece : std::initializer_list<gui::Ref<gui::Component>>{
           c->m_yurou1, c->m_yurou2, c->m_yurou3, c->m_yurou4, c->m_yurou5}) {
    // The listeners themselves are the record of spent taps, so no separate flags can drift from
    // them. With the first and third pieces taken and the scarecrow complete, the result is "index
    // 3 pieces 01011".
    waiting += piece && piece->hasListeners(gui::EventType::Click) ? '1' : '0';
  }
  return "index " + std::to_string(index) + " pieces " + waiting;
}

void levelkaoyudaren::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_n106, c->m_caomao, c->m_zangyifu, c->m_paiqiu, c->m_yu1, c->m_yu2, c->m_yu3,
          c->m_yu4, c->m_yu5);
}

}  // namespace game
