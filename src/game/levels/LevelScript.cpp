/*
 * Ties a level's script to the LevelController of its scene and gives it short helpers for wiring
 * props, playing transitions and reporting events. bindLevelRoot comes first: it hands the level's
 * parts to the controller and keeps the live reference and pickup handler that other helpers use.
 * Helpers skip their work when the object they need is null or gone.
 */
#include "game/levels/LevelScript.h"

#include "engine/SceneManager.h"


namespace game {

// Null before binding and once the controller has gone. The lock ends with this call, so the
// pointer keeps nothing alive: use it at once and do not store it.
LevelController* LevelScriptBase::m_LevelController() const { return controller_.lock().get(); }

// `root` must not be null. Without a LevelController in the scene the root is still fitted, but
// nothing is bound.
void LevelScriptBase::bindLevelRoot(const gui::Ref<gui::Component>& root, LevelController::Callback dispose,
                                    LevelController::Callback sceneChanged) {
  fitToRoot(*root);
  auto* controller = manager()->find<LevelController>();
  if (!controller) {
    Log::Error("level script: the level scene has no LevelController");
    return;
  }
  controller->binglevel(root, root->getChildAs<gui::Component>("block"), root->getChildAs<gui::Component>("UI"),
                        root->getController("sceneChange"), root->getChildAs<gui::Component>("Content"),
                        std::move(dispose), std::move(sceneChanged));
  controller_ = engine::LiveRef<LevelController>(*controller);
  controller->setItemThrownAway(engine::bound(*this, &LevelScriptBase::onItemThrownAway));
  m_OnClickedCanPickedUp = engine::bound(*controller, &LevelController::onClickedCanPickedUp);
}

// Call it after bindLevelRoot: an item wired while the pickup handler is still empty gets no click
// handler, and binding later does not add one.
void LevelScriptBase::addItemClick(const gui::Ref<gui::Component>& item) {
  if (item && m_OnClickedCanPickedUp) item->on(gui::EventType::Click, m_OnClickedCanPickedUp);
}

void LevelScriptBase::onDrop(const gui::Ref<gui::Component>& prop, DropHook handler) {
  if (!prop) return;
  // Assigning replaces the prop's earlier drop hook; a prop has one at a time.
  hooks(*prop).onDropOn = std::move(handler);
  stateBangdingSelected(*prop);
}

void LevelScriptBase::onTap(const gui::Ref<gui::Component>& prop, ClickHook handler) {
  if (!prop) return;
  hooks(*prop).onClicked = std::move(handler);
  stateBangdingClicked(*prop);
}

// Works on the Click event itself, so a pickup handler from addItemClick is cleared along with the
// tap's; the stored onClicked hook is left as it is.
void LevelScriptBase::stopTaps(const gui::Ref<gui::Component>& prop) {
  if (prop) prop->events().clear(gui::EventType::Click);
}

void LevelScriptBase::hookWin(const gui::Ref<gui::Transition>& transition, const std::string& label) {
  if (auto controller = controller_.lock(); controller && transition) {
    transition->setHook(label, engine::bound(*controller, &LevelController::GameWinCallback));
  }
}

void LevelScriptBase::hookLose(const gui::Ref<gui::Transition>& transition, const std::string& label) {
  if (auto controller = controller_.lock(); controller && transition) {
    transition->setHook(label, engine::bound(*controller, &LevelController::GameOverCallback));
  }
}

void LevelScriptBase::logDrop(const std::string& arg1, const std::string& arg2) {
  Log::Debug("arg1: " + arg1 + " on arg2: " + arg2);
}

void LevelScriptBase::playReleased(const gui::Ref<gui::Transition>& transition) {
  if (auto* controller = m_LevelController(); controller && transition) controller->playTransIndex(transition, false);
}

void LevelScriptBase::playLocked(const gui::Ref<gui::Transition>& transition) {
  if (auto* controller = m_LevelController(); controller && transition) controller->playTransIndex(transition, true);
}

// Goes around the controller, so unlike playReleased and playLocked it also plays when no
// controller is bound.
void LevelScriptBase::playDirectly(const gui::Ref<gui::Transition>& transition) {
  if (transition) transition->play();
}

// The index is stored in the GameController and not in the level's controller, so this works
// without bindLevelRoot.
void LevelScriptBase::setEnding(int index) {
  if (auto* game = GameController::Instance()) game->currentAchievementIndex = index;
}

void LevelScriptBase::levelEvent(const std::string& levelState, const std::string& key) {
  if (auto* analytics = analyticsController::instance()) analytics->AnalyticsLevelEvent(levelState, key);
}

void LevelScriptBase::plainEvent(const std::string& key) {
  analyticsEvent(key);
}

}  // namespace game
