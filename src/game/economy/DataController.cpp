// DataController: creation (the tips table, the stored running time) and first-run
// initialisation of the progress store.
#include "game/core/GameRules.h"
#include "game/economy/DataController.h"

#include <algorithm>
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
void writeFirstRunLevels() {
  ProgressDictionary levels;
  for (const auto& record : levelTableAfresh()) levels.set(record.SceneName, record.Index == "1" ? 1 : 0);
  levels.store(entries::LevelsState);
}

// Every ending 0 in the first two dictionaries (`which` 0 and 1), every level key 0 in the tips.
void writeFirstRunEndings(int which) {
  ProgressDictionary dictionary;
  for (const auto& record : achievementTableAfresh()) {
    if (which < 2) dictionary.set(record.Index, 0);
    else dictionary.add(std::string(beforeFirstUnderscore(record.Index)), 0);
  }
  const DictionaryEntry* targets[] = {&entries::AchievementsState, &entries::AchievementsIsNew,
                                      &entries::LevelTipsState};
  dictionary.store(*targets[which]);
}

// Checked in at the first launch, so that launch never counts as a new day.
void writeFirstRunCheckIn() {
  if (auto* app = engine::App::current())
    Prefs::setQianDaoLastTime(std::to_string(UnixTimeUtil::DateTimeToUnixTime(app->clock().now())));
}

struct FirstRunEntry {
  const char* key;
  void (*write)();
};

// Every entry first-run initialisation writes, in the order it writes them.
const FirstRunEntry kFirstRunEntries[] = {
    {"InitState", [] { Prefs::setInitState(true); }},
    {"LevelsState", writeFirstRunLevels},
    {"AchievementsState", [] { writeFirstRunEndings(0); }},
    {"AchievementsIsNew", [] { writeFirstRunEndings(1); }},
    {"LevelTipsState", [] { writeFirstRunEndings(2); }},
    {"IsStory01Played", [] { Prefs::setIsStory01Played(false); }},
    {"IsStory02Played", [] { Prefs::setIsStory02Played(false); }},
    {"IsHelpPlayed", [] { Prefs::setIsHelpPlayed(false); }},
    {"IsXunZhangGet", [] { Prefs::setIsXunZhangGet(false); }},
    {"TiLiNum", [] { Prefs::setTiLiNum(rules::kFirstRunStamina); }},
    {"LifeTime", [] { Prefs::setLifeTime("1"); }},
    {"QianDaoLastTime", writeFirstRunCheckIn},
};

void writeFirstRunDefaults() {
  for (const auto& entry : kFirstRunEntries) entry.write();
}

// A store that holds the first-run mark but lacks an entry (written by a build that could be
// cut short half-way, or edited by hand) gets that entry's first-run value.
void fillMissingDefaults() {
  for (const auto& entry : kFirstRunEntries) {
    if (Prefs::has(entry.key)) continue;
    Log::Warning(std::string("progress store: \"") + entry.key + "\" is missing and gets its first-run value");
    entry.write();
  }
}

// A stock outside 0 to 100 (a damaged or hand-edited store) would refuse every gain while
// below 0; it is brought into range once at launch.
void settleStoredStamina() {
  const int stored = Prefs::TiLiNum();
  const int settled = std::clamp(stored, 0, static_cast<int>(rules::kMaxStamina));
  if (settled == stored) return;
  Log::Warning("progress store: stamina " + std::to_string(stored) + " is outside 0 to " +
               std::to_string(rules::kMaxStamina) + " and is taken as " + std::to_string(settled));
  Prefs::setTiLiNum(settled);
}

}  // namespace

DataController* DataController::Instance() { return findInstance<DataController>(); }

void DataController::awake() {
  if (!registerSingleton(*this)) return;
  TipsJson = loadTipsTable();
  awardTime = TheAwardTime;
  if (const auto stored = storedLifeTime()) lifeTime = *stored;
}

// Initialisation is one transaction with its mark, so a kill half-way leaves a store the next
// launch initialises again in full.
void DataController::InitGame(bool bFlag) {
  const bool firstRun = !bFlag || !Prefs::has("InitState") || !Prefs::has("IsXunZhangGet");
  Prefs::writeTogether(firstRun ? writeFirstRunDefaults : fillMissingDefaults);
  settleStoredStamina();
  updateTimeAsync();
}

}  // namespace game
