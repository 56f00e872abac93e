// DataController: texts of the tips table (hints and messages) and level names by ending key.
// The tips table stays text and is parsed afresh by every lookup.
#include <string>

#include "game/core/GameRecords.h"
#include "game/economy/DataController.h"
#include "game/economy/TableText.h"

namespace game {

namespace {

std::string tipOf(const std::string& tipsJson, const std::string& level) {
  for (const auto& record : tipsTableAfresh(tipsJson)) {
    if (record.level == level) return record.tip;
  }
  return {};
}

}  // namespace

// Letter case is ignored on both sides: "Bridge_-2" names the level whose key is "bridge".
std::string DataController::getLevelName(const std::string& Index) const {
  const std::string wanted = lowerAscii(beforeFirstUnderscore(Index));
  for (const auto& record : levelTableAfresh()) {
    if (lowerAscii(levelKeyOf(record.SceneName)) == wanted) return record.Name;
  }
  return {};
}

std::string DataController::getLevelTip(const std::string& levelKey, int index) const {
  return tipOf(TipsJson, levelKey + "_" + std::to_string(index));
}

std::string DataController::getLocalValue(const std::string& key) const { return tipOf(TipsJson, key); }

}  // namespace game
