#pragma once
// What a player sees of the running level, read from the UI tree as the level shows it: the
// state (what is shown in the scene and how, the backpack, the view, the open panels, the
// script's story state) and every move a player can make in it, as walkthrough script lines
// (docs/automation.md). Nothing here knows any level: it reads what the level scene put on
// screen and which objects take taps and drops.

#include <cstdint>
#include <string>
#include <vector>

#include "gui/Types.h"

namespace engine {
class SceneManager;
}
namespace gui {
class Component;
class Root;
class Toolkit;
}  // namespace gui

namespace explore {

class LevelSight {
 public:
  LevelSight(gui::Toolkit& toolkit, engine::SceneManager& scenes);

  // The level root on the UI root, or null.
  gui::Ref<gui::Component> levelRoot() const;
  // The level's input block is up.
  bool blocked() const;
  // A panel of this name is shown on the UI root.
  bool panelShown(const std::string& name) const;
  // Nothing is moving that will stop by itself: no flight, tween, timed sequence or transition
  // (endless ones, an idle loop, do not count).
  bool quiet() const;

  // Everything of the state, as text: two states are the same when their texts are. The view
  // is left out while the player can pan freely between the views (both arrows where they
  // belong), since every view of the state is then one or two taps away.
  std::string stateText() const;
  // Every move a player can make now on the view shown, each as its script lines (no waits);
  // panning is not among them.
  std::vector<std::string> moves() const;

  // The view shown (0 left, 1 middle, 2 right), or -1 without a level.
  int view() const;
  // The script line of the pan arrow towards `view` from the one shown, when it is shown and
  // takes a finger; empty when there is none.
  std::string panTowards(int view) const;
  // A one-button message is up: nothing but its button takes input.
  bool messageShown() const;
  // The pan arrows show as they do when nothing hides them: left on the middle and right view,
  // right on the left and middle view.
  bool pansAsUsual() const;

 private:
  gui::Root& root() const;
  // The script path that names `object` now: the shortest end of its chain of names that finds
  // it, else its parent's path and its child number.
  std::string pathOf(const gui::Object& object) const;
  // The object takes a finger at its centre: on screen, and the deepest object there is it or
  // inside it.
  bool takesFingerAtCentre(const gui::Object& object) const;
  // The drop target under the object's centre is the object itself.
  bool takesDropAtCentre(const gui::Object& object) const;
  std::string storyState() const;

  gui::Toolkit& toolkit_;
  engine::SceneManager& scenes_;
};

}  // namespace explore
