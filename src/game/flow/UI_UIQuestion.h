#pragma once
// The question panel of a level: the level's three hints, each behind its own button.

#include "ui/UIVeltrum.h"

namespace UIVeltrum {

class UI_UIQuestion : public UI_UIQuestionBase {
 public:
  // Refreshes the hint buttons.
  void Init() { updateQuestionButtons(); }
  // Turns the hint buttons on or off by the level's hint state and marks the unlocked hints.
  void updateQuestionButtons();
};

}  // namespace UIVeltrum
