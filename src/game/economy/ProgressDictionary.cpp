#include "game/economy/ProgressDictionary.h"

#include <limits>

#include "game/core/GameLog.h"
#include "game/core/Prefs.h"

namespace game {

namespace entries {
const DictionaryEntry LevelsState{"LevelsState", &Prefs::LevelsState, &Prefs::setLevelsState};
const DictionaryEntry AchievementsState{"AchievementsState", &Prefs::AchievementsState, &Prefs::setAchievementsState};
const DictionaryEntry AchievementsIsNew{"AchievementsIsNew", &Prefs::AchievementsIsNew, &Prefs::setAchievementsIsNew};
const DictionaryEntry LevelTipsState{"LevelTipsState", &Prefs::LevelTipsState, &Prefs::setLevelTipsState};
}  // namespace entries

namespace {

using Json = nlohmann::ordered_json;

bool isIntMember(const Json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
  if (!value.is_number_integer()) return false;
  const auto v = value.get<std::int64_t>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

bool isObjectOfInts(const Json& json) {
  if (!json.is_object()) return false;
  for (const auto& [key, value] : json.items()) {
    if (!isIntMember(value)) return false;
  }
  return true;
}

}  // namespace

ProgressDictionary::ProgressDictionary() : members_(Json::object()) {}

ProgressDictionary ProgressDictionary::parse(std::string_view text, std::string_view entryKey) {
  ProgressDictionary dictionary;
  if (text.empty()) return dictionary;
  // No exceptions: a parse fault gives a discarded value, checked below with everything else.
  Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (!json.is_discarded() && isObjectOfInts(json)) {
    dictionary.members_ = std::move(json);
    return dictionary;
  }
  dictionary.readable_ = false;
  Log::Warning("progress store: \"" + std::string(entryKey) +
               "\" is not a JSON object of integers and reads as empty; its text was: " + std::string(text));
  return dictionary;
}

ProgressDictionary ProgressDictionary::load(const DictionaryEntry& entry) { return parse(entry.read(), entry.key); }

int ProgressDictionary::get(const std::string& key) const {
  const auto it = members_.find(key);
  return it == members_.end() ? 0 : it->get<int>();
}

void ProgressDictionary::set(const std::string& key, int value) { members_[key] = value; }

void ProgressDictionary::add(const std::string& key, int value) {
  if (!contains(key)) set(key, value);
}

bool ProgressDictionary::contains(const std::string& key) const { return members_.contains(key); }

std::size_t ProgressDictionary::size() const { return members_.size(); }

int ProgressDictionary::count(int value) const {
  int n = 0;
  for (const auto& member : members_) n += member.get<int>() == value;
  return n;
}

std::string ProgressDictionary::text() const {
  // Keys come from the tables and the game's own code; a byte sequence that is not UTF-8 is
  // written replaced rather than thrown over.
  return members_.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void ProgressDictionary::store(const DictionaryEntry& entry) const {
  if (!readable_) Log::Warning("progress store: \"" + std::string(entry.key) + "\" starts afresh");
  entry.write(text());
}

}  // namespace game
