/*
 * Looks at the running game through its tree of GUI objects and tells the explorer whether the
 * game has come to rest, what state it is in and which moves a player could make there. The level
 * panel is looked up afresh on each query, and the backpack, trash and arrows are then searched
 * for below it. States come out as text, moves as script lines whose object paths pathOf builds
 * and checks. Neither stateText nor moves asks quiet first, so a caller that wants a settled state
 * has to do that itself.
 */
#include "LevelSight.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <set>

#include "app/ObjectFinder.h"
#include "app/ObjectPath.h"
#include "engine/SceneManager.h"
#include "game/levels/LevelScript.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Event.h"
#include "gui/HitTest.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "gui/Transition.h"
#include "gui/TweenEngine.h"
#include "tween/Manager.h"

namespace explore {

namespace {

// The level panel's parts and the game's dialogs, by the names the packages give them.
constexpr const char* kContent = "Content";
constexpr const char* kBlock = "block";
constexpr const char* kBackpack = "BackPack";
constexpr const char* kTrash = "comTrash";
constexpr const char* kPanLeft = "BtnLeft";  // the level panel's pan arrows
constexpr const char* kPanRight = "BtnRight";
constexpr const char* kViews = "sceneChange";
constexpr const char* kMessage = "UIYes";          // the one-button message (a full backpack)
constexpr const char* kQuestion = "UIYesNo2";      // the trash's question
// Flying icons are put above everything with the highest sorting order.
constexpr int kFlyingOrder = INT_MAX;

using gui::Component;
using gui::Object;

// Null for an object that has no children of its own kind to walk, such as a plain image; the
// pointer is borrowed from the reference.
Component* asComponent(const gui::Ref<Object>& o) { return dynamic_cast<Component*>(o.get()); }

// Every live object under `top` (itself excluded) that is shown, depth first in drawing order;
// a hidden object hides its subtree.
void forEachShown(const Component& top, const std::function<void(Object&, int depth)>& visit, int depth = 0) {
  for (const auto& child : top.children()) {
    if (child->isDisposed() || !child->visible() || !child->visibleInGroups()) continue;
    visit(*child, depth);
    if (auto* c = asComponent(child)) forEachShown(*c, visit, depth + 1);
  }
}

// Depth first, so a match deep inside an earlier child wins over a later direct child. Hidden
// components are found too, which is why callers test isShown themselves; a match that is no
// component is passed over.
Component* findNamed(const Component& top, const std::string& name) {
  for (const auto& child : top.children()) {
    if (child->isDisposed()) continue;
    if (child->name() == name) {
      if (auto* c = asComponent(child)) return c;
    }
    if (auto* c = asComponent(child)) {
      if (auto* found = findNamed(*c, name)) return found;
    }
  }
  return nullptr;
}

// A name a script can write as a path segment without quotes.
bool plainName(const std::string& name) {
  // A leading '#' is kept for the child index segments that pathOf writes, so a name starting with
  // it could be misread.
  if (name.empty() || name.front() == '#') return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == ' ' || c == '"' || c == '\t'; });
}

// Counts whole steps, so small drifts mostly leave the state text alone: with a step of 2, both
// 100.2 and 100.8 give 50, while 101.2 gives 51.
long rounded(float v, float step) { return std::lround(v / step); }

// The object itself counts as inside, and a null hit is inside nothing.
bool isInside(const Object* hit, const Object& object) {
  for (const Object* o = hit; o; o = o->parent()) {
    if (o == &object) return true;
  }
  return false;
}

// Endless loops are left out because they would keep quiet from ever being true. Hidden components
// are searched as well, so a finite transition running out of sight still counts.
bool anyFinitePlaying(const Component& top) {
  for (const auto& t : top.transitions()) {
    if (t->playing() && !t->onlyLoopsOn()) return true;
  }
  for (const auto& child : top.children()) {
    if (auto* c = asComponent(child); c && !child->isDisposed() && anyFinitePlaying(*c)) return true;
  }
  return false;
}

// The objects that endless transitions (idle loops: a walking crab, a breathing man) keep
// moving: where they stand at a given moment says nothing about the state.
void collectIdle(const Component& top, std::set<const Object*>& idle) {
  for (const auto& t : top.transitions()) {
    if (!t->onlyLoopsOn()) continue;
    for (const auto& item : t->items()) {
      // An empty target means the transition moves its own component. Only the moved object goes
      // into the set, not what lies inside it, so its children keep their positions in the state
      // text.
      if (item.target.empty()) idle.insert(&top);
      else if (auto target = top.getChild(item.target)) idle.insert(target.get());
    }
  }
  for (const auto& child : top.children()) {
    if (auto* c = asComponent(child); c && !child->isDisposed()) collectIdle(*c, idle);
  }
}

}  // namespace

LevelSight::LevelSight(gui::Toolkit& toolkit, engine::SceneManager& scenes) : toolkit_(toolkit), scenes_(scenes) {}

