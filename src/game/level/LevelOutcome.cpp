/*
 * Turns the end of a level into records, a panel and advertisements, and puts the pause panel over
 * a running one. win() and lose() first hand the ending to a replay if one is playing; otherwise
 * they save it under its key at once and build the panel, which showPanelLater() keeps until its
 * delay is over. The buttons then lead out through leaveLevel() to the menu, the same level or the
 * next, after payStamina() where playing on costs something. Handlers reach the panel and the
 * level weakly, since either may be gone by the click.
 */
#include "game/level/LevelOutcome.h"

#include <algorithm>
#include <string>

#include "game/core/GameRules.h"
#include "game/core/Panels.h"
#include "game/core/SoundEffects.h"
#include "game/economy/DataController.h"
#include "game/economy/Timer.h"
#include "game/flow/GameController.h"
#include "game/host/LoadingCanvasController.h"
#include "game/host/adController.h"
#include "game/host/soundController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelReplay.h"
#include "game/level/UIInterface.h"
#include "game/level/detail/LevelExits.h"
#include "gui/Button.h"
#include "gui/Loader.h"
#include "gui/TextField.h"
#include "gui/Timers.h"
#include "gui/Toolkit.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

using ControllerRef = engine::LiveRef<LevelController>;
using detail::leaveLevel;
using detail::payStamina;
using detail::showEnding;

constexpr float kPanelDelay = 1.0f;
constexpr float kInterstitialDelay = 1.0f;
constexpr float kFullVideoDelay = 2.0f;

adController* ads() { return adController::instance(); }

void stopMusic() {
  if (auto* sound = soundController::instance()) sound->StopBGM();
}

// Playing on takes the banner away and, 6 times in 9, brings an interstitial.
void adsOnReplay() {
  if (auto* a = ads()) a->remove_banner();
  if (!detail::adOnReplay()) return;
  if (auto* a = ads()) a->request_intel();
}

// The panel's "main menu" button: the menu opens on the level lists (isBack).
template <class Panel>
void backToMenu(const ControllerRef& self, const gui::WeakRef<Panel>& panel) {
  closePanel(panel);
  // Set before the scene change, so the menu already finds it when it opens.
  if (auto* d = DataController::Instance()) d->isBack = true;
  leaveLevel(self, &GameController::ChangeSceneToMain);
}

// "yasuobinggan_1", "gutou_-1": the running level's key and the ending's number.
std::string endingKey() {
  // Read at the moment of the call: win() and lose() take the key once, before the panel's delay,
  // so records, picture and text stay on one ending. Without a game controller the number is 0.
  auto* game = GameController::Instance();
  return currentLevelKey() + "_" + std::to_string(game ? game->currentAchievementIndex : 0);
}

int currentLevel() {
  auto* game = GameController::Instance();
  return game ? game->getCurrentLevelIndex() : 0;
}

}  // namespace

void LevelOutcome::showPanelLater(const gui::Ref<gui::Component>& panel, float delay,
                                  std::function<void(gui::Component&)> shown) {
  // This is the strong reference that keeps the panel alive while it waits. The callback has a
  // weak one, so when the level goes first the panel goes too and `shown` does not run.
  pendingPanels_.push_back(panel);
  const gui::WeakRef<gui::Component> weak = panel;
  Timer::Schedule(level_, delay, engine::bound(level_, [weak, shown = std::move(shown)](LevelController& controller) {
                    auto ready = gui::lockAlive(weak);
                    if (!ready) return;
                    // Held here while it moves from the outcome to the root.
                    std::erase(controller.outcome().pendingPanels_, ready);
                    shown(*ready);
                  }));
}

// ---- win ----------------------------------------------------------------------------------------------

