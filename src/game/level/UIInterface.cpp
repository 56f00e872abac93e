#include "game/level/UIInterface.h"

#include "gui/Root.h"
#include "gui/Toolkit.h"

namespace game {

void ShowUI(gui::Component& component) {
  if (component.isDisposed()) return;
  const gui::Ref<gui::Root>& root = gui::toolkit().rootRef();
  component.setHome(root);
  component.setSize(root->width(), root->height());
  component.addSizeRelation(root);
  root->addChild(component.self());
}

void HideUI(gui::Component& component) { component.setVisible(false); }

void RemoveUI(gui::Component& component) {
  // Held for the length of the call: removal hands ownership back to us.
  const gui::Ref<gui::Object> keep = component.self();
  gui::Root& root = gui::toolkit().root();
  if (component.parent() == &root) root.removeChild(component);
  component.dispose();
}

}  // namespace game
