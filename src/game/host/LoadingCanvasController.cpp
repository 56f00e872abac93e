/*
 * Puts a waiting pane over the whole UI and takes it down after a fixed delay, then starts the
 * background music. The controller registers itself on waking, and the delayed step finds it again
 * through the same singleton lookup.
 */
#include "game/host/LoadingCanvasController.h"

#include <limits>

#include "game/core/GameLog.h"
#include "game/core/Panels.h"
#include "game/core/Singleton.h"
#include "game/host/soundController.h"
#include "gui/PackageRegistry.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "tween/Sequence.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

constexpr double kPaneSeconds = 3.0;
// Above every other child of the root.
constexpr int kPaneSortingOrder = std::numeric_limits<int>::max();

}  // namespace

LoadingCanvasController* LoadingCanvasController::instance() { return findInstance<LoadingCanvasController>(); }

void LoadingCanvasController::awake() { registerSingleton(*this); }

void LoadingCanvasController::showLoading() {
  gui::Toolkit& toolkit = gui::toolkit();
  // A call at 2 s reuses the pane made at 0 s, yet both removals still run, at 3 s and 5 s.
  if (!gui::lockAlive(_modalWaitPane)) {
    auto pane = toolkit.packages().createObjectFromURL(UIVeltrum::UI_UILoading::URL);
    // The cast gives null for a failed creation as well as for a wrong type; the delayed music
    // start below still runs.
    if (auto component = std::dynamic_pointer_cast<gui::Component>(pane)) {
      const gui::Ref<gui::Root>& root = toolkit.rootRef();
      component->setHome(root);
      component->setSize(root->width(), root->height());
      component->addSizeRelation(root);
      component->setSortingOrder(kPaneSortingOrder);
      root->addChild(component);
      // Held weakly: the root's child list keeps the pane alive.
      _modalWaitPane = component;
    } else {
      Log::Error("waiting pane: UILoading cannot be made");
    }
  }
  // Every call has its own removal; it does not wait for what the pane covers.
  sequenceOwnedBy(weak())->appendInterval(kPaneSeconds).appendCallback([] {
    auto* self = instance();
    if (!self) return;
    self->hideLoading();
    if (auto* sound = soundController::instance()) sound->PlayBGM();
  });
}

void LoadingCanvasController::hideLoading() { closePanel(_modalWaitPane); }

}  // namespace game