void LevelOutcome::win() {
  // A replay from the book shows the ending and records nothing.
  if (auto* replay = LevelReplay::current()) return replay->reachedEnding(endingKey(), true);
  if (detail::adAfterEnding()) {
    // Not bound to the level: the callback captures nothing and looks the ad controller up again,
    // so it may fire after the level has been left.
    gui::toolkit().timers().once(kInterstitialDelay, [] {
      if (auto* a = ads()) a->request_intel();
    });
  }
  auto win = UIVeltrum::UI_UIWin::CreateInstance();
  auto* data = DataController::Instance();
  const std::string key = endingKey();
  // The records come first: they stay even if the panel never shows.
  const bool reachedBefore = data && data->getAchievementsState(key);
  if (data) {
    data->setAchievementsState(key, 1);
    data->setAchievementsIsNew(key, 1);
    data->LevelPassed();
  }
  if (!win) return;
  win->setName("m_UI_UIWin");
  if (currentLevel() == rules::kLevelCount && win->m_c1) win->m_c1->setSelectedIndex(1);
  const gui::WeakRef<UIVeltrum::UI_UIWin> panel = win;
  showPanelLater(win, kPanelDelay, [](gui::Component& shown) {
    // Stamina comes with the panel, not with the record: a level left during the delay keeps its
    // ending but gives none. The last level of chapter one gives nothing here, and its "next"
    // button below charges nothing in return.
    if (currentLevel() != rules::kLastLevelOfChapterOne) {
      if (auto* d = DataController::Instance()) d->setTiLi(rules::kWinStamina, false);
    }
    ShowUI(shown);
    stopMusic();
    sfx::play(sfx::kWinSting);
  });
  // The handlers are stored in buttons that the panel owns, so a strong reference to the panel
  // inside them would keep it alive for good.
  const ControllerRef self(level_);
  onClick(win->m_btnReplay, [self, panel] { backToMenu(self, panel); });
  onClick(win->m_btnReplay1, [self, panel] {
    // When the stamina cannot be paid nothing else happens: the panel stays open and the player
    // can still choose another button.
    if (!payStamina(rules::kPlayOnCost)) return;
    adsOnReplay();
    if (auto shown = gui::lockAlive(panel)) RemoveUI(*shown);
    leaveLevel(self, &GameController::ChangeSceneToReplayLevel);
  });
  onClick(win->m_btnNext, [self, panel] {
    if (currentLevel() != rules::kLastLevelOfChapterOne && !payStamina(rules::kPlayOnCost)) return;
    if (auto shown = gui::lockAlive(panel)) RemoveUI(*shown);
    leaveLevel(self, &GameController::ChangeSceneToNextLevel);
  });
  // Filled in while the panel is still waiting, so it is complete when it reaches the root.
  showEnding(key, win->m_imgWinContent.get(), win->m_txtWinContent.get());
  if (win->m_imgIsNew) win->m_imgIsNew->setVisible(!reachedBefore);
}

// ---- lose ---------------------------------------------------------------------------------------------

