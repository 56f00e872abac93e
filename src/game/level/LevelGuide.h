#pragma once
// The first-play guide: a fixed sequence of the level panel's animations that rings, one step
// at a time, what the first level's player should try next. Away from the view of its step the
// guide points back with the pan arrow.
//
// Owned by the level's controller, which it serves. Nothing at all once the first level has
// been won.

#include <cstdint>

#include "gui/Transition.h"
#include "gui/Types.h"

namespace game {

class LevelController;

class LevelGuide {
 public:
  // A press of a pan button, as the guide sees it.
  enum class Pan { left, right };

  // `level` owns this guide and outlives it.
  explicit LevelGuide(LevelController& level) : level_(level) {}
  LevelGuide(const LevelGuide&) = delete;
  LevelGuide& operator=(const LevelGuide&) = delete;

  // The guide's next step; restart() starts the guide over from its first step.
  std::int32_t step() const { return step_; }
  void restart() { step_ = 0; }
  // Step `step` of the guide (callers pass step()), then the next.
  void process(std::int32_t step);
  // Whether the guide's step on show asks for this pan, from the view the player is on (before
  // any step has shown, every pan counts, as it always has).
  bool asksForPan(Pan pan) const;
  // After a pan the guide did not ask for: away from its step's view the guide's ring points
  // at the pan button back there, and on that view again its step shows as before.
  void followView();
  // Whether the guide points back to its step's view instead of showing the step.
  bool pointsBack() const { return !back_.expired(); }

 private:
  LevelController& level_;
  std::int32_t step_ = 0;
  // The pan button's animation that points back to the step's view while the player is away
  // from it (followView); empty on the step's view.
  gui::WeakRef<gui::Transition> back_;
};

}  // namespace game
