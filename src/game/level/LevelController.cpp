/*
 * Ties a level's scene objects to its input, view panning and story timing. `binglevel` must store
 * the parts before `start` puts the root on screen, connects the buttons and trash and opens the
 * middle view. Pans go through `panTo`, which keeps the page, the stored view and the arrow
 * buttons in step; story steps go through `startStoryStep`, whose delayed task clears the answered
 * mark and the drag guard. Script callbacks can end the level, so code that runs after them checks
 * a weak reference to the controller first.
 */
#include "game/level/LevelController.h"

#include <utility>

#include "game/core/Singleton.h"
#include "game/economy/Timer.h"
#include "game/flow/UI_TiliPanel.h"
#include "game/level/UI_compTrash.h"
#include "gui/Button.h"
#include "gui/PackageRegistry.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

// How long a story step holds the answered mark (and the lock of a released step).
constexpr float kStoryStepSeconds = 0.5f;

using Self = engine::LiveRef<LevelController>;

}  // namespace

LevelController* currentLevelController() { return findInstance<LevelController>(); }

void LevelController::binglevel(const gui::Ref<gui::Component>& levelRoot, const gui::Ref<gui::Component>& block,
                                const gui::Ref<gui::Component>& levelPanel, const gui::Ref<gui::Controller>& sceneChange,
                                const gui::Ref<gui::Component>& content, Callback disposeCurrentLevel, Callback sceneChanged) {
  levelRoot_ = levelRoot;
  block_ = block;
  // Any other panel class makes the cast null. `start` then skips the buttons and trash, and
  // `backPack` returns null, so a tapped item stays in the scene.
  panel_ = std::dynamic_pointer_cast<UIVeltrum::UI_UILevel>(levelPanel);
  views_ = sceneChange;
  content_ = content;
  disposeLevel_ = std::move(disposeCurrentLevel);
  sceneChanged_ = std::move(sceneChanged);
}

void LevelController::DisposeCurrentLevel() {
  if (!disposeLevel_) return;
  const Callback dispose = disposeLevel_;  // a copy: it may end this controller's scene
  dispose();
}

gui::Ref<UIVeltrum::UI_UILevel> LevelController::levelPanel() const { return gui::lockAlive(panel_); }

gui::Ref<gui::List> LevelController::backPack() const {
  auto panel = levelPanel();
  return panel && panel->m_BackPack && !panel->m_BackPack->isDisposed() ? panel->m_BackPack : nullptr;
}

void LevelController::awake() {
  gui::toolkit().packages().addPackage("UIVeltrum");
  UIVeltrum::UIVeltrumBinder::BindAll();
}

void LevelController::start() {
  gui::Toolkit& toolkit = gui::toolkit();
  if (auto root = gui::lockAlive(levelRoot_)) toolkit.root().addChild(root);
  const auto panel = levelPanel();
  if (panel) connectLevelPanel(*panel);
  touches_.connect();
  keys_.connect();
  // The level opens on its middle view without the pan.
  toolkit.setGearTweensSuppressed(true);
  if (auto views = views_.lock()) views->setSelectedIndex(static_cast<int>(SceneType::onMiddle));
  // The switch belongs to the whole toolkit, not to this level; left on, later pans would jump
  // instead of sliding.
  toolkit.setGearTweensSuppressed(false);
  // Set directly rather than through `panTo`, so the opening view does not call the script's pan
  // callback or change the last pan direction.
  view_ = SceneType::onMiddle;
  unlockLevel();
  // Without the game's panel the level is still shown, unlocked and connected to touches and keys.
  if (!panel) return;
  if (auto trash = panel->m_comTrash) {
    trash->stateBangding();
    trash->onDropOn = engine::bound(*this, &LevelController::onDropOnComTrash);
    // With an entry selected, a tap on the trash drops the item there.
    trash->on(gui::EventType::Click, engine::bound(*this, [](LevelController& c, gui::EventContext& ctx) {
                if (!c.selection().selected() || !ctx.sender()) return;
                c.selection().useOn(ctx.sender()->self(), ctx.pointer);
              }), weak());
  }
  if (panel->m_n20) panel->m_n20->Init();
}

void LevelController::connectLevelPanel(UIVeltrum::UI_UILevel& panel) {
  const Self self = weakSelf();
  // A button the panel lacks is skipped, so the others are still connected.
  auto connect = [](const gui::Ref<gui::Button>& button, gui::EventHandler handler) {
    if (button) button->on(gui::EventType::Click, std::move(handler));
  };
  connect(panel.m_BtnLeft, engine::bound(*this, [](LevelController& c, gui::EventContext& ctx) { c.onBtnLeftClicked(&ctx); }));
  connect(panel.m_BtnRight, engine::bound(*this, [](LevelController& c, gui::EventContext& ctx) { c.onBtnRightClicked(&ctx); }));
  connect(panel.m_BtnPause, engine::bound(*this, [](LevelController& c, gui::EventContext& ctx) { c.onBtnPauseClicked(&ctx); }));
  connect(panel.m_BtnQuestion,
          engine::bound(*this, [](LevelController& c, gui::EventContext& ctx) { c.onBtnQuestionClicked(&ctx); }));
}

