#pragma once
// The endings and the pause of a level: the win and lose panels with the ending's records,
// stamina and advertisements, and the pause panel over the running level. Owned by the level's
// controller, which it serves; every button of a panel reaches the controller and the panel
// weakly, so a panel outliving its level still closes, and leaves.

#include <functional>
#include <vector>

#include "gui/Component.h"

namespace game {

class LevelController;

class LevelOutcome {
 public:
  // `level` owns this outcome and outlives it.
  explicit LevelOutcome(LevelController& level) : level_(level) {}
  LevelOutcome(const LevelOutcome&) = delete;
  LevelOutcome& operator=(const LevelOutcome&) = delete;

  // A good ending: records it (the next level unlocks), and 1 s later shows the win panel with
  // the ending's picture and text and gives 5 stamina (none at the chapter's last level).
  void win();
  // A failure ending: records it and 1 s later shows the lose panel.
  void lose();
  // The pause panel over the level, which goes on under it.
  void pause();

 private:
  // The lose panel's hint button: the next hint, after a video unless it is unlocked already.
  void showNextTip();
  // Shows a panel kept in pendingPanels_ `delay` seconds from now (dropped with the level),
  // then runs `shown` on it.
  void showPanelLater(const gui::Ref<gui::Component>& panel, float delay, std::function<void(gui::Component&)> shown);

  LevelController& level_;
  // Panels made but not shown yet: the outcome owns them until they go on the root.
  std::vector<gui::Ref<gui::Component>> pendingPanels_;
};

}  // namespace game
