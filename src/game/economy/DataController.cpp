// DataController: creation (the tips table, the stored running time) and first-run
// initialisation of the progress store.
#include "game/core/GameRules.h"
#include "game/economy/DataController.h"

#include <limits>
#include <optional>
#include <string>

#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/TextAssets.h"
#include "game/core/GameRecords.h"
#include "game/core/Prefs.h"
#include "game/core/Singleton.h"
#include "game/economy/DayHelper.h"
#include "game/economy/DecimalText.h"
#include "game/economy/ProgressDictionary.h"
#include "game/economy/TableText.h"
#include "game/host/GameLog.h"

namespace game {

namespace {


// The tips table's text, checked once so that a missing or malformed asset stops the boot here
// rather than surfacing as empty dialogs later.
std::string loadTipsTable() {
  auto* app = engine::App::current();
  if (!app) throw TableError("Tip: no game is running to read the table from");
  auto text = app->assets().load("Tip");
  if (!text) throw TableError("Tip: the table asset is missing");
  parseLevelTips(*text, "Tip");
  return std::move(*text);
}

// The stored running time, when it reads as a counter: a decimal count from 0 that one more
// step cannot overflow. Absent (before the first run) stays silent; anything else is a fault.
std::optional<std::int64_t> storedLifeTime() {
  const std::string text = Prefs::LifeTime();
  if (text.empty() && !Prefs::has("LifeTime")) return std::nullopt;
  const auto value = parseDecimal64(text);
  if (value && *value >= 0 && *value < std::numeric_limits<std::int64_t>::max()) return value;
  Log::Warning("progress store: \"LifeTime\" is not a running time and is ignored: " + text);
  return std::nullopt;
}

// Level "1" playable, every other level locked, in table order.
ProgressDictionary firstRunLevels() {
  ProgressDictionary levels;
  for (const auto& record : levelTableAfresh()) levels.set(record.SceneName, record.Index == "1" ? 1 : 0);
  return levels;
}

void writeFirstRunEndings() {
  ProgressDictionary reached, isNew, tips;
  for (const auto& record : achievementTableAfresh()) {
    reached.set(record.Index, 0);
    isNew.set(record.Index, 0);
    tips.add(std::string(beforeFirstUnderscore(record.Index)), 0);
  }
  reached.store(entries::AchievementsState);
  isNew.store(entries::AchievementsIsNew);
  tips.store(entries::LevelTipsState);
}

// "IsXunZhangGet" is written after the dictionaries: an initialisation cut short before it runs
// again in full at the next launch.
void writeFirstRunDefaults() {
  Prefs::setInitState(true);
  firstRunLevels().store(entries::LevelsState);
  writeFirstRunEndings();
  Prefs::setIsStory01Played(false);
  Prefs::setIsStory02Played(false);
  Prefs::setIsHelpPlayed(false);
  Prefs::setIsXunZhangGet(false);
  Prefs::setTiLiNum(rules::kFirstRunStamina);
  Prefs::setLifeTime("1");
  // Checked in at the first launch, so that launch never counts as a new day.
  if (auto* app = engine::App::current()) {
    Prefs::setQianDaoLastTime(std::to_string(UnixTimeUtil::DateTimeToUnixTime(app->clock().now())));
  }
}

}  // namespace

DataController* DataController::Instance() { return findInstance<DataController>(); }

void DataController::awake() {
  if (!registerSingleton(*this)) return;
  TipsJson = loadTipsTable();
  awardTime = TheAwardTime;
  if (const auto stored = storedLifeTime()) lifeTime = *stored;
}

void DataController::InitGame(bool bFlag) {
  if (!bFlag || !Prefs::has("InitState") || !Prefs::has("IsXunZhangGet")) writeFirstRunDefaults();
  updateTimeAsync();
}

}  // namespace game
