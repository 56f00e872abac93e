#pragma once
// The paths of the ending replays the book offers (game/level/ReplayPath.h), made at build
// time from the explorer's shortest way to each ending, and checked through the game's own
// replay (docs/ending-replays.md).
//
// Making: a level's file is made again only when the files the level is made of have changed
// (their hash is kept in the file), so a build that touches no level costs a launch of this
// program. The walk stops once every ending of the level has been reached (waysOnly), and each
// way is then played once in a fresh game, where every tap and drag is written down as the
// point it touched; a way that does not reach its ending there is an error.
//
// Checking: every path of every file is played by the game's replay, from the book's request
// to the ending's panel, in a fresh game; the check fails when one reaches another ending, or
// none, or when the replay changed the store.

#include <iosfwd>
#include <string>
#include <vector>

namespace explore {

struct ReplayOptions {
  std::string folder;     // the level files
  std::string sourceDir;  // the project's source tree, for the hash of each level's files
  std::string assetDir;   // empty: the build's
  std::vector<int> levels;  // empty: every built level
  int walkers = 4;
};

// Makes the file of every level whose files changed since its file was made; 0 when every
// level has its file, else 1 with the faults written to `out`.
int makeReplays(const ReplayOptions& options, std::ostream& out);
// Plays every path of the levels' files; 0 when each reached its own ending and left the store
// as it was, else 1 with what went wrong written to `out`.
int checkReplays(const ReplayOptions& options, std::ostream& out);

// The hash of the files level `level` (scene "Level_<word>") is made of: its script, its
// package, the shared packages, the tables and the level play code.
std::string levelInputsHash(const std::string& sourceDir, int level, const std::string& scene);

}  // namespace explore
