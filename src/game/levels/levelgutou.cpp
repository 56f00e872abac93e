#include "game/levels/levelgutou.h"

#include "gui/List.h"

namespace game {

namespace {
constexpr const char* kBone = "gutou1";
}  // namespace

void levelgutou::wireLevel() {
  const auto c = content();
  onTap(c->m_caodui, weakly(&levelgutou::onClicked_m_caodui));
  onTap(c->m_diaochuang, weakly(&levelgutou::onClicked_m_diaochuang));
  addItemClick(c->m_gutou1);
  onDrop(c->m_equan, weakly(&levelgutou::onDropOn_m_equan));
  hookWin(c->m_t4);
  hookLose(c->m_t5);
}

// Every rummage rustles the hay; the first one also brings the bone to light.
void levelgutou::onClicked_m_caodui() {
  playDirectly(content()->m_t6);
  if (isCanClick) {
    isCanClick = false;
    playReleased(content()->m_t2);
    return;
  }
  // A player who threw the bone away could only lose from here on; the haystack has another.
  if (boneThrownAway()) {
    hideSpareBone();
    playReleased(content()->m_t2);
  }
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
  mStoryState = StoryState::dogisgone;
}

bool levelgutou::boneThrownAway() const {
  if (mStoryState == StoryState::dogisgone) return false;
  const auto& bone = content()->m_gutou1;
  if (bone && !bone->isDisposed()) return false;
  // While the bone flies into the backpack or back from a drop, its entry is already there.
  auto* controller = m_LevelController();
  const auto backPack = controller ? controller->backPack() : nullptr;
  if (!backPack) return false;
  for (const auto& entry : backPack->children()) {
    if (entry->name() == kBone && !entry->isDisposed()) return false;
  }
  return true;
}

void levelgutou::hideSpareBone() {
  const auto c = content();
  auto bone = Level_2::UI_gutou::CreateInstance();
  if (!bone) return;
  bone->setName(kBone);
  bone->setPivot(0.5f, 0.5f);
  bone->setVisible(false);  // m_t2 shows it and throws it out of the hay
  const int atHaystack = c->m_caodui ? c->getChildIndex(*c->m_caodui) + 1 : static_cast<int>(c->children().size());
  c->addChildAt(bone, atHaystack);
  c->m_gutou1 = bone;
  addItemClick(bone);
}

}  // namespace game