// ---- input block and views ----------------------------------------------------------------------

void LevelController::lockLevel() {
  if (auto block = gui::lockAlive(block_)) block->setVisible(true);
}

void LevelController::unlockLevel() {
  if (auto block = gui::lockAlive(block_)) block->setVisible(false);
}

void LevelController::leftButtonVisiable(bool visible) {
  if (auto panel = levelPanel(); panel && panel->m_BtnLeft) panel->m_BtnLeft->setVisible(visible);
}

void LevelController::rightButtonVisiable(bool visible) {
  if (auto panel = levelPanel(); panel && panel->m_BtnRight) panel->m_BtnRight->setVisible(visible);
}

void LevelController::onBtnLeftClicked(gui::EventContext*) {
  // Asked before `process` moves the guide on; asked later, the answer would concern the next
  // step.
  const bool guided = guide_.asksForPan(LevelGuide::Pan::left);
  if (guided) guide_.process(guide_.step());
  // `panTo` calls the script, which may destroy this controller, so `guide_` is touched afterwards
  // only if the reference still locks. On the left view neither branch runs, but the guide is
  // still told.
  const Self self = weakSelf();
  if (view_ == SceneType::onRight) {
    panTo(SceneType::onMiddle, SceneChangeType::RightToMiddle);
  } else if (view_ == SceneType::onMiddle) {
    panTo(SceneType::onLeft, SceneChangeType::MiddleToLeft);
  }
  if (!guided && self.lock()) guide_.followView();
}

void LevelController::onBtnRightClicked(gui::EventContext*) {
  const bool guided = guide_.asksForPan(LevelGuide::Pan::right);
  if (guided) guide_.process(guide_.step());
  const Self self = weakSelf();
  if (view_ == SceneType::onLeft) {
    panTo(SceneType::onMiddle, SceneChangeType::LeftToMiddle);
  } else if (view_ == SceneType::onMiddle) {
    panTo(SceneType::onRight, SceneChangeType::MiddleToRight);
  }
  if (!guided && self.lock()) guide_.followView();
}

void LevelController::panTo(SceneType view, SceneChangeType change) {
  const Self self = weakSelf();
  if (auto views = views_.lock()) views->setSelectedIndex(static_cast<int>(view));
  // View and direction are stored before the callback, so a script that reads them there sees the
  // pan just made: from the right view, `onMiddle` and `RightToMiddle`.
  view_ = view;
  lastPan_ = change;
  if (sceneChanged_) {
    const Callback told = sceneChanged_;  // a copy: the script may replace it
    told();
  }
  // The script's callback may have ended the level.
  if (!self.lock()) return;
  // The left view hides the left arrow, the right view hides the right one, and the middle view
  // shows both.
  leftButtonVisiable(view != SceneType::onLeft);
  rightButtonVisiable(view != SceneType::onRight);
}

void LevelController::update() { keys_.follow(); }

void LevelController::onDestroy() {
  selection_.clear();
  keys_.clear();
  // Flying icons hang on the UI root, not under the level root, so removing the level root would
  // not take them along.
  backpack_.clear();
  touches_.clear();
}

// ---- story playback ---------------------------------------------------------------------------------

void LevelController::startStoryStep(float delay, bool unlockAfter) {
  answered_ = true;
  ++storySteps_;
  // Tasks are not merged or cancelled. With steps of 0.5 s started at 0 and at 0.3 s, the first
  // task clears the mark at 0.5 s, although the second step's own task is due at 0.8 s.
  Timer::Schedule(*this, delay, engine::bound(*this, [unlockAfter](LevelController& controller) {
                    controller.answered_ = false;
                    controller.drag_.setGuard(false);
                    if (unlockAfter) controller.unlockLevel();
                  }));
}

// With `needLock` true the step's task leaves the block up, and some other call has to lift it.
// The delay does not follow the transition's length: one lasting 2 s is still playing when the
// level unlocks at 0.5 s. A null transition still runs the step.
void LevelController::playTransIndex(const gui::Ref<gui::Transition>& transition, bool needLock) {
  startStoryStep(kStoryStepSeconds, !needLock);
  lockLevel();
  if (transition) transition->play(1);
}

// The second argument's type picks the overload: `true` means keep the lock, `2.0f` means two
// seconds. A plain `2` or `2.0` converts equally well to both and does not compile.
void LevelController::playTransIndex(const gui::Ref<gui::Transition>& transition, float seconds) {
  startStoryStep(seconds, true);
  lockLevel();
  if (transition) transition->play(1);
}

// Neither locks nor unlocks, so a block that is already up stays up.
void LevelController::playStoryIndex() { startStoryStep(kStoryStepSeconds, false); }

void LevelController::playStoryIndex(bool needLock) {
  startStoryStep(kStoryStepSeconds, !needLock);
  lockLevel();
}

// The mark and the lock are set before the page changes, so whatever that change sets off finds
// them in place. A null controller still gives the step and its lock.
void LevelController::playStoryIndex(std::int32_t page, const gui::Ref<gui::Controller>& controller, bool needLock) {
  startStoryStep(kStoryStepSeconds, !needLock);
  lockLevel();
  if (controller) controller->setSelectedIndex(page);
}

}  // namespace game