gui::Root& LevelSight::root() const { return toolkit_.root(); }

gui::Ref<Component> LevelSight::levelRoot() const {
  for (const auto& child : root().children()) {
    auto c = std::dynamic_pointer_cast<Component>(child);
    // The panel is known by its view controller and its content child, not by its own name. view()
    // relies on this check when it uses the controller without testing it.
    if (c && !c->isDisposed() && c->getController(kViews) && c->getChild(kContent)) return c;
  }
  return nullptr;
}

bool LevelSight::blocked() const {
  auto level = levelRoot();
  auto block = level ? level->getChild(kBlock) : nullptr;
  // Without a level this is false as well, so moves has to test for the level separately.
  return block && app::ObjectFinder::isShown(*block);
}

bool LevelSight::panelShown(const std::string& name) const {
  for (const auto& child : root().children()) {
    if (child->name() == name && app::ObjectFinder::isShown(*child)) return true;
  }
  return false;
}

bool LevelSight::quiet() const {
  // Rest needs all of these at once: no tween, no active sequence, no icon in flight and no finite
  // transition playing.
  if (toolkit_.tweens().count() != 0 || toolkit_.sequences().activeCount() != 0) return false;
  for (const auto& child : root().children()) {
    if (!child->isDisposed() && child->sortingOrder() == kFlyingOrder) return false;
  }
  return !anyFinitePlaying(root());
}

std::string LevelSight::storyState() const {
  auto* script = scenes_.find<game::LevelScriptBase>();
  return script ? script->storyState() : "no script";
}

std::string LevelSight::stateText() const {
  std::string text = "story " + storyState();
  auto level = levelRoot();
  if (!level) return text + " | no level";
  // While the arrows work as usual a player can pan to the other views, so the view is left out
  // and the same scene seen from two views stays one state. Otherwise the view decides what can be
  // reached and becomes part of the text.
  if (!pansAsUsual()) text += " | view " + std::to_string(view());
  text += blocked() ? " | blocked" : "";

  std::vector<std::string> held;
  if (auto* backpack = findNamed(*level, kBackpack)) {
    for (const auto& entry : backpack->children()) {
      // Hidden entries are listed too, and two entries of the same name both stay in the list.
      if (!entry->isDisposed()) held.push_back(entry->name());
    }
  }
  std::sort(held.begin(), held.end());  // the order things were picked up in changes nothing
  text += " | holds";
  for (const auto& name : held) text += " " + name;

  text += " | panels";
  for (const auto& child : root().children()) {
    if (child != level && child->sortingOrder() != kFlyingOrder && app::ObjectFinder::isShown(*child))
      text += " " + child->name();
  }

  text += " | scene";
  if (auto content = level->getChildAs<Component>(kContent)) {
    std::set<const Object*> idle;
    collectIdle(*content, idle);
    // Content itself is not visited, so its own position never enters the text. The depth becomes
    // leading spaces, which keeps equal names at different levels of nesting apart.
    forEachShown(*content, [&text, &idle](Object& o, int depth) {
      text += "\n" + std::string(static_cast<std::size_t>(depth), ' ') + o.name() + " " + o.kind();
      // Idle objects still give their name, kind, controllers and text; only the placement that
      // changes with the moment is dropped.
      if (!idle.count(&o)) {
        text += " " + std::to_string(rounded(o.x(), 2)) + "," + std::to_string(rounded(o.y(), 2)) + " r" +
                std::to_string(rounded(o.rotation(), 5)) + " s" + std::to_string(rounded(o.scaleX(), 0.05f)) + "," +
                std::to_string(rounded(o.scaleY(), 0.05f)) + " a" + std::to_string(rounded(o.alpha(), 0.05f));
      }
      if (auto* c = dynamic_cast<Component*>(&o)) {
        for (const auto& controller : c->controllers()) {
          text += " " + controller->name() + "=" + std::to_string(controller->selectedIndex());
        }
      }
      if (const std::string shown = o.text(); !shown.empty()) text += " \"" + shown + "\"";
    });
  }
  return text;
}

std::string LevelSight::pathOf(const Object& object) const {
  // The path grows from the object upwards and the shortest one that the finder resolves back to
  // this very object wins: first "door", then "room/door" if another "door" is found before it. A
  // name that can't be written plainly ends the attempt.
  std::vector<const Object*> chain;
  for (const Object* o = &object; o && !dynamic_cast<const gui::Root*>(o); o = o->parent()) chain.push_back(o);
  std::string path;
  for (const Object* o : chain) {
    if (!plainName(o->name())) break;
    path = path.empty() ? o->name() : o->name() + "/" + path;
    std::string error;
    auto parsed = app::parseObjectPath(path, error);
    if (parsed && app::ObjectFinder::find(root(), *parsed).object.get() == &object) return path;
  }
  const Component* parent = object.parent();
  if (!parent || dynamic_cast<const gui::Root*>(parent)) return object.name();
  // No path of names worked, so the parent's path is extended by the child's index: index 2 below
  // "Content" gives "Content/#2". The recursion ends at a child of the root, which is given by its
  // bare name.
  return pathOf(*parent) + "/#" + std::to_string(parent->getChildIndex(object));
}

