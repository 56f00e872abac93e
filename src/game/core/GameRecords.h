#pragma once
// The records of the table assets and how they are read. A table that is missing or not
// the expected JSON stops the boot with a TableError naming the asset.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LevelScenes {
  std::string Index;      // "1".."20"
  std::string SceneName;  // "Level_" + scene word
  std::string Name;       // display name
};

struct Achievements {
  std::string Index;  // ending key: level key + "_" + ending number
  std::string Type;   // "0" failure, anything else success
  std::string TipURL;
  std::string Content;
};

struct LevelTips {
  std::string level;  // hint key or message key
  std::string tip;
};

// A line a level says when the player's touch takes no rule: "refused" for a drop that no rule
// takes, "idle" for a tap on a prop or person that does nothing. `level` is a level key, or "*"
// for the lines of every level that has none of that kind.
struct LevelLine {
  std::string level;
  std::string kind;
  std::string line;
};

class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parse a table's JSON text; `asset` names it in errors ("LevelScenes: record 3: Index is not a string").
std::vector<LevelScenes> parseLevelScenes(std::string_view json, std::string_view asset = "LevelScenes");
std::vector<Achievements> parseAchievements(std::string_view json, std::string_view asset = "Achievements");
std::vector<LevelTips> parseLevelTips(std::string_view json, std::string_view asset = "Tip");
// Also refuses a kind other than "refused" and "idle", and an empty level or line.
std::vector<LevelLine> parseLevelLines(std::string_view json, std::string_view asset = "LevelLines");

// The level key of a scene name: the text between the first underscore and the next one (or
// the end). "Level_bridge_night" gives "bridge"; a name without an underscore gives "".
std::string levelKeyOf(std::string_view sceneName);
// ASCII lower case.
std::string lowerAscii(std::string_view s);

}  // namespace game
