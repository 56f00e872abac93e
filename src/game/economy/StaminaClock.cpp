// DataController: the stamina stock and the one-second clock that counts running time and
// brings stamina back.
#include "game/core/GameRules.h"
#include "game/economy/DataController.h"

#include <cstdint>
#include <limits>
#include <string>

#include "game/core/GameController.h"
#include "game/core/Prefs.h"

namespace game {

namespace {


// Calls a copy: the callback may replace or clear its own slot while it runs.
void notify(const std::function<void()>& slot) {
  if (!slot) return;
  const auto callback = slot;
  callback();
}

}  // namespace

int DataController::getTiLi() const { return Prefs::TiLiNum(); }

bool DataController::setTiLi(int changedValue, bool huifu) {
  // 64 bits: a damaged store may hold any int, and the sum must not overflow.
  const std::int64_t stock = Prefs::TiLiNum();
  std::int64_t next = stock;
  if (!(huifu && stock > rules::kMaxStamina)) {
    next = stock + changedValue;
    if (next >= rules::kMaxStamina) next = rules::kMaxStamina;
    if (next < 0) return false;
  }
  Prefs::setTiLiNum(static_cast<int>(next));
  if (auto* gc = GameController::Instance()) gc->effectTiLi(changedValue);
  notify(ActionTiLiChanged);
  return true;
}

void DataController::updateTimeAsync() {
  if (clockRoutine_ != 0 && isRoutineAlive(clockRoutine_)) return;
  clockRoutine_ = startRoutine(clockLoop());
}

// The loop lives as long as this object (which survives every scene load): stopping or
// destroying it ends the loop at its wait. A wait that spans a suspension ends with one step.
engine::Routine DataController::clockLoop() {
  for (;;) {
    clockStep();
    co_await engine::WaitWall{1};
    notify(ActionOneSecondPassed);
  }
}

void DataController::clockStep() {
  if (lifeTime < std::numeric_limits<std::int64_t>::max()) ++lifeTime;
  if (awardTime > std::numeric_limits<std::int64_t>::min()) --awardTime;
  if (lifeTime % rules::kLifeTimeSavePeriod == 0) Prefs::setLifeTime(std::to_string(lifeTime));
  // Regeneration follows the running time, not the countdown, which only restarts here.
  if (TheAwardTime > 0 && lifeTime % TheAwardTime == 0) {
    awardTime = TheAwardTime;
    setTiLi(rules::kRegeneration, true);
  }
}

}  // namespace game
