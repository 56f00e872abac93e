#include "game/levels/levelleiyutian.h"

#include "game/menus/soundController.h"

namespace game {

namespace {

constexpr const char* kShuriken = "shoulijian";
constexpr const char* kLongPole = "changmugan";
// The package's ending transitions carry this hook where the ending lands: the storm is over.
constexpr const char* kStormOver = "stormover";

void startRain() {
  if (auto* sound = soundController::instance()) sound->PlayBGM2();
}

void stopRain() {
  if (auto* sound = soundController::instance()) sound->StopBGM2();
}

void hookStormOver(const gui::Ref<gui::Transition>& ending) {
  if (ending) ending->setHook(kStormOver, [] { stopRain(); });
}

}  // namespace

void levelleiyutian::wireLevel() {
  levelEvent(LevelEvents::kStart);
  startRain();
  plainEvent(analytics().entered);
  const auto c = content();
  onTap(c->m_xingli, &levelleiyutian::onClicked_m_xingli);
  addItemClick(c->m_changmugan);
  addItemClick(c->m_shoulijian);
  // The shuriken is hidden in the luggage until the luggage is opened; the package places it
  // where that step throws it, beside the luggage.
  returns_.remember(c->m_changmugan);
  returns_.remember(c->m_shoulijian);
  onDrop(c->m_yezishu, &levelleiyutian::onDropOn_m_yezishu);
  onDrop(c->m_yezi1, &levelleiyutian::onDropOn_m_yezi1);
  onTap(c->m_yezi1, &levelleiyutian::onClicked_m_yezi1);
  onTap(c->m_yezi3, &levelleiyutian::onClicked_m_yezi3);
  hookLose(c->m_t5);
  hookWin(c->m_t4);
  // The third coconut's ending is a good ending like the first's: its hook opens the win panel,
  // so the tap that plays it locked can never leave the level blocked.
  hookWin(c->m_t1);
  for (const auto& ending : {c->m_t1, c->m_t4, c->m_t5}) hookStormOver(ending);
}

void levelleiyutian::disposeCurrentLevel() {
  stopRain();
  LevelScript::disposeCurrentLevel();
}

void levelleiyutian::onDestroy() {
  stopRain();
  LevelScript::onDestroy();
}

void levelleiyutian::endWith(int index) {
  mStoryState = index > 0 ? StoryState::gamewin : StoryState::gameover;
  setEnding(index);
}

// The first tap opens the luggage and throws the shuriken out; it is empty after that.
void levelleiyutian::onClicked_m_xingli() {
  if (ended() || !isClickOne) return;
  isClickOne = false;
  playReleased(content()->m_t2);
}

void levelleiyutian::onDropOn_m_yezishu(const std::string& arg1, const std::string& arg2) {
  if (ended()) return;
  logDrop(arg1, arg2);
  if (arg1 == kShuriken) {
    isshoulijian = true;
    playReleased(content()->m_t3);
  } else if (arg1 == kLongPole) {
    endWith(-1);
    playLocked(content()->m_t5);
  }
}

// The coconut takes nothing while its stalk holds: whatever is dropped flies back, unlogged.
void levelleiyutian::onDropOn_m_yezi1(const std::string& arg1, const std::string& arg2) {
  if (ended() || !isshoulijian) return;
  logDrop(arg1, arg2);
  if (arg1 != kLongPole) return;
  endWith(1);
  // Played released: the input comes back after half a second while the coconut falls, and the
  // falling coconut takes no touch (a hop would knock it off its path into the man's arms).
  content()->m_yezi1->setTouchable(false);
  playReleased(content()->m_t4);
}

void levelleiyutian::onClicked_m_yezi1() {
  if (ended()) return;
  endWith(-1);
  playLocked(content()->m_t5);
}

void levelleiyutian::onClicked_m_yezi3() {
  if (ended()) return;
  endWith(1);
  playLocked(content()->m_t1);
}

void levelleiyutian::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_changmugan, c->m_shoulijian);
}

}  // namespace game
