#pragma once
// Owner of the waiting pane: a full-screen modal overlay above everything that removes itself
// 3 seconds after each showLoading.

#include "engine/SceneObject.h"
#include "gui/Types.h"

namespace gui {
class Component;
}

namespace game {

class LoadingCanvasController : public engine::SceneObject {
 public:
  LoadingCanvasController() : engine::SceneObject("LoadingCanvasController") {}
  static LoadingCanvasController* instance();

  void showLoading();
  void hideLoading();

  // The pane while it exists; a disposed pane counts as absent.
  gui::WeakRef<gui::Component> _modalWaitPane;

 protected:
  void awake() override;
};

}  // namespace game