void LevelOutcome::lose() {
  if (auto* replay = LevelReplay::current()) return replay->reachedEnding(endingKey(), false);
  auto lose = UIVeltrum::UI_UILose::CreateInstance();
  auto* data = DataController::Instance();
  const std::string key = endingKey();
  const bool reachedBefore = data && data->getAchievementsState(key);
  // Unlike a win, a failure does not call LevelPassed(), and it writes the state just the first
  // time; the "is new" value is written at each failure, as -1 where a win writes 1.
  if (data) {
    if (!reachedBefore) data->setAchievementsState(key, 1);
    data->setAchievementsIsNew(key, -1);
  }
  // A panel that could not be made skips just this block; the records above and the advertisement
  // below do not depend on it.
  if (lose) {
    const gui::WeakRef<UIVeltrum::UI_UILose> panel = lose;
    showPanelLater(lose, kPanelDelay, [](gui::Component& shown) {
      ShowUI(shown);
      stopMusic();
      sfx::play(sfx::kLoseSting);
    });
    const ControllerRef self(level_);
    onClick(lose->m_btnBack, [self, panel] { backToMenu(self, panel); });
    onClick(lose->m_btnReplay, [self, panel] {
      if (!payStamina(rules::kPlayOnCost)) return;
      closePanel(panel);
      leaveLevel(self, &GameController::ChangeSceneToReplayLevel);
    });
    // Needs no panel reference, because the lose panel stays open while the hint is fetched.
    onClick(lose->m_btnShowTips, engine::bound(level_, [](LevelController& controller) { controller.outcome().showNextTip(); }));
    showEnding(key, lose->m_imgLoseContent.get(), lose->m_txtLoseContent.get());
    if (lose->m_imgIsNew) lose->m_imgIsNew->setVisible(!reachedBefore);
  }
  if (detail::adAfterEnding()) {
    // Like the win's interstitial, this outlives the level, so both controllers are looked up when
    // they are needed instead of being captured.
    gui::toolkit().timers().once(kFullVideoDelay, [] {
      if (auto* a = ads()) {
        a->request_FullVideo([] {
          if (auto* loading = LoadingCanvasController::instance()) loading->hideLoading();
        });
      }
    });
  }
}

void LevelOutcome::showNextTip() {
  auto* game = GameController::Instance();
  auto* data = DataController::Instance();
  if (!game || !data) return;
  // A stamina reward left pending elsewhere must not turn this hint into stamina.
  game->isTiliReward = false;
  // The hint to open is the one after those unlocked, capped at the last: with 1 unlocked
  // tipsIndex becomes 2, and with all 3 unlocked min(4, 3) keeps it at 3. It is set before the
  // video is requested because the reward callback comes later and takes no index.
  const int unlocked = data->getLevelTipsState(currentLevelKey());
  game->tipsIndex = std::min(unlocked + 1, rules::kHintsPerLevel);
  if (unlocked >= rules::kHintsPerLevel) {
    // All three are open already: no video for a hint the player has.
    if (auto* a = ads()) a->remove_banner();
    level_.configQuestion();
    game->callback_Reward();
    return;
  }
  if (auto* a = ads()) {
    // The reward waits for the video's callback. Bound to the level, it is dropped if the level
    // has gone by then, and the game controller is fetched anew. The order is the same as without
    // a video: configQuestion(), then callback_Reward().
    a->request_video(engine::bound(level_, [](LevelController& controller) {
      auto* g = GameController::Instance();
      if (!g) return;
      controller.configQuestion();
      g->callback_Reward();
    }));
  }
}

// ---- pause ----------------------------------------------------------------------------------------------

void LevelOutcome::pause() {
  auto pause = UIVeltrum::UI_UIPause::CreateInstance();
  if (!pause) return;
  pause->setName("m_UI_UIPause");
  // Goes on the root at once, without pendingPanels_: the root owns it from here, and the handlers
  // below keep weak references.
  showOnRoot(pause);
  auto* game = GameController::Instance();
  if (pause->m_lblTitle && game && game->mLevelScenes) pause->m_lblTitle->setText(game->mLevelScenes->Index);
  const gui::WeakRef<UIVeltrum::UI_UIPause> panel = pause;
  const ControllerRef self(level_);
  // Closing needs nothing from the level, so this handler captures the panel alone.
  onClick(pause->m_btnClose, [panel] {
    if (auto shown = gui::lockAlive(panel)) shown->dispose();
    if (auto* a = ads()) a->remove_banner();
  });
  onClick(pause->m_btnBack, [self, panel] { backToMenu(self, panel); });
  onClick(pause->m_btnRestart, [self, panel] {
    // Paid before anything closes, so a refused payment leaves the player on the pause panel.
    if (!payStamina(rules::kPlayOnCost)) return;
    closePanel(panel);
    leaveLevel(self, &GameController::ChangeSceneToReplayLevel);
    adsOnReplay();
  });
}

}  // namespace game
