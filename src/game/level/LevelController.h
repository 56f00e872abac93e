#pragma once
// What every level scene shares, beside the level's own script on another object of the scene:
// the level root on screen, panning between the scene's three views, the input block while a
// story step starts, story playback for the script, the backpack with dragging and the trash,
// the win, lose and pause panels, and the hints and the first-play guide.
//
// The script makes the level root and hands it over with binglevel when its object is created;
// the controller shows it before its first frame. Everything the controller keeps of the level
// is held weakly, and every delayed task, flight and handler checks that the controller (and
// what it touches) is still there: after the scene has changed they do nothing.
//
// This class binds the level, pans its views, holds the input block and plays story steps. The
// rest are classes of their own, owned here, each keeping its own state: LevelBackpack (pickup,
// flights, return, trash), LevelDrag (a drag's life from the backpack), LevelOutcome (endings
// and pause), LevelHints (the question panel), LevelGuide (the first-play guide) and
// LevelTouches (the answer to a tap or a drop that no rule takes), ItemSelection (tap-then-tap)
// and LevelKeys (the keyboard and its focus ring). The names the level scripts,
// panels and tests use stay here, as accessors and methods that hand over to them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/LiveRef.h"
#include "engine/SceneObject.h"
#include "game/level/ItemSelection.h"
#include "game/level/LevelBackpack.h"
#include "game/level/LevelDrag.h"
#include "game/level/LevelGuide.h"
#include "game/level/LevelHints.h"
#include "game/level/LevelKeys.h"
#include "game/level/LevelOutcome.h"
#include "game/level/LevelTouches.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Event.h"
#include "gui/List.h"
#include "gui/Transition.h"
#include "gui/Types.h"

namespace UIVeltrum {
class UI_UILevel;
}

namespace game {

// The view shown; equal to the page of the view controller that shows it.
enum class SceneType : std::int32_t { onLeft = 0, onMiddle = 1, onRight = 2 };
// The direction of the last pan made through the pan operations.
enum class SceneChangeType : std::int32_t { MiddleToLeft = 0, LeftToMiddle = 1, MiddleToRight = 2, RightToMiddle = 3 };

class LevelController : public engine::SceneObject {
 public:
  using Callback = std::function<void()>;

  LevelController() : engine::SceneObject("LevelController") {}

  // ---- the level, as the script bound it (weak: the script owns the level root) -------------
  const gui::WeakRef<gui::Component>& m_UI_LevelCurrentView() const { return levelRoot_; }
  // The input block: while visible the level takes no input.
  const gui::WeakRef<gui::Component>& m_block() const { return block_; }
  // The level panel; empty when the level root's panel is not the game's level panel.
  const gui::WeakRef<UIVeltrum::UI_UILevel>& m_UI() const { return panel_; }
  // Pages 0, 1, 2 show the left, middle and right view.
  const gui::WeakRef<gui::Controller>& m_sceneChange() const { return views_; }
  const gui::WeakRef<gui::Component>& m_Content() const { return content_; }
  // Runs the script's callback that takes the level root off the UI root and disposes it (it
  // may end this controller's scene); nothing when the script gave none.
  void DisposeCurrentLevel();
  // The script's handler of an item thrown away in the trash (its name); empty for none.
  void setItemThrownAway(std::function<void(const std::string& item)> handler) {
    backpack_.setItemThrownAway(std::move(handler));
  }

