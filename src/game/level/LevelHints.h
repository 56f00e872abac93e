#pragma once
// The level's hints: the question panel with its two hints, and the level skip after a video.
//
// Owned by the level's controller, which it serves; the panel's buttons reach the controller
// and the panel weakly, so a panel outliving its level still closes.

#include <cstdint>

namespace game {

class LevelController;

class LevelHints {
 public:
  // `level` owns these hints and outlives them.
  explicit LevelHints(LevelController& level) : level_(level) {}
  LevelHints(const LevelHints&) = delete;
  LevelHints& operator=(const LevelHints&) = delete;

  // Opens the question panel (named "UI_UIQuestion" on the root) with its buttons connected.
  void configQuestion();
  // Shows hint `index` (1 or 2) through the reward dispatch, unlocking it if it is the next one.
  void clickTips(std::int32_t index);

 private:
  LevelController& level_;
};

}  // namespace game
