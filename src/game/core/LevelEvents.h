#pragma once
// What the analytics hear of one level: its key in level events and its three plain events.
// Every level's names follow one pattern (level 4: "d4g", "jrrs4", "tgrs4", "sbrs4"), so the
// record of level N is made from N rather than kept in a table.

#include <charconv>
#include <string>
#include <string_view>

namespace game {

struct LevelEvents {
  // The level events' states.
  static constexpr const char* kStart = "startlevel";
  static constexpr const char* kSuccess = "sucesslevel";
  static constexpr const char* kFail = "faillevel";

  int level = 0;
  std::string key;      // the level's key in level events
  std::string entered;  // the level was entered
  std::string won;      // a good ending
  std::string lost;     // a failure ending

  static LevelEvents of(int level) {
    const std::string n = std::to_string(level);
    return {level, "d" + n + "g", "jrrs" + n, "tgrs" + n, "sbrs" + n};
  }
  // The record of the level whose package is `package` ("Level_4"); level 0 for a package of
  // another name.
  static LevelEvents ofPackage(std::string_view package) {
    constexpr std::string_view prefix = "Level_";
    int level = 0;
    if (package.substr(0, prefix.size()) == prefix) {
      const auto digits = package.substr(prefix.size());
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
      if (error != std::errc() || end != digits.data() + digits.size()) level = 0;
    }
    return of(level);
  }
};

}  // namespace game
