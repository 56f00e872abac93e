#pragma once
// Walks one level of the real game: the level scene, its script, its package and its
// controller run headless on the virtual clock (drawing left out), and the explorer plays it
// with real input, move by move, until every state a player can reach has been seen.
//
// Every move is tried in a forked copy of the running game, so a state is never rebuilt by
// hand: the copy makes the move, lets the level come to rest, writes what it found into the
// shared map and, when the state is new, explores on from there. Copies are forked only so
// deep; a state found deeper is explored later by replaying its way from a fresh start.

#include <string>
#include <vector>

#include "ExploreGraph.h"
#include "app/LaunchOptions.h"

namespace explore {

struct ExploreOptions {
  int level = 0;
  std::string assetDir;   // empty: the build's asset folder
  int maxChain = 8;       // forked copies waiting on each other, at most
  int walkers = 3;        // processes exploring the level side by side, at most
  int maxStates = 200000;
  int maxMoves = 4000000;
  // Only a way to every ending, not the proof that none is ever lost: the walk stops once every
  // ending has been reached, and a way is the shortest among the states seen by then.
  bool waysOnly = false;
};

struct LevelRun {
  int level = 0;
  std::string scene;                 // "Level_yezi"
  std::vector<std::string> endings;  // the ending keys the table lists for the level
  std::string startScript;           // the lines that start the level and let it settle
  int startView = 1;                 // the view it opens on
  LevelMap map;
  std::vector<std::string> faults;   // what went wrong in the explorer's own run
  double seconds = 0;                // wall time of the walk
  double cpuSeconds = 0;             // user and system time of all its processes together
  long forks = 0;                    // copies of the game forked
  long replays = 0, replayedMoves = 0;  // states reached again from the start, and the moves it took
};

// Walks the level; a level without a script, or a game that cannot start, gives a fault. The
// walking is done by `options.walkers` fresh processes of this program, started with
// `--walker FD INDEX` (walkLevel).
LevelRun exploreLevel(const ExploreOptions& options);
// What a walker does: opens the map exploreLevel handed down by its descriptor, starts the level
// and walks it; 0 when it could, else 1 with the faults on stderr.
int walkLevel(const ExploreOptions& options, int mapFd, int index);

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// How the explorer launches the game: headless, drawing nothing, seed 1, the store in memory.
app::LaunchOptions gameLaunch(const std::string& assetDir, const std::string& dataDir);

// The levels of the level table that have a script (the built ones), by number.
std::vector<int> builtLevels(const std::string& assetDir);

}  // namespace explore
