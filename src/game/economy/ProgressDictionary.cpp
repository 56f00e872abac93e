#include "game/economy/ProgressDictionary.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "game/core/Prefs.h"
#include "game/host/GameLog.h"

namespace game {

namespace entries {
const DictionaryEntry LevelsState{"LevelsState", &Prefs::LevelsState, &Prefs::setLevelsState};
const DictionaryEntry AchievementsState{"AchievementsState", &Prefs::AchievementsState, &Prefs::setAchievementsState};
const DictionaryEntry AchievementsIsNew{"AchievementsIsNew", &Prefs::AchievementsIsNew, &Prefs::setAchievementsIsNew};
const DictionaryEntry LevelTipsState{"LevelTipsState", &Prefs::LevelTipsState, &Prefs::setLevelTipsState};
}  // namespace entries

namespace {

using Json = nlohmann::json;

// Collects the members of one flat object of integers as the parser meets them, and stops the
// parse at the first thing that is anything else (a nested value, a string, a fraction).
class MemberReader : public nlohmann::json_sax<Json> {
 public:
  explicit MemberReader(ProgressDictionary& into) : into_(into) {}
  bool finished() const { return finished_; }

  bool start_object(std::size_t) override { return !started_ && (started_ = true); }
  bool key(string_t& key) override {
    key_ = std::move(key);
    return true;
  }
  bool number_integer(number_integer_t v) override {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() && member(int(v));
  }
  bool number_unsigned(number_unsigned_t v) override {
    return v <= number_unsigned_t(std::numeric_limits<int>::max()) && member(int(v));
  }
  bool end_object() override { return finished_ = true; }
  bool null() override { return false; }
  bool boolean(bool) override { return false; }
  bool number_float(number_float_t, const string_t&) override { return false; }
  bool string(string_t&) override { return false; }
  bool binary(binary_t&) override { return false; }
  bool start_array(std::size_t) override { return false; }
  bool end_array() override { return false; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // A key given twice keeps its first place and its last value.
  bool member(int value) {
    into_.set(key_, value);
    return true;
  }

  ProgressDictionary& into_;
  std::string key_;
  bool started_ = false;
  bool finished_ = false;
};

// The start of a long text, for a log line that stays readable.
std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 200;
  if (text.size() <= kShown) return std::string(text);
  return std::string(text.substr(0, kShown)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

ProgressDictionary::ProgressDictionary() = default;

ProgressDictionary ProgressDictionary::parse(std::string_view text, std::string_view entryKey) {
  ProgressDictionary dictionary;
  if (text.empty()) return dictionary;
  if (text.size() <= kMaxText) {
    MemberReader reader(dictionary);
    // Strict: nothing but blanks may follow the object.
    if (Json::sax_parse(text.begin(), text.end(), &reader) && reader.finished()) return dictionary;
  }
  dictionary = ProgressDictionary();
  dictionary.readable_ = false;
  const char* why = text.size() > kMaxText ? "\" is far longer than any dictionary the game writes and reads as empty"
                                           : "\" is not a JSON object of integers and reads as empty";
  Log::Warning("progress store: \"" + std::string(entryKey) + why + "; its text was: " + quoted(text));
  return dictionary;
}

ProgressDictionary ProgressDictionary::load(const DictionaryEntry& entry) { return parse(entry.read(), entry.key); }

int ProgressDictionary::get(const std::string& key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? 0 : members_[it->second].second;
}

void ProgressDictionary::set(const std::string& key, int value) {
  const auto [it, added] = index_.try_emplace(key, members_.size());
  if (added) members_.emplace_back(key, value);
  else members_[it->second].second = value;
}

void ProgressDictionary::add(const std::string& key, int value) {
  if (!contains(key)) set(key, value);
}

bool ProgressDictionary::contains(const std::string& key) const { return index_.count(key) != 0; }

std::size_t ProgressDictionary::size() const { return members_.size(); }

int ProgressDictionary::count(int value) const {
  int n = 0;
  for (const auto& member : members_) n += member.second == value;
  return n;
}

std::string ProgressDictionary::text() const {
  std::string out = "{";
  for (const auto& [key, value] : members_) {
    if (out.size() > 1) out += ',';
    // Keys come from the tables and the game's own code; a byte sequence that is not UTF-8 is
    // written replaced rather than thrown over.
    out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
    out += ':';
    out += std::to_string(value);
  }
  out += '}';
  return out;
}

void ProgressDictionary::store(const DictionaryEntry& entry) const {
  if (!readable_) Log::Warning("progress store: \"" + std::string(entry.key) + "\" starts afresh");
  entry.write(text());
}

}  // namespace game
