#pragma once
// What the twenty level scripts share. A level script lives on its own object of the level
// scene, beside the LevelController (spawned first). It makes the level root from its package,
// hands it to the controller, and turns the player's taps and drops into the level's story.
//
//   class levelgutou : public LevelScript<Level_2::UI_levelgutou, levelgutouStory> {
//    protected:
//     void wireLevel() override;          // before the first frame: items, props, hooks
//    private:
//     void onDropOn_m_equan(const std::string& arg1, const std::string& arg2);
//   };
//
//   void levelgutou::wireLevel() {
//     onDrop(content()->m_equan, &levelgutou::onDropOn_m_equan);
//     hookWin(content()->m_t4);
//   }
//
// The wiring helpers bind every handler to the script (engine/LiveRef.h), so a tap, a drop or a
// transition hook that arrives after the scene has gone does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/LiveRef.h"
#include "engine/SceneObject.h"
#include "game/core/GameLog.h"
#include "game/core/LevelEvents.h"
#include "game/core/Panels.h"
#include "game/flow/GameController.h"
#include "game/host/analyticsController.h"
#include "game/level/ComponentEx.h"
#include "game/level/LevelController.h"
#include "game/levels/ItemReturns.h"
#include "gui/Component.h"
#include "gui/Event.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "gui/Transition.h"

namespace game {

// The first three story states of every level. A level without states of its own uses these;
// one with more repeats them and numbers its own from 3.
enum class CommonStory : std::int32_t { init = 0, gameover = 1, gamewin = 2 };

// The parts of a level script that do not depend on its root class.
class LevelScriptBase : public engine::SceneObject {
 public:
  LevelScriptBase(std::string name, LevelEvents events)
      : engine::SceneObject(std::move(name)), events_(std::move(events)) {}

  // The level controller of this scene, or null once it has gone.
  LevelController* m_LevelController() const;

  // The controller's word that `item` went into the trash. A level whose story would be stuck
  // without it lays the item back where it was found (`returns_`, `layBack`); by default
  // nothing happens.
  virtual void onItemThrownAway(const std::string& item) { (void)item; }

  // Where the level's story stands, as text, for tools that read a running level (the level
  // explorer): mStoryState's number, then the level's own flags and counters that decide what
  // comes next (ownStory), which the scene may not show.
  virtual std::string storyState() const { return ownStory(); }

 protected:
  // The level's own flags and counters that decide what comes next, as "name value" pairs; a
  // level whose story hangs on a flag or counter the scene does not show must name it here, or
  // states that play on differently look the same.
  virtual std::string ownStory() const { return {}; }

 public:

 protected:
  // ---- the level pattern ------------------------------------------------------------------
  // Sizes the root to the UI root, centres it, binds it to the controller with the two
  // callbacks and the trash callback, and makes the item-click callback. The root's parts are found by their names
  // (block, UI, sceneChange, Content), which every level root has.
  void bindLevelRoot(const gui::Ref<gui::Component>& root, LevelController::Callback dispose,
                     LevelController::Callback sceneChanged);
  // ---- wiring -------------------------------------------------------------------------------
  // Adds the item-click callback to the item's clicks (beside any listener it has).
  void addItemClick(const gui::Ref<gui::Component>& item);
  // The prop's drop hook, then its binding (assign first, bind second): the script's
  // `handler(dragged, target)`, while the script lives.
  template <class Self>
  void onDrop(const gui::Ref<gui::Component>& prop, void (Self::*handler)(const std::string&, const std::string&)) {
    onDrop(prop, DropHook(engine::bound(as<Self>(), handler)));
  }
  void onDrop(const gui::Ref<gui::Component>& prop, DropHook handler);
  // The prop's tap hook, then its binding: the script's `handler()`, while the script lives.
  template <class Self>
  void onTap(const gui::Ref<gui::Component>& prop, void (Self::*handler)()) {
    onTap(prop, ClickHook(engine::bound(as<Self>(), handler)));
  }
  void onTap(const gui::Ref<gui::Component>& prop, ClickHook handler);
  // A prop that has played its part answers no more taps: every listener of its clicks goes,
  // its tap hook's and an item click's alike. Safe from inside the prop's own click handler.
  static void stopTaps(const gui::Ref<gui::Component>& prop);
  // The transition's hook `label` opens the win / lose panel through the controller.
  void hookWin(const gui::Ref<gui::Transition>& transition, const std::string& label = "gamewin");
  void hookLose(const gui::Ref<gui::Transition>& transition, const std::string& label = "gameover");
  // A thrown-away item laid again where it was found, tappable again and bound to whichever of
  // the content's `members` held it before; false when it cannot come back.
  template <class... Members>
  bool layBack(const ItemReturns& returns, const std::string& name, gui::Ref<Members>&... members) {
    auto item = returns.putBack(name);
    if (!item) return false;
    (rebindNamed(item, members), ...);
    addItemClick(item);
    return true;
  }

