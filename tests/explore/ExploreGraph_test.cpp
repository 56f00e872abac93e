// The level map's findings: shortest ways to the endings, dead ends (reached states that reach no
// ending), stuck states, and moves that led nowhere, on small maps written out by hand.

#include "ExploreGraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace explore {
namespace {

// Filled by position in the table below, so moving a field here changes what the rows mean.
struct Case {
  const char* what;
  int states;
  std::vector<std::pair<int, int>> moves;  // from, to (negative: led nowhere)
  // One entry per state: the ending it shows, or -1 for none.
  std::vector<int> endingOf;
  std::vector<int> stuck;                  // stuck states
  int endings;
  // The state where each ending is reached, or -1 when no way from the start, state 0, leads
  // there.
  std::vector<int> endingState;            // expected, per ending
  std::vector<int> deadEnds;               // expected, nearest first
  std::vector<int> stuckFound;
  // Indexes into moves, not states.
  std::vector<int> broken;
};

LevelMap mapOf(const Case& c) {
  LevelMap map;
  map.states = c.states;
  for (const auto& [from, to] : c.moves) map.moves.push_back({from, to, std::to_string(from) + ">" + std::to_string(to)});
  map.endingOf = c.endingOf;
  map.stuck.assign(static_cast<std::size_t>(c.states), false);
  for (int s : c.stuck) map.stuck[static_cast<std::size_t>(s)] = true;
  return map;
}

// In the third row, 3 and 4 only lead to each other, so both are dead ends: 3 is one move from the
// start and 4 is two, hence the order 3, 4. The last row has to stay last, as a later test takes
// it with back().
const std::vector<Case> kCases = {
    {"a straight way to the one ending", 3, {{0, 1}, {1, 2}}, {-1, -1, 0}, {}, 1, {2}, {}, {}, {}},
    {"a loop back to the start is no dead end", 3, {{0, 1}, {1, 0}, {0, 2}}, {-1, -1, 0}, {}, 1, {2}, {}, {}, {}},
    {"a branch that can never come back is a dead end, and so is what lies behind it", 5,
     {{0, 1}, {1, 2}, {0, 3}, {3, 4}, {4, 3}}, {-1, -1, 0, -1, -1}, {}, 1, {2}, {3, 4}, {}, {}},
    {"an ending no move reaches is unreached", 3, {{0, 1}, {1, 0}}, {-1, 0, -1}, {}, 2, {1, -1}, {}, {}, {}},
    {"a stuck state is a dead end too", 3, {{0, 1}, {0, 2}}, {-1, 0, -1}, {2}, 1, {1}, {2}, {2}, {}},
    {"a move that led nowhere is reported and ignored", 2, {{0, -1}, {0, 1}}, {-1, 0}, {}, 1, {1}, {}, {}, {0}},
    {"the shortest of two ways is taken", 4, {{0, 1}, {1, 2}, {2, 3}, {0, 3}}, {-1, -1, -1, 0}, {}, 1, {3}, {}, {}, {}},
};

TEST(ExploreGraph, findsEndingsDeadEndsAndStuckStates) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const LevelMap map = mapOf(c);
    const Findings f = analyse(map, c.endings);
    EXPECT_EQ(f.endingState, c.endingState);
    EXPECT_EQ(f.deadEnds, c.deadEnds);
    EXPECT_EQ(f.stuck, c.stuckFound);
    EXPECT_EQ(f.brokenMoves, c.broken);
  }
}

TEST(ExploreGraph, theWayToAStateIsItsShortestMovesInOrder) {
  const Case& c = kCases.back();
  const LevelMap map = mapOf(c);
  const Findings f = analyse(map, c.endings);
  // Ways are lists of move indexes: state 3 is reached by move 3 (0 to 3) alone rather than by
  // moves 0, 1 and 2, and state 2 by moves 0 and 1.
  EXPECT_EQ(wayTo(f, map, 3), (std::vector<int>{3}));
  EXPECT_EQ(wayTo(f, map, 2), (std::vector<int>{0, 1}));
  // An empty way is given both for the start and for a state number outside the map.
  EXPECT_TRUE(wayTo(f, map, 0).empty());
  EXPECT_TRUE(wayTo(f, map, 99).empty());
}

TEST(ExploreGraph, anUnreachedStateHasNoWayAndIsNoDeadEnd) {
  LevelMap map;
  map.states = 3;
  // State 2 has a move out to the ending but none in, so a walk from state 0 never meets it and
  // its distance stays -1.
  map.moves = {{0, 1, "a"}, {2, 1, "b"}};
  map.endingOf = {-1, 0, -1};
  map.stuck = {false, false, false};
  const Findings f = analyse(map, 1);
  EXPECT_EQ(f.distance[2], -1);
  EXPECT_TRUE(f.deadEnds.empty());
  EXPECT_TRUE(wayTo(f, map, 2).empty());
}

}  // namespace
}  // namespace explore
