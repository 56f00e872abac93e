#pragma once
// The question panel of a level: the level's three hints, each behind its own button.

#include "ui/UIVeltrum.h"

namespace UIVeltrum {

class UI_UIQuestion : public UI_UIQuestionBase {
 public:
  // Refreshes the hint buttons.
  void Init() { updateQuestionButtons(); }
  // Shows each hint that is open under its button and sets what the buttons do.
  void updateQuestionButtons();
};

}  // namespace UIVeltrum
