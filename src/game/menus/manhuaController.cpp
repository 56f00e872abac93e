#include "game/menus/manhuaController.h"

#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/LiveRef.h"
#include "engine/SceneManager.h"
#include "game/core/Prefs.h"
#include "game/economy/Timer.h"
#include "game/flow/GameController.h"
#include "game/host/soundController.h"
#include "game/level/UIInterface.h"
#include "gui/Button.h"
#include "gui/Event.h"
#include "gui/TextField.h"
#include "gui/Transition.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

constexpr float kSkipButtonDelay = 3.0f;
// OverStory's curtain is drawn in tenths of its real length: at a tenth of the speed it opens
// over the comic's first seconds.
constexpr float kCurtainTimeScale = 0.1f;
constexpr double kTick = 1.0;

std::string activeSceneName() {
  auto* app = engine::App::current();
  return app ? app->scenes().activeName() : std::string();
}

}  // namespace

void manhuaController::awake() {
  auto curtain = UIVeltrum::UI_OverStory::CreateInstance();
  if (!curtain) return;  // the comic plays without its curtain
  ShowUI(*curtain);
  if (curtain->m_t1) curtain->m_t1->setTimeScale(kCurtainTimeScale);
  overStory_ = curtain;
}

void manhuaController::start() {
  showWaitTime();
  if (musicend) {
    if (auto* sound = soundController::instance()) {
      sound->StopBGM();  // pauses the music source itself, whatever the sound switch says
      sound->PlayingSound("Endstory");
    }
  }
  recordSeen(activeSceneName());
  if (auto story = comicStory.lock()) story->play();  // a disposed comic makes this a no-op
  startTime();
  wireSkipButton();
  if (auto skip = gui::lockAlive(btnSkip)) skip->setVisible(false);
  Timer::Schedule(*this, kSkipButtonDelay, [skip = btnSkip] {
    if (auto button = gui::lockAlive(skip)) button->setVisible(true);
  });
}

void manhuaController::onDestroy() {
  if (auto curtain = gui::lockAlive(overStory_)) RemoveUI(*curtain);
}

// Written as the scene starts, so a story counts as seen even when it is skipped.
void manhuaController::recordSeen(const std::string& scene) {
  if (scene == "ManHua01") {
    Prefs::setIsStory01Played(true);
  } else if (scene == "ManHua02") {
    Prefs::setIsStory02Played(true);
  } else if (scene == "Help") {
    Prefs::setIsHelpPlayed(true);
  }
}

void manhuaController::startTime() { startRoutine(countDown(engine::LiveRef<manhuaController>(*this))); }

// A free routine over a weak reference: it never touches a controller that has gone.
engine::Routine manhuaController::countDown(engine::LiveRef<manhuaController> self) {
  for (;;) {
    {
      auto me = self.lock();
      if (!me || me->waitTime < 0 || me->isBreak) co_return;
    }
    co_await engine::WaitGame{kTick};
    auto me = self.lock();
    if (!me || !me->tick()) co_return;
  }
}

bool manhuaController::tick() {
  if (isBreak) return false;
  --waitTime;
  showWaitTime();
  if (waitTime > 0) return true;
  callback_skip();
  return false;
}

void manhuaController::showWaitTime() {
  if (auto board = gui::lockAlive(timeBoard)) board->setText(std::to_string(waitTime));
}

void manhuaController::wireSkipButton() {
  auto skip = gui::lockAlive(btnSkip);
  if (!skip) return;
  skip->events().set(gui::EventType::Click, engine::bound(*this, &manhuaController::callback_skip));
}

void manhuaController::callback_skip() {
  if (isBreak) return;
  if (auto shown = gui::lockAlive(canvas)) shown->setVisible(false);
  isBreak = true;
  auto* game = GameController::Instance();
  if (!game) return;
  if (!game->isFromStoryList && willGoToLevel != 0) {
    game->ChangeSceneToLevel(std::to_string(willGoToLevel));
  } else if (!game->isFromStoryList && willGoToEnd) {
    game->ChangeSceneToEnd();
  } else {
    game->ChangeSceneToMain();
  }
}

}  // namespace game