bool LevelSight::takesFingerAtCentre(const Object& object) const {
  // For an object of 100 by 40 the point tested is its local (50, 20), turned into root
  // coordinates. Off screen, or covered there by something else, it can't be touched; a hit on one
  // of its descendants counts as its own.
  const gui::Vec2 centre = object.localToRoot({object.width() / 2, object.height() / 2});
  if (centre.x < 0 || centre.y < 0 || centre.x >= root().width() || centre.y >= root().height()) return false;
  auto hit = gui::hitTest(root(), centre);
  return hit && isInside(hit.get(), object);
}

bool LevelSight::takesDropAtCentre(const Object& object) const {
  const gui::Vec2 centre = object.localToRoot({object.width() / 2, object.height() / 2});
  if (centre.x < 0 || centre.y < 0 || centre.x >= root().width() || centre.y >= root().height()) return false;
  // The drop goes to the nearest object with a Drop listener, climbing from the one hit. An inner
  // object with its own listener thus takes it from its parent, and the parent is then no target.
  const Object* target = gui::hitTest(root(), centre).get();
  while (target && !target->hasListeners(gui::EventType::Drop)) target = target->parent();
  return target == &object;
}

std::vector<std::string> LevelSight::moves() const {
  std::vector<std::string> moves;
  // While the message is up, closing it is the one move offered.
  if (messageShown()) return {"tap " + std::string(kMessage) + "/btnClose"};
  auto level = levelRoot();
  if (!level || blocked()) return moves;
  auto content = level->getChildAs<Component>(kContent);
  if (!content) return moves;

  // Filled during the walk over the scene and needed complete below, where each backpack entry is
  // paired with each target. What lies off the current view fails the centre tests, so the moves
  // belong to the view shown now.
  std::vector<const Object*> targets;
  forEachShown(*content, [&](Object& o, int) {
    if (o.hasListeners(gui::EventType::Click) && takesFingerAtCentre(o)) moves.push_back("tap " + pathOf(o));
    if (o.hasListeners(gui::EventType::Drop) && takesDropAtCentre(o)) targets.push_back(&o);
  });

  Component* trash = findNamed(*level, kTrash);
  if (auto* backpack = findNamed(*level, kBackpack)) {
    for (const auto& entry : backpack->children()) {
      if (entry->isDisposed() || !app::ObjectFinder::isShown(*entry) || !takesFingerAtCentre(*entry)) continue;
      const std::string from = pathOf(*entry);
      for (const Object* target : targets) moves.push_back("drag " + from + " " + pathOf(*target));
      if (trash && app::ObjectFinder::isShown(*trash)) {
        // Both answers are tried, each as one move of three lines: the drag, a wait for the
        // question, the tap. With 3 usable entries, 4 targets and the trash shown, this makes 3 *
        // 4 + 3 * 2 = 18 drags.
        for (const char* answer : {"btnYes", "btnNo"}) {
          moves.push_back("drag " + from + " " + pathOf(*trash) + "\nwait 0.3\ntap " + kQuestion + "/" + answer);
        }
      }
    }
  }

  return moves;
}

int LevelSight::view() const {
  auto level = levelRoot();
  // -1 stands for no level; a real view counts from 0.
  return level ? level->getController(kViews)->selectedIndex() : -1;
}

bool LevelSight::messageShown() const { return panelShown(kMessage); }

// Gives a single step, so going from view 2 to 0 takes a second call after the first pan. Empty
// means there is no level, the view is already right or the arrow can't be tapped now.
std::string LevelSight::panTowards(int target) const {
  auto level = levelRoot();
  const int shown = view();
  if (!level || shown == target) return {};
  Component* button = findNamed(*level, shown > target ? kPanLeft : kPanRight);
  if (!button || !app::ObjectFinder::isShown(*button) || !takesFingerAtCentre(*button)) return {};
  return "tap " + pathOf(*button);
}

bool LevelSight::pansAsUsual() const {
  auto level = levelRoot();
  if (!level) return false;
  auto shownButton = [&](const char* name) {
    Component* button = findNamed(*level, name);
    return button && app::ObjectFinder::isShown(*button);
  };
  const int shown = view();
  // The views run from 0 to 2: view 0 should show the right arrow alone, view 1 both and view 2
  // the left one alone. A mismatch makes stateText write the view down.
  return shownButton(kPanLeft) == (shown > 0) && shownButton(kPanRight) == (shown < 2);
}

}  // namespace explore
