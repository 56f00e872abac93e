#pragma once
// What the outcome, pause and question panels share: leaving the level (the script disposes
// its root, then the scene flow changes scene), paying stamina for playing on, and the ads'
// chances.

#include "engine/App.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "game/economy/DataController.h"
#include "game/flow/GameController.h"
#include "game/level/LevelController.h"
#include "gui/Loader.h"
#include "gui/TextField.h"

namespace game::detail {

// The script's DisposeCurrentLevel while the level is there, then the scene change, which the
// long-lived GameController makes whatever became of the level.
inline void leaveLevel(const engine::LiveRef<LevelController>& level, void (GameController::*change)()) {
  if (auto controller = level.lock()) controller->DisposeCurrentLevel();
  if (auto* game = GameController::Instance()) (game->*change)();
}

// Takes `cost` stamina; when there is not enough, the stamina-shortage dialog opens and
// nothing else changes.
inline bool payStamina(int cost) {
  auto* data = DataController::Instance();
  if (data && data->setTiLi(-cost, false)) return true;
  if (auto* game = GameController::Instance()) game->ShowTiLINotEnough();
  return false;
}

inline bool onPhone() {
  auto* app = engine::App::current();
  return app && (app->platform() == engine::Platform::Android || app->platform() == engine::Platform::IPhone);
}

// A random integer from `lo` to `hi` inclusive.
inline int randomIn(int lo, int hi) {
  auto* app = engine::App::current();
  return app ? app->random().range(lo, hi + 1) : lo;
}

// An advertisement after an ending: on a phone, from level 4 on, 30 times in 100.
inline bool adAfterEnding() {
  auto* game = GameController::Instance();
  return onPhone() && randomIn(0, 99) < 30 && game && game->getCurrentLevelIndex() >= 4;
}

// The ending's picture and text on its panel, when the achievement table has them.
inline void showEnding(const std::string& key, gui::Loader* picture, gui::TextField* text) {
  auto* game = GameController::Instance();
  const auto record = game ? game->getAchievementsInfo(key) : std::nullopt;
  if (!record) return;
  if (picture) picture->setUrl(record->TipURL);
  if (text) text->setText(record->Content);
}

// An interstitial when playing a level again: 6 times in 9.
inline bool adOnReplay() { return randomIn(1, 9) <= 6; }

}  // namespace game::detail
