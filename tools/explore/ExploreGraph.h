#pragma once
// The map of a level the explorer has walked: the states a player can reach, the moves between
// them, which states are endings and which are stuck. From it come the shortest way to every
// ending and the states from which no ending can be reached any more (dead ends).

#include <string>
#include <vector>

namespace explore {

// A move from one state to another; `to` is negative when the move led nowhere the explorer
// could record (the game died or the move could not be made).
struct Move {
  int from = 0;
  int to = 0;
  std::string script;  // the lines that replay the move exactly, wait included
  std::string action;  // the move itself, wait included, made on `actionView`
  int actionView = -1;
  int endView = -1;    // the view shown after it
};

struct LevelMap {
  int states = 0;                // state 0 is the level as it starts
  std::vector<Move> moves;
  std::vector<int> endingOf;     // per state: the index of the ending it is, or -1
  std::vector<bool> stuck;       // per state: the input block stays up with no panel
};

struct Findings {
  std::vector<int> distance;     // per state: moves from the start, -1 when unreached
  std::vector<int> via;          // per state: the last move of a shortest way there, -1 at the start
  std::vector<int> endingState;  // per ending: the state that is it, -1 when never reached
  std::vector<int> deadEnds;     // reached states that are no ending and reach none, nearest first
  std::vector<int> stuck;        // reached stuck states, nearest first
  std::vector<int> brokenMoves;  // moves that led nowhere
};

// `endings` is the number of endings the level's table lists.
Findings analyse(const LevelMap& map, int endings);
// The moves of a shortest way from the start to `state`, in order; empty for the start itself.
std::vector<int> wayTo(const Findings& findings, const LevelMap& map, int state);

}  // namespace explore
