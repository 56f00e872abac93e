#pragma once
// What the explorer says about a level: every ending of the level's table, reached or not, with
// its shortest way as a ready walkthrough script; every dead end and every stuck state with the
// way to it; the number of states and moves, and what a state cost.

#include <iosfwd>
#include <string>
#include <vector>

#include "ExploreGraph.h"
#include "LevelExplorer.h"

namespace explore {

// A pan's slide takes half a second.
constexpr int kPanFrames = 36;

struct Verdict {
  int unreached = 0, deadEnds = 0, stuck = 0, faults = 0;
  bool sound() const { return unreached + deadEnds + stuck + faults == 0; }
};

// Writes the report; with `walkthroughDir` set, also one walkthrough file per reached ending
// there ("level4_yezi_1.fis").
Verdict writeReport(const LevelRun& run, std::ostream& out, const std::string& walkthroughDir);

// The script line of a wait of so many frames (60 a second).
std::string waitLine(int frames);
// The lines of the straight way from one view to another with the pan arrows.
std::string panLines(int from, int to);

// A walkthrough script: the level's start, then the moves of `way` with the pans between them,
// then `last` lines.
std::string walkthrough(const LevelRun& run, const std::vector<int>& way, const std::string& title,
                        const std::string& last);

}  // namespace explore
