// GameController: every change of scene. The main menu comes with the loading panel and its
// intro lines, a level with the level-intro panel; the comics, the ending and the help load at
// once. Each change resets the toolkit's drag and drop, because the root and its drag agent
// outlive scenes. None of these changes charges stamina: the callers do that first.
#include <functional>
#include <string>

#include "engine/App.h"
#include "engine/SceneManager.h"
#include "game/core/GameLog.h"
#include "game/core/GameRules.h"
#include "game/core/Panels.h"
#include "game/flow/GameController.h"
#include "game/flow/UI_UILoadingWithBack.h"
#include "game/host/soundController.h"
#include "gui/PackageRegistry.h"
#include "gui/TextField.h"
#include "gui/Toolkit.h"
#include "tween/Sequence.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

constexpr double kMenuLoadDelay = 0.5;
constexpr double kLevelLoadDelay = 2.0;
// The panel stays one step longer than the load, so the new scene's first frame is covered.
constexpr double kPanelAfterLoad = 0.05;


void loadScene(const std::string& name) {
  if (auto* app = engine::App::current()) app->scenes().load(name);
}

// A drag in progress belongs to the scene being left: cancel it and start afresh.
void resetDrag() {
  if (auto* toolkit = gui::Toolkit::current()) toolkit->resetDragDrop();
}

// After `delay` load the scene, and a step later close the panel that covered the change.
// `prepare`, when given, runs halfway through the wait, in a frame that only shows the panel.
void loadThenClose(GameController& owner, double delay, std::string scene, gui::WeakRef<gui::Object> panel,
                   std::function<void()> prepare = {}) {
  auto sequence = sequenceOwnedBy(owner.weak());
  if (prepare) sequence->appendInterval(delay / 2).appendCallback(std::move(prepare)).appendInterval(delay / 2);
  else sequence->appendInterval(delay);
  sequence->appendCallback([scene = std::move(scene)] { loadScene(scene); })
      .appendInterval(kPanelAfterLoad)
      .appendCallback([panel = std::move(panel)] { closePanel(panel); });
}

// What a level needs that the game makes only when first used, made under its intro panel: its
// package (level N's is "Level_N") parsed and the effects of play made, so neither lands in the
// frame that builds the level nor in the middle of a drop.
void prepareLevel(const std::string& levelIndex) {
  if (auto* toolkit = gui::Toolkit::current()) toolkit->packages().addPackage("Level_" + levelIndex);
  if (auto* sound = soundController::instance()) sound->PrepareEffects();
}

}  // namespace

void GameController::ChangeSceneToMain() {
  auto panel = UIVeltrum::UI_UILoadingWithBack::CreateInstance();
  if (!panel) Log::Error("scene flow: the loading panel cannot be made; the main menu loads without it");
  showOnRoot(panel);
  loadThenClose(*this, kMenuLoadDelay, "Main", panel);
  resetDrag();
  if (panel) panel->Init();
}

void GameController::ChangeSceneToLevel(const std::string& levelIndex) {
  if (auto* sound = soundController::instance()) sound->PlayBGM();
  auto panel = UIVeltrum::UI_UIWhichDay::CreateInstance();
  if (!panel) Log::Error("scene flow: the level-intro panel cannot be made; the level loads without it");
  showOnRoot(panel);
  if (panel) panel->m_lblTitle->setText(levelIndex);
  for (const auto& record : mLevelScenesList) {
    if (record.Index == levelIndex) {
      mLevelScenes = record;
      break;
    }
  }
  if (panel && mLevelScenes) panel->m_lblLevelName->setText(mLevelScenes->Name);
  loadThenClose(*this, kLevelLoadDelay, getLevelScenesName(levelIndex), panel, [levelIndex] { prepareLevel(levelIndex); });
  resetDrag();
}

void GameController::ChangeSceneToNextLevel() {
  const int n = getCurrentLevelIndex();
  if (n == rules::kLastLevelOfChapterOne) {
    isFromStoryList = false;
    ChangeSceneToStory(2);
  } else if (n < rules::kLevelCount) {
    ChangeSceneToLevel(std::to_string(n + 1));
  } else if (n == rules::kLevelCount) {
    ChangeSceneToEnd();
  }
}

void GameController::ChangeSceneToReplayLevel() { ChangeSceneToLevel(std::to_string(getCurrentLevelIndex())); }

void GameController::ChangeSceneToStory(int index) {
  loadScene("ManHua0" + std::to_string(index));
  resetDrag();
}

void GameController::ChangeSceneToEnd() {
  loadScene("EndScene");
  resetDrag();
}

void GameController::ChangeSceneToHelp() {
  loadScene("Help");
  resetDrag();
}

}  // namespace game
