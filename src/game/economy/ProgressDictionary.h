#pragma once
// One of the progress store's dictionary entries ("LevelsState", "AchievementsState",
// "AchievementsIsNew", "LevelTipsState"): a JSON object from string keys to integers, kept in
// member order and written back compactly ({"a":1,"b":0}, no blanks or line breaks).
//
// A stored text that is not such an object (damaged or hand-edited), or that is longer than
// anything the game writes, reads as an empty dictionary and never stops the game; the text
// (its start, when long) is logged as a warning first, because the next write replaces it with
// a fresh dictionary. Reading and writing take time in proportion to the text.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// Where a dictionary lives in the store: its key and the Prefs accessors of that key.
struct DictionaryEntry {
  const char* key;
  std::string (*read)();
  void (*write)(const std::string&);
};

namespace entries {
extern const DictionaryEntry LevelsState;
extern const DictionaryEntry AchievementsState;
extern const DictionaryEntry AchievementsIsNew;
extern const DictionaryEntry LevelTipsState;
}  // namespace entries

class ProgressDictionary {
 public:
  // The longest stored text read as a dictionary. The game's own are a few kilobytes (one
  // member per level, ending or level key of the tables); anything far beyond is damage.
  static constexpr std::size_t kMaxText = 256 * 1024;

  // An empty dictionary.
  ProgressDictionary();

  // Parses a stored text. Empty text gives an empty dictionary; text that is not a JSON object
  // whose every member is an integer within int's range gives an empty one too, with a warning
  // naming `entryKey` and quoting the text.
  static ProgressDictionary parse(std::string_view text, std::string_view entryKey);
  // Reads the entry from the store afresh.
  static ProgressDictionary load(const DictionaryEntry& entry);

  // The member's value; 0 when the dictionary lacks it.
  int get(const std::string& key) const;
  // Sets a member: one already there keeps its place, a new one goes at the end.
  void set(const std::string& key, int value);
  // Adds the member with `value` unless it is already there.
  void add(const std::string& key, int value);
  bool contains(const std::string& key) const;
  std::size_t size() const;
  // How many members hold `value`.
  int count(int value) const;
  // False when the text it was parsed from could not be read (and was replaced by nothing).
  bool readable() const { return readable_; }

  // The compact JSON text, members in order.
  std::string text() const;
  // Writes the whole dictionary to the entry.
  void store(const DictionaryEntry& entry) const;

 private:
  // Members in order, and where each key stands.
  std::vector<std::pair<std::string, int>> members_;
  std::unordered_map<std::string, std::size_t> index_;
  bool readable_ = true;
};

}  // namespace game
