#include "game/flow/KeyController.h"

#include <array>
#include <string_view>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/LiveRef.h"
#include "game/flow/GameController.h"
#include "game/core/Prefs.h"
#include "game/core/Singleton.h"
#include "game/host/exitController.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/HitTest.h"
#include "gui/InputDispatcher.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "gui/detail/Ancestry.h"

namespace game {

namespace {

// A panel's ways out, in the order Esc takes the first it finds (a comic's skip among them).
constexpr std::array<std::string_view, 6> kBackButtons = {"btnClose", "btnNo", "btnReturn", "btnBack", "btnReplay", "btnSkip"};
// A panel's default, in the order Enter and Space take the first they find.
constexpr std::array<std::string_view, 5> kDefaultButtons = {"btnYes", "btnNext", "btnReplay1", "btnClose", "btnReplay"};
// The menu's title page, and the button that goes back to it from the chapter page and the lists.
constexpr std::string_view kMenu = "UIMain";
constexpr std::string_view kTitlePage = "title";
constexpr std::string_view kMenuBack = "btnReturn1";
constexpr std::string_view kMenuStart = "btnStart";
// Every level's panel holds its pause button under this name.
constexpr std::string_view kPauseButton = "BtnPause";

bool shown(const gui::Object& o) { return o.visible() && !o.isDisposed(); }

// The root's child that `o` lies in, or null.
gui::Ref<gui::Component> rootChildOf(gui::Ref<gui::Object> o) {
  gui::Root& root = gui::toolkit().root();
  while (o && o->parent() != &root) o = o->parentRef().lock();
  return std::dynamic_pointer_cast<gui::Component>(o);
}

// Whether a finger at the button's centre would reach it (nothing lies over it).
bool reachable(gui::Object& button) {
  const auto hit = gui::hitTest(gui::toolkit().root(), button.localToRoot({button.width() / 2, button.height() / 2}));
  return hit && gui::detail::isInside(hit.get(), button);
}

// What the screen shows on top, as a finger would find it: the topmost panel (a root child)
// with a reachable way out, above the scene's own root (the root child a finger at the
// screen's centre reaches: a level's, the menu's, a comic's).
struct TopOfScreen {
  gui::Ref<gui::Component> panel;
  gui::Ref<gui::Button> button;    // the panel's button the key presses
  gui::Ref<gui::Component> scene;
};

TopOfScreen topOfScreen(const auto& buttonNames) {
  gui::Root& root = gui::toolkit().root();
  TopOfScreen top;
  top.scene = rootChildOf(gui::hitTest(root, {root.width() / 2, root.height() / 2}));
  for (int i = root.numChildren() - 1; i >= 0; --i) {
    auto child = std::dynamic_pointer_cast<gui::Component>(root.getChildAt(i));
    if (!child || !shown(*child)) continue;
    for (std::string_view name : buttonNames) {
      auto button = std::dynamic_pointer_cast<gui::Button>(child->getChild(name));
      if (button && shown(*button) && button->enabled() && reachable(*button)) {
        top.panel = child;
        top.button = button;
        return top;
      }
    }
    if (child == top.scene) break;  // nothing under the scene's root is on top
  }
  return top;
}

void press(const gui::Ref<gui::Object>& button) {
  if (button) gui::toolkit().input().click(*button);
}

// The named object anywhere under `from` (depth first), shown.
gui::Ref<gui::Object> findShown(const gui::Component& from, std::string_view name) {
  for (int i = 0; i < from.numChildren(); ++i) {
    auto child = from.getChildAt(i);
    if (!child || !shown(*child)) continue;
    if (child->name() == name) return child;
    if (const auto* box = dynamic_cast<const gui::Component*>(child.get())) {
      if (auto found = findShown(*box, name)) return found;
    }
  }
  return nullptr;
}

}  // namespace

KeyController* KeyController::instance() { return findInstance<KeyController>(); }

void KeyController::awake() {
  if (!registerSingleton(*this)) return;
  registered_ = true;
  engine::App& app = *engine::App::current();
  app.addClient(this);
  if (Prefs::has("WindowWidth") && Prefs::has("WindowHeight")) app.setWindowSize(Prefs::WindowWidth(), Prefs::WindowHeight());
  keptSize_ = app.windowSize();
  if (Prefs::Fullscreen()) app.setFullscreen(true);
}

void KeyController::onDestroy() {
  screenFocus_.clear();
  if (registered_) {
    if (auto* app = engine::App::current()) app->removeClient(this);
  }
  registered_ = false;
}

void KeyController::update() {
  auto* app = engine::App::current();
  if (!registered_ || !app) return;
  if (gui::Toolkit::current()) screenFocus_.follow();
  if (app->fullscreen()) return;
  const engine::Vec2 size = app->windowSize();
  if (size.x == keptSize_.x && size.y == keptSize_.y) return;
  keptSize_ = size;
  Prefs::setWindowSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void KeyController::onKey(const engine::KeyEvent& key) {
  if (!registered_ || !gui::Toolkit::current()) return;
  if (key.name == "F11" || (key.alt && key.name == "Return")) {
    toggleFullscreen();
  } else if (key.name == "Escape") {
    back();
  } else if (key.name == "Return" || key.name == "Space") {
    // The thing the screen's ring is on first: the player chose it over the default.
    if (!screenFocus_.pressFocused()) pressDefault();
  } else if (key.name == "Tab") {
    // A level's own ring first, while anything of the level is in reach; else the screen's.
    if (!toScene(key)) screenFocus_.move(key.shift ? -1 : 1);
  } else {
    toScene(key);
  }
}

void KeyController::setSceneKeys(engine::SceneObject& owner, SceneKeys keys) {
  sceneKeysOwner_ = owner.weak();
  sceneKeys_ = std::move(keys);
}

bool KeyController::toScene(const engine::KeyEvent& key) {
  const auto owner = sceneKeysOwner_.lock();
  if (!owner || owner->isDestroyed() || !sceneKeys_) return false;
  const SceneKeys keys = sceneKeys_;  // a copy: the scene may replace its keys or end
  return keys(key);
}

void KeyController::toggleFullscreen() {
  auto* app = engine::App::current();
  if (!app) return;
  app->setFullscreen(!app->fullscreen());
  Prefs::setFullscreen(app->fullscreen());
}

void KeyController::back() {
  const TopOfScreen top = topOfScreen(kBackButtons);
  if (top.panel) return press(top.button);
  if (toScene({.name = "Escape"})) return;
  if (!top.scene) return;
  if (auto pause = findShown(*top.scene, kPauseButton)) {
    if (reachable(*pause)) press(pause);  // not while a story step holds the level
    return;
  }
  if (top.scene->name() != kMenu) return;  // a comic or the loading pane: no way back from here
  const auto pages = top.scene->getController("c1");
  if (pages && pages->selectedPage() != kTitlePage) return press(top.scene->getChild(kMenuBack));
  askBeforeQuitting();
}

void KeyController::pressDefault() {
  const TopOfScreen top = topOfScreen(kDefaultButtons);
  if (top.panel) return press(top.button);
  if (toScene({.name = "Return"})) return;
  // On the title, Enter starts as the big button does.
  if (top.scene && top.scene->name() == kMenu) {
    const auto pages = top.scene->getController("c1");
    if (pages && pages->selectedPage() == kTitlePage) press(top.scene->getChild(kMenuStart));
  }
}

void KeyController::askBeforeQuitting() {
  auto* app = engine::App::current();
  if (!app) return;
  if (app->platform() == engine::Platform::Android) {
    // The phone's back key on the title: the host's own exit flow decides.
    if (auto* exit = exitController::instance()) exit->reqExit();
    return;
  }
  auto* game = GameController::Instance();
  if (!game) return;
  game->showYNMessage2("notice", "quitGame", [] {
    if (auto* running = engine::App::current()) running->quit();
  }, [] {});
}

}  // namespace game
