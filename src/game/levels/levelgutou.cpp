/*
 * Decides a two-way ending at the hammock from one story state. A tap on the haystack plays the
 * step that shows the bone, the bone dropped on m_equan sets dogisgone, and a tap on m_diaochuang
 * wins in that state and loses in any other. A bone thrown away is laid back at the place recorded
 * on its first pickup.
 */
#include "game/levels/levelgutou.h"

namespace game {

namespace {
constexpr const char* kBone = "gutou1";
}  // namespace

void levelgutou::wireLevel() {
  const auto c = content();
  onTap(c->m_caodui, &levelgutou::onClicked_m_caodui);
  onTap(c->m_diaochuang, &levelgutou::onClicked_m_diaochuang);
  // Has to stay ahead of addItemClick: the listener added first must read the bone's place before
  // the pickup moves it.
  rememberWhereTheBoneWasFound(c->m_gutou1);
  addItemClick(c->m_gutou1);
  onDrop(c->m_equan, &levelgutou::onDropOn_m_equan);
  hookWin(c->m_t4);
  hookLose(c->m_t5);
}

// Every rummage rustles the hay; the first one also brings the bone to light.
void levelgutou::onClicked_m_caodui() {
  playDirectly(content()->m_t6);
  if (!isCanClick) return;
  isCanClick = false;
  playReleased(content()->m_t2);
}

void levelgutou::onClicked_m_diaochuang() {
  if (mStoryState == StoryState::dogisgone) {
    setEnding(1);
    playLocked(content()->m_t4);
  } else {
    setEnding(-1);
    playLocked(content()->m_t5);
  }
}

void levelgutou::onDropOn_m_equan(const std::string& arg1, const std::string& arg2) {
  logDrop(arg1, arg2);
  if (arg1 != kBone) return;
  playReleased(content()->m_t3);
  // Set as soon as m_t3 has been started, without waiting for its end.
  mStoryState = StoryState::dogisgone;
}

void levelgutou::onItemThrownAway(const std::string& item) {
  if (item != kBone) return;
  layBack(returns_, item, content()->m_gutou1);
}

void levelgutou::rememberWhereTheBoneWasFound(const gui::Ref<gui::Component>& bone) {
  if (!bone) return;
  // Runs before the controller's pickup, which takes the bone out of the scene.
  bone->on(gui::EventType::Click, engine::bound(*this, [](levelgutou& me, gui::EventContext& ctx) {
    // The first usable tap settles the place and later pickups leave it alone. If the sender is
    // not a component the flag stays false, so the next tap tries again.
    if (me.boneRemembered_ || !ctx.sender()) return;
    auto tapped = std::dynamic_pointer_cast<gui::Component>(ctx.sender()->self());
    if (!tapped) return;
    me.returns_.remember(tapped);
    me.boneRemembered_ = true;
  }));
}

std::string levelgutou::ownStory() const {
  return std::string("isCanClick ") + (isCanClick ? "1" : "0") + " boneRemembered " + (boneRemembered_ ? "1" : "0");
}

}  // namespace game
