// GameController: creation (the tables are read as it wakes; a second controller goes).
#include "game/flow/GameController.h"

#include "game/core/Singleton.h"
#include "game/economy/DataController.h"

namespace game {

GameController* GameController::Instance() { return findInstance<GameController>(); }

void GameController::awake() {
  if (!registerSingleton(*this)) return;
  loadTables();
}

void GameController::effectTiLi(int num) {
  if (auto* data = DataController::Instance()) data->effectTiLi(num);
}

}  // namespace game
