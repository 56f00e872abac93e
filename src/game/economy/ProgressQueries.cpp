// DataController: questions and changes of level, ending and hint state. Each reads its
// dictionary from the store afresh and each change writes the whole dictionary back at once.
#include <algorithm>
#include <string>
#include <vector>

#include "game/core/GameRecords.h"
#include "game/core/GameRules.h"
#include "game/core/GameTables.h"
#include "game/economy/DataController.h"
#include "game/economy/ProgressDictionary.h"
#include "game/economy/TableText.h"

namespace game {

namespace {

// Levels after this one are never unlocked by finishing the one before.

void setMember(const DictionaryEntry& entry, const std::string& key, int value) {
  auto dictionary = ProgressDictionary::load(entry);
  dictionary.set(key, value);
  dictionary.store(entry);
}

}  // namespace

// The stored level dictionary is keyed by scene name; the level table turns a number into it.
int DataController::getLevelState(int level) const { return getLevelStates(level, 1).front(); }

std::vector<int> DataController::getLevelStates(int first, int count) const {
  const auto levels = ProgressDictionary::load(entries::LevelsState);
  const auto table = levelTableAfresh();
  std::vector<int> states(static_cast<std::size_t>(std::max(count, 0)), 0);
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string index = std::to_string(first + static_cast<int>(i));
    for (const auto& record : table) {
      if (record.Index == index) {
        states[i] = levels.get(record.SceneName);
        break;
      }
    }
  }
  return states;
}

std::vector<bool> DataController::getLevelsWon(int first, int count) const {
  const auto endings = ProgressDictionary::load(entries::AchievementsState);
  const auto table = levelTableAfresh();
  std::vector<bool> won(static_cast<std::size_t>(std::max(count, 0)), false);
  for (std::size_t i = 0; i < won.size(); ++i) {
    const std::string index = std::to_string(first + static_cast<int>(i));
    const auto record = std::find_if(table.begin(), table.end(), [&index](const LevelScenes& r) { return r.Index == index; });
    if (record != table.end()) won[i] = endings.get(levelKeyOf(record->SceneName) + "_1") == 1;
  }
  return won;
}

// Every record of the level is set; the dictionary is written back even when none matched.
void DataController::setLevelState(int level, int state) {
  auto levels = ProgressDictionary::load(entries::LevelsState);
  const std::string index = std::to_string(level);
  for (const auto& record : levelTableAfresh()) {
    if (record.Index == index) levels.set(record.SceneName, state);
  }
  levels.store(entries::LevelsState);
}

void DataController::LevelPassed() {
  const auto* gc = GameTables::Instance();
  if (!gc) return;
  const int current = gc->getCurrentLevelIndex();
  if (current < rules::kLevelCount) setLevelState(current + 1, 1);
}

bool DataController::getAchievementsState(const std::string& Index) const {
  return ProgressDictionary::load(entries::AchievementsState).get(Index) == 1;
}

void DataController::setAchievementsState(const std::string& Index, int state) {
  setMember(entries::AchievementsState, Index, state);
}

int DataController::getAchievementsIsNew(const std::string& Index) const {
  return ProgressDictionary::load(entries::AchievementsIsNew).get(Index);
}

void DataController::setAchievementsIsNew(const std::string& Index, int state) {
  setMember(entries::AchievementsIsNew, Index, state);
}

int DataController::getLevelTipsState(const std::string& Index) const {
  return ProgressDictionary::load(entries::LevelTipsState).get(Index);
}

void DataController::setLevelTipsState(const std::string& Index, int state) {
  setMember(entries::LevelTipsState, Index, state);
}

}  // namespace game
