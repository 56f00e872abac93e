#pragma once
// The way a collected ending is played again from the book: the taps, drags and waits of a
// short walkthrough that reaches it, as points on the 1280 x 720 screen. The level explorer
// finds the walkthroughs and writes one file per level into the build's replay folder
// (docs/ending-replays.md); the game only reads them.
//
//   {"format": 1, "level": 4, "scene": "Level_yezi", "inputs": "<hash>",
//    "endings": [{"key": "yezi_-2", "moves": 1,
//                 "steps": [{"wait": 0.6}, {"tap": [612, 402], "on": "yezishu"}, {"wait": 1.2}]}]}
//
// A drag is {"drag": [x1, y1, x2, y2], "on": "..."}; "on" says what the step touches, for people.
// "missing": ["key", ...] names the level's endings that got no path.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace game {

struct ReplayStep {
  enum class Kind { Wait, Tap, Drag };
  Kind kind = Kind::Wait;
  double seconds = 0;     // Wait
  engine::Vec2 from, to;  // Tap: from; Drag: from → to
  std::string on;         // what the walkthrough named (a tap's object, a drag's two)
  friend bool operator==(const ReplayStep&, const ReplayStep&) = default;
};

struct ReplayPath {
  int level = 0;
  std::string ending;  // "yezi_1"
  int moves = 0;       // the player's moves it takes
  std::vector<ReplayStep> steps;
};

// One level's file: its endings' paths by ending key, and the hash of the level's files it was
// made from (the explorer makes it again when they change).
struct ReplayFile {
  static constexpr int kFormat = 1;
  int level = 0;
  std::string scene;
  std::string inputs;
  std::map<std::string, ReplayPath> endings;
  // The level's endings the explorer found no way to that plays again: no replay for them.
  std::vector<std::string> missing;
};

// Reads a level's file; nullopt with `error` ("line 3: ...", "endings[1].steps[0]: ...") when
// it is not one. A step out of the screen, a negative wait or an unknown step is an error.
std::optional<ReplayFile> parseReplayFile(std::string_view text, std::string& error);
// Reads and parses a level's file; nullopt with `error` when it cannot be read or is no file of
// paths.
std::optional<ReplayFile> loadReplayFile(const std::string& path, std::string& error);
// The file's text, which parseReplayFile reads back as it was.
std::string replayFileText(const ReplayFile& file);
// "level4.json".
std::string replayFileName(int level);

}  // namespace game
