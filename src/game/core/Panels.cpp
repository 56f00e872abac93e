/*
 * Shows, finds and closes panels on the toolkit's root, passing over those already disposed, and
 * creates the owner-bound sequences that time such steps.
 */
#include "game/core/Panels.h"

#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "tween/Sequence.h"

namespace game {

void fitToRoot(gui::Object& panel) {
  const gui::Root& root = gui::toolkit().root();
  panel.setSize(root.width(), root.height());
  // The width is read back after setSize: a panel that stays 1000 wide on a 1080 root gets x = 40,
  // a full-width one 0.
  panel.setX((root.width() - panel.width()) / 2);
}

void showOnRoot(const gui::Ref<gui::Object>& panel) {
  if (!panel || panel->isDisposed()) return;
  fitToRoot(*panel);
  gui::toolkit().root().addChild(panel);
}

void closePanel(const gui::WeakRef<gui::Object>& panel) {
  // The locked reference keeps the panel alive between leaving its parent and dispose.
  if (auto alive = gui::lockAlive(panel)) {
    alive->removeFromParent();
    alive->dispose();
  }
}

gui::Ref<gui::Object> findOnRoot(std::string_view name) {
  auto* toolkit = gui::Toolkit::current();
  if (!toolkit) return nullptr;
  auto found = toolkit->root().getChild(name);
  return found && !found->isDisposed() ? found : nullptr;
}

tween::SequenceRef sequenceOwnedBy(std::weak_ptr<const void> owner) {
  auto sequence = tween::Sequence::create();
  sequence->linkTo(std::move(owner));
  return sequence;
}

}  // namespace game