  // ---- state the scripts, panels and tests read ---------------------------------------------
  // The answered mark: set when a story step starts, cleared by the step's delayed task.
  bool isObj1AndObj2HaveEvent() const { return answered_; }
  // Drop targets that dragged items have hovered in this level, without duplicates.
  const std::vector<gui::WeakRef<gui::Object>>& m_lastObjs() const { return drag_.hovered(); }
  SceneType mSceneType() const { return view_; }
  SceneChangeType mSceneChangeType() const { return lastPan_; }
  // The guide's next step; restartGuide() starts the guide over from its first step.
  std::int32_t GuideStep() const { return guide_.step(); }
  void restartGuide() { guide_.restart(); }
  // The drag-end guard: set when a drag's end is handled, cleared when its follow-up is over;
  // setDragEndFlag sets it as such a follow-up would.
  bool bDragEndFlag() const { return drag_.guard(); }
  void setDragEndFlag(bool set) { drag_.setGuard(set); }
  // Story steps started in this level so far.
  std::uint64_t storyStepsSoFar() const { return storySteps_; }

  // Stores the level's parts; shows nothing yet. `levelPanel` is kept only if it is the game's
  // level panel.
  void binglevel(const gui::Ref<gui::Component>& levelRoot, const gui::Ref<gui::Component>& block,
                 const gui::Ref<gui::Component>& levelPanel, const gui::Ref<gui::Controller>& sceneChange,
                 const gui::Ref<gui::Component>& content, Callback disposeCurrentLevel, Callback sceneChanged);

  // ---- input block and views ------------------------------------------------------------------
  void lockLevel();
  void unlockLevel();
  void leftButtonVisiable(bool visible);
  void rightButtonVisiable(bool visible);
  // One view left / right (nothing on the last view). The guide steps on when its step asks
  // for this pan; any other pan leaves the step where it is and the guide points back to the
  // step's view (LevelGuide::followView). The context is not used and may be null.
  void onBtnLeftClicked(gui::EventContext* context = nullptr);
  void onBtnRightClicked(gui::EventContext* context = nullptr);

  // ---- story playback ---------------------------------------------------------------------------
  // Each sets the answered mark at once and clears it (with the drag-end guard) after its delay;
  // each delayed task acts alone, whatever other steps started meanwhile. A step that starts
  // while a drop is delivered uses the dropped item up. Safe from hooks and handlers.
  //
  // Lock, play once; 0.5 s later unlock unless `needLock` (then the level stays locked).
  void playTransIndex(const gui::Ref<gui::Transition>& transition, bool needLock);
  // Lock, play once; unlock after `seconds`.
  void playTransIndex(const gui::Ref<gui::Transition>& transition, float seconds);
  // Only the answered mark, for 0.5 s; no lock.
  void playStoryIndex();
  // Lock; 0.5 s later unlock unless `needLock`.
  void playStoryIndex(bool needLock);
  // Lock and select `page` of `controller`; 0.5 s later unlock unless `needLock`.
  void playStoryIndex(std::int32_t page, const gui::Ref<gui::Controller>& controller, bool needLock);

  // ---- items, backpack, drag and trash (LevelBackpack, LevelDrag) --------------------------------
  // The click handler of every scene item (the context's sender is the item): a copy flies
  // into the backpack, at most four entries, and the item leaves the scene.
  void onClickedCanPickedUp(gui::EventContext& context) { backpack_.onClickedCanPickedUp(context); }
  // Puts the last dragged item back: a new entry at the end of the backpack, reached by an icon
  // flying from where the drag agent (the context's sender) was let go.
  void createAReturnObj(gui::EventContext& context) { backpack_.createAReturnObj(context); }
  // The trash's drop hook: asks whether to throw the dragged item away; no brings it back.
  void onDropOnComTrash(const std::string& dragged, const std::string& target) {
    backpack_.onDropOnComTrash(dragged, target);
  }
  LevelBackpack& backpack() { return backpack_; }
  LevelDrag& drag() { return drag_; }
  // Tap-then-tap: the backpack entry a tap selected, used by the next tap on a target.
  ItemSelection& selection() { return selection_; }
  const ItemSelection& selection() const { return selection_; }
  // The keyboard: pans, the focus ring, taps and selections by key.
  LevelKeys& keys() { return keys_; }

