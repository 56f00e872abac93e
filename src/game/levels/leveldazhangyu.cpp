#include "game/levels/leveldazhangyu.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/SceneManager.h"
#include "game/economy/Timer.h"

namespace game {

namespace {

using Content = Level_19::UI_contentdazhangyu;
using Cut = gui::Ref<gui::Transition> Content::*;

// Cuts past the second drop nothing more: two or more are the same to the story.
constexpr std::int32_t kCutsThatCount = 2;
// How the explorer and the tests read the count's time left: in frames of the game's 60.
constexpr double kFramesASecond = 60;

}  // namespace

void leveldazhangyu::wireLevel() {
  levelEvent(LevelEvents::kStart);
  plainEvent(analytics().entered);
  index = 0;
  const auto c = content();
  addItemClick(c->m_n174);
  addItemClick(c->m_n179);
  // The cut-off tentacle is hidden until the second cut; the package puts it where it lands.
  returns_.remember(c->m_n174);
  returns_.remember(c->m_n179);
  onDrop(c->m_n184, &leveldazhangyu::onDropOn);
  // Each tentacle has its own cut; the taps are plain listeners beside any the tentacle has.
  const auto tentacle = [this](const gui::Ref<Level_19::UI_chushou1>& prop, Cut cut) {
    if (!prop) return;
    prop->on(gui::EventType::Click, engine::bound(*this, [cut](leveldazhangyu& me) {
               me.cutTentacle(me.content().get()->*cut);
             }),
             weak());
  };
  tentacle(c->m_n180, &Content::m_t4);
  tentacle(c->m_n186, &Content::m_t5);
  tentacle(c->m_n187, &Content::m_t7);
  tentacle(c->m_n188, &Content::m_t6);
  if (c->m_n197) c->m_n197->on(gui::EventType::Click, engine::bound(*this, &leveldazhangyu::over), weak());
  hookLose(c->m_t1);
  hookWin(c->m_t3);
}

void leveldazhangyu::onDropOn(const std::string& arg1, const std::string& /*arg2*/) {
  // Once an ending plays the hero takes nothing more: the item flies back.
  if (endingStarted_) return;
  if (arg1 == "n174") {
    isStart = true;
    countdownDue_ = now() + kCountdown;
    holdTheView(true);
    // The count belongs to this level's object: it dies with the level's scene.
    Timer::Schedule(*this, kCountdown, engine::bound(*this, &leveldazhangyu::countdownEnds));
    playReleased(content()->m_t0);
  } else if (arg1 == "n179") {
    setEnding(1);
    levelEvent(LevelEvents::kSuccess);
    plainEvent(analytics().won);
    playEnding(content()->m_t3);
  }
}

void leveldazhangyu::over() {
  if (endingStarted_) return;
  setEnding(-1);
  levelEvent(LevelEvents::kFail);
  plainEvent(analytics().lost);
  playEnding(content()->m_t1);
}

void leveldazhangyu::win() {
  if (index != kCutsThatCount) return;
  canover = false;
  holdTheView(false);
  const auto c = content();
  if (c->m_n179) c->m_n179->setVisible(true);
  playLocked(c->m_t2);
  // The step is played locked, and nothing else may be counted on to lift the block: it goes
  // when the step has played, so the tentacle and the hero can be reached.
  const float length = c->m_t2 ? c->m_t2->totalDuration() : 0.0f;
  Timer::Schedule(*this, std::isfinite(length) ? length : 0.0f,
                  engine::bound(*this, &leveldazhangyu::releaseAfterTheCut));
}

void leveldazhangyu::cutTentacle(const gui::Ref<gui::Transition>& cut) {
  if (!isStart || endingStarted_) return;
  playReleased(cut);
  ++index;
  win();
}

void leveldazhangyu::countdownEnds() {
  // A level left through a panel is disposed at once while its scene lingers behind the
  // loading panel: the count does nothing on a level that has gone, nor once an ending plays.
  if (levelGone() || !canover) return;
  over();
}

void leveldazhangyu::releaseAfterTheCut() {
  if (levelGone() || endingStarted_) return;
  if (auto* controller = m_LevelController()) controller->unlockLevel();
}

void leveldazhangyu::playEnding(const gui::Ref<gui::Transition>& ending) {
  endingStarted_ = true;
  playLocked(ending);
}

void leveldazhangyu::holdTheView(bool hold) {
  auto* controller = m_LevelController();
  if (!controller) return;
  const SceneType view = controller->mSceneType();
  controller->leftButtonVisiable(!hold && view != SceneType::onLeft);
  controller->rightButtonVisiable(!hold && view != SceneType::onRight);
}

bool leveldazhangyu::levelGone() const { return !m_UI_LevelCurrent || m_UI_LevelCurrent->isDisposed(); }

double leveldazhangyu::now() const { return manager() ? manager()->clock().gameTime() : 0.0; }

void leveldazhangyu::onItemThrownAway(const std::string& item) {
  const auto c = content();
  layBack(returns_, item, c->m_n174, c->m_n179);
}

std::string leveldazhangyu::ownStory() const {
  std::string story = std::string("start ") + (isStart ? "1" : "0") + " cuts " +
                      std::to_string(std::min(index, kCutsThatCount)) + " canover " + (canover ? "1" : "0");
  const double left = countdownDue_ - now();
  if (isStart && canover && !endingStarted_ && left > 0) {
    story += " clock " + std::to_string(std::lround(left * kFramesASecond));
  }
  return story;
}

}  // namespace game