  template <class T>
  static void rebindNamed(const gui::Ref<gui::Component>& item, gui::Ref<T>& member) {
    if (!member || member->name() != item->name()) return;
    if (auto typed = std::dynamic_pointer_cast<T>(item)) member = typed;
  }

  // ---- what handlers do -------------------------------------------------------------------
  // The log line every drop handler starts with.
  static void logDrop(const std::string& arg1, const std::string& arg2);
  // A story step through the controller: released (the block goes 0.5 s later) or locked.
  void playReleased(const gui::Ref<gui::Transition>& transition);
  void playLocked(const gui::Ref<gui::Transition>& transition);
  // Starts the transition without the controller: no block, and a dropped item flies back.
  static void playDirectly(const gui::Ref<gui::Transition>& transition);
  // The ending the next win / lose hook shows and records.
  static void setEnding(int index);
  static void levelEvent(const std::string& levelState, const std::string& key);
  // A level event of this level (LevelEvents::kStart, kSuccess, kFail) under its own key.
  void levelEvent(const std::string& levelState) const { levelEvent(levelState, events_.key); }
  static void plainEvent(const std::string& key);
  // This level's analytics names (entered, won, lost).
  const LevelEvents& analytics() const { return events_; }

  // This script as the class that declared a handler.
  template <class Self>
  Self& as() {
    static_assert(std::is_base_of_v<LevelScriptBase, Self>, "a handler of a level script");
    return static_cast<Self&>(*this);
  }

  // The item-click callback: the controller's onClickedCanPickedUp, while it lives.
  gui::EventHandler m_OnClickedCanPickedUp;
  // Where the level's items lie, for those it lays back after the trash.
  ItemReturns returns_;

 private:
  engine::LiveRef<LevelController> controller_;
  LevelEvents events_;
};

// A level script over its level root class `Root` (Level_N::UI_level<word>) and its story
// states `Story` (starting with init, gameover, gamewin).
template <class Root, class Story>
class LevelScript : public LevelScriptBase {
 public:
  using StoryState = Story;
  explicit LevelScript(std::string name) : LevelScriptBase(std::move(name), LevelEvents::ofPackage(Root::PackageName)) {}

  gui::Ref<Root> m_UI_LevelCurrent;
  StoryState mStoryState = StoryState::init;

  std::string storyState() const override {
    const std::string own = ownStory();
    return std::to_string(static_cast<std::int32_t>(mStoryState)) + (own.empty() ? "" : " " + own);
  }

 protected:
  // When the object is made: the level root from its package, then initLevel.
  void awake() override {
    m_UI_LevelCurrent = Root::CreateInstance();
    if (!m_UI_LevelCurrent) {
      Log::Error(std::string("level script: no level root ") + Root::ComponentName + " in package " + Root::PackageName);
      return;
    }
    initLevel();
  }
  // Before the first frame: the level's own wiring.
  void start() override {
    if (m_UI_LevelCurrent && m_UI_LevelCurrent->m_Content) wireLevel();
  }

  // A scene left without the controller's exits (a test or a script loading another scene)
  // still takes its level off the screen.
  void onDestroy() override { closePanel(m_UI_LevelCurrent); }

  void initLevel() {
    bindLevelRoot(m_UI_LevelCurrent, engine::bound(*this, &LevelScript::disposeCurrentLevel),
                  engine::bound(*this, &LevelScript::onSceneChanged));
    mStoryState = StoryState::init;
    if (auto content = m_UI_LevelCurrent->m_Content; content && content->m_c1) content->m_c1->setSelectedIndex(0);
  }
  // Called by the controller when it leaves the level (a level with more to end, a sound of
  // its own say, ends it here and calls this).
  virtual void disposeCurrentLevel() { closePanel(m_UI_LevelCurrent); }
  // Called by the controller after every pan: nothing to do in most levels.
  virtual void onSceneChanged() {}

  // The level's items, props and hooks, in the order the level wants them.
  virtual void wireLevel() = 0;

  // The content component, typed.
  auto content() const { return m_UI_LevelCurrent->m_Content; }
};

}  // namespace game