  // ---- outcome (LevelOutcome) ------------------------------------------------------------------
  // The hook of a good ending: records it (the next level unlocks), and 1 s later shows the win
  // panel with the ending's picture and text and gives 5 stamina (none at level 20).
  void GameWinCallback() { outcome_.win(); }
  // The hook of a failure ending: records it and 1 s later shows the lose panel.
  void GameOverCallback() { outcome_.lose(); }
  // The pause button: the pause panel over the level, which goes on under it.
  void onBtnPauseClicked(gui::EventContext* = nullptr) { outcome_.pause(); }
  LevelOutcome& outcome() { return outcome_; }

  // ---- hints (LevelHints) ----------------------------------------------------------------------
  // The question button: the question panel.
  void onBtnQuestionClicked(gui::EventContext* = nullptr) { hints_.configQuestion(); }
  // Opens the question panel (named "UI_UIQuestion" on the root) with its buttons connected.
  void configQuestion() { hints_.configQuestion(); }
  // Shows hint `index` (1 or 2) through the reward dispatch, unlocking it if it is the next one.
  void clickTips(std::int32_t index) { hints_.clickTips(index); }
  LevelHints& hints() { return hints_; }

  // ---- the guide (LevelGuide) ---------------------------------------------------------------------
  // Step `step` of the first-play guide (callers pass GuideStep()), then the next; nothing at
  // all once the first level has been won.
  void GuideStepProcess(std::int32_t step) { guide_.process(step); }
  // Whether the guide points back to its step's view instead of showing the step.
  bool guidePointsBack() const { return guide_.pointsBack(); }
  LevelGuide& guide() { return guide_; }

  // ---- touches no rule takes (LevelTouches) ----------------------------------------------------
  LevelTouches& touches() { return touches_; }
  const LevelTouches& touches() const { return touches_; }

  // The level panel while it is there.
  gui::Ref<UIVeltrum::UI_UILevel> levelPanel() const;
  // The backpack list while it is there.
  gui::Ref<gui::List> backPack() const;

 protected:
  // Loads the game's panel package and registers its classes.
  void awake() override;
  // Shows the level on its middle view, unlocked, with its buttons, trash and stamina panel.
  void start() override;
  // The focus ring follows what it is on.
  void update() override;
  // Icons still flying, the selection and the focus ring go with the level.
  void onDestroy() override;

 private:
  // The controller, weakly, for everything kept across time.
  engine::LiveRef<LevelController> weakSelf() { return engine::LiveRef<LevelController>(*this); }
  void connectLevelPanel(UIVeltrum::UI_UILevel& panel);
  // Sets the answered mark and schedules its clearing after `delay`, unlocking then if asked.
  void startStoryStep(float delay, bool unlockAfter);
  // Selects the view controller's page, then sets the view, tells the script and sets the buttons.
  void panTo(SceneType view, SceneChangeType change);

  // ---- the level, as the script bound it
  gui::WeakRef<gui::Component> levelRoot_;
  gui::WeakRef<gui::Component> block_;
  gui::WeakRef<UIVeltrum::UI_UILevel> panel_;
  gui::WeakRef<gui::Controller> views_;
  gui::WeakRef<gui::Component> content_;
  // Given by the script: takes the level root off the UI root and disposes it.
  Callback disposeLevel_;
  // Given by the script: called after every pan.
  Callback sceneChanged_;
  bool answered_ = false;
  SceneType view_ = SceneType::onLeft;
  SceneChangeType lastPan_ = SceneChangeType::MiddleToLeft;
  // Counts story steps, so a drag can tell whether one started while its drop was delivered.
  std::uint64_t storySteps_ = 0;
  LevelTouches touches_{*this};
  LevelDrag drag_{*this};
  LevelBackpack backpack_{*this};
  ItemSelection selection_{*this};
  LevelKeys keys_{*this};
  LevelHints hints_{*this};
  LevelGuide guide_{*this};
  LevelOutcome outcome_{*this};
};

// The live level controller of the running scene, or null.
LevelController* currentLevelController();

}  // namespace game
