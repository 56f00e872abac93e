#pragma once
// How a stamina panel fills the clock's slots (DataController::ActionOneSecondPassed and
// ActionTiLiChanged): the slot keeps its callback until another panel replaces it, also after
// the panel was disposed, so the callback holds the panel weakly and runs the update only
// while the panel is alive and not disposed.
//
//   data->ActionTiLiChanged = panelSlot(gui::WeakRef<UI_TiliPanel>(panel), [](UI_TiliPanel& p) {
//     p.ProcessTiLiChanged();
//   });

#include <functional>
#include <utility>

#include "gui/Object.h"
#include "gui/Types.h"

namespace game {

template <class Panel, class Update>
std::function<void()> panelSlot(gui::WeakRef<Panel> panel, Update update) {
  return [panel = std::move(panel), update = std::move(update)]() {
    if (auto alive = gui::lockAlive(panel)) update(*alive);
  };
}

}  // namespace game
