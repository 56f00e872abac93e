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
// The endings and the pause are their own class, LevelOutcome, owned here. The rest by concern:
// LevelController.cpp (binding, views, lock, story playback), LevelBackpack.cpp (pickup,
// flights, drag, return, trash), LevelHints.cpp (question panel, hints, guide), LevelTouches.cpp
// (the answer to a tap or a drop that no rule takes).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/LiveRef.h"
#include "engine/SceneObject.h"
#include "game/level/LevelOutcome.h"
#include "game/level/TouchAnswers.h"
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
  void setItemThrownAway(std::function<void(const std::string& item)> handler) { itemThrownAway_ = std::move(handler); }

  // ---- state the scripts, panels and tests read ---------------------------------------------
  // The answered mark: set when a story step starts, cleared by the step's delayed task.
  bool isObj1AndObj2HaveEvent() const { return answered_; }
  // Drop targets that dragged items have hovered in this level, without duplicates.
  const std::vector<gui::WeakRef<gui::Object>>& m_lastObjs() const { return hovered_; }
  SceneType mSceneType() const { return view_; }
  SceneChangeType mSceneChangeType() const { return lastPan_; }
  // The guide's next step; restartGuide() starts the guide over from its first step.
  std::int32_t GuideStep() const { return guideStep_; }
  void restartGuide() { guideStep_ = 0; }
  // The drag-end guard: set when a drag's end is handled, cleared when its follow-up is over;
  // setDragEndFlag sets it as such a follow-up would.
  bool bDragEndFlag() const { return dragEndGuard_; }
  void setDragEndFlag(bool set) { dragEndGuard_ = set; }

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
  // step's view (guideFollowsView). The context is not used and may be null.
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

  // ---- items, backpack, drag and trash -------------------------------------------------------
  // The click handler of every scene item (the context's sender is the item): a copy flies
  // into the backpack, at most four entries, and the item leaves the scene.
  void onClickedCanPickedUp(gui::EventContext& context);
  // Puts the last dragged item back: a new entry at the end of the backpack, reached by an icon
  // flying from where the drag agent (the context's sender) was let go.
  void createAReturnObj(gui::EventContext& context);
  // The trash's drop hook: asks whether to throw the dragged item away; no brings it back.
  void onDropOnComTrash(const std::string& dragged, const std::string& target);

  // ---- outcome (LevelOutcome) ------------------------------------------------------------------
  // The hook of a good ending: records it (the next level unlocks), and 1 s later shows the win
  // panel with the ending's picture and text and gives 5 stamina (none at level 20).
  void GameWinCallback() { outcome_.win(); }
  // The hook of a failure ending: records it and 1 s later shows the lose panel.
  void GameOverCallback() { outcome_.lose(); }
  // The pause button: the pause panel over the level, which goes on under it.
  void onBtnPauseClicked(gui::EventContext* = nullptr) { outcome_.pause(); }
  LevelOutcome& outcome() { return outcome_; }

  // ---- hints (LevelHints.cpp) -----------------------------------------------------------------
  // The question button: the question panel.
  void onBtnQuestionClicked(gui::EventContext* context = nullptr);
  // Opens the question panel (named "UI_UIQuestion" on the root) with its buttons connected.
  void configQuestion();
  // Shows hint `index` (1 or 2) through the reward dispatch, unlocking it if it is the next one.
  void clickTips(std::int32_t index);

  // ---- the guide --------------------------------------------------------------------------------
  // Step `step` of the first-play guide (callers pass GuideStep()), then the next; nothing at
  // all once the first level has been won.
  void GuideStepProcess(std::int32_t step);
  // A press of a pan button, as the guide sees it.
  enum class Pan { left, right };
  // Whether the guide's step on show asks for this pan, from the view the player is on (before
  // any step has shown, every pan counts, as it always has).
  bool guideAsksForPan(Pan pan) const;
  // After a pan the guide did not ask for: away from its step's view the guide's ring points
  // at the pan button back there, and on that view again its step shows as before.
  void guideFollowsView();
  // Whether the guide points back to its step's view instead of showing the step.
  bool guidePointsBack() const { return !guideBack_.expired(); }

  // The level panel while it is there.
  gui::Ref<UIVeltrum::UI_UILevel> levelPanel() const;
  // The backpack list while it is there.
  gui::Ref<gui::List> backPack() const;

 protected:
  // Loads the game's panel package and registers its classes.
  void awake() override;
  // Shows the level on its middle view, unlocked, with its buttons, trash and stamina panel.
  void start() override;
  // Icons still flying go with the level.
  void onDestroy() override;

 private:
  // The controller, weakly, for everything kept across time.
  engine::LiveRef<LevelController> weakSelf() { return engine::LiveRef<LevelController>(*this); }
  void connectLevelPanel(UIVeltrum::UI_UILevel& panel);
  // Sets the answered mark and schedules its clearing after `delay`, unlocking then if asked.
  void startStoryStep(float delay, bool unlockAfter);
  // Selects the view controller's page, then sets the view, tells the script and sets the buttons.
  void panTo(SceneType view, SceneChangeType change);

  // ---- backpack (LevelBackpack.cpp)
  // A new hidden entry of the item (package, component, name) at the end of the backpack,
  // draggable, with its hover and drag-start handlers; null without a backpack or the item.
  gui::Ref<gui::Object> newBackpackEntry(const std::string& package, const std::string& component,
                                         const std::string& name);
  // A new copy of the item on top of everything on the UI root, at `topLeft` (root space).
  gui::Ref<gui::Object> newFlyingIcon(const std::string& package, const std::string& component, gui::Vec2 topLeft);
  // Moves the icon onto the entry in 0.5 s; on arrival the entry shows, the icon goes and, if
  // asked, the drag-end guard is cleared.
  void flyIntoBackpack(const gui::Ref<gui::Object>& icon, const gui::Ref<gui::Object>& entry, bool clearsGuard);
  void giveEntryHandlers(gui::Object& entry);
  void attachAgentHandlers();
  void onEntryDragStart(gui::EventContext& context);
  void onAgentDragMove(gui::EventContext& context);
  void onAgentDragEnd(gui::EventContext& context);
  // A drop no rule took (on `droppedOn`, or on nothing that takes drops): the item flies back,
  // and the prop answers the player.
  void refuseDrop(gui::EventContext& context, const gui::Ref<gui::Object>& droppedOn);
  // Every hovered drop target's highlight stops.
  void endHighlights();

  // ---- touches no rule takes (LevelTouches.cpp)
  // Reads the level's lines and listens to the taps on the level's content.
  void connectTouchAnswers();
  void onContentTouchBegin(gui::EventContext& context);
  void onContentClick(gui::EventContext& context);
  // The prop or person of the level's content that `touched` is part of; null for the
  // background, scenery wider than a view and anything outside the content.
  gui::Ref<gui::Object> propOf(gui::Object& touched) const;
  // Story steps and pickups so far: a tap during which neither grew, and no transition started,
  // did nothing.
  std::uint64_t answersSoFar() const { return storySteps_ + pickups_; }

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
  // Given by a script that needs it: called with the item's name when the player has thrown
  // an item away in the trash.
  std::function<void(const std::string& item)> itemThrownAway_;
  bool answered_ = false;
  std::vector<gui::WeakRef<gui::Object>> hovered_;
  SceneType view_ = SceneType::onLeft;
  SceneChangeType lastPan_ = SceneChangeType::MiddleToLeft;
  std::int32_t guideStep_ = 0;
  // The pan button's animation that points back to the step's view while the player is away
  // from it (guideFollowsView); empty on the step's view.
  gui::WeakRef<gui::Transition> guideBack_;
  bool dragEndGuard_ = false;

  // Counts story steps, so a drag can tell whether one started while its drop was delivered.
  std::uint64_t storySteps_ = 0;
  // Drags started from the backpack, the story steps counted when the current one started, and
  // the last drag whose end has been handled.
  std::uint64_t drags_ = 0;
  std::uint64_t storyStepsAtDragStart_ = 0;
  std::uint64_t dragEndHandled_ = 0;
  // Taps on items (a pickup, or the full-backpack message), counted like story steps.
  std::uint64_t pickups_ = 0;
  // What answersSoFar and the playing transitions were when the current touch began.
  std::uint64_t answersAtTouch_ = 0;
  int playingAtTouch_ = 0;
  TouchAnswers touchAnswers_;
  // The drag agent that has this controller's handlers.
  gui::WeakRef<gui::Object> agentWithHandlers_;
  // Icons on the UI root that are still flying.
  std::vector<gui::WeakRef<gui::Object>> flyingIcons_;
  LevelOutcome outcome_{*this};
};

// The live level controller of the running scene, or null.
LevelController* currentLevelController();

}  // namespace game
