/*
 * Answers questions about a walked level by searching its move graph twice: forwards from state 0
 * for distances and ways, and backwards from the endings for the states that can still finish.
 * analyse() combines both into Findings, and wayTo() later follows the recorded moves back, so it
 * needs the same map the findings came from.
 */
#include "ExploreGraph.h"

#include <algorithm>
#include <deque>

namespace explore {

namespace {

// Breadth first from the start over the moves in their order: the first way found to a state
// is a shortest one, and the same map always gives the same ways.
void shortestWays(const LevelMap& map, Findings& f) {
  std::vector<std::vector<int>> out(static_cast<std::size_t>(map.states));
  for (int m = 0; m < static_cast<int>(map.moves.size()); ++m) {
    const Move& move = map.moves[static_cast<std::size_t>(m)];
    if (move.to >= 0) out[static_cast<std::size_t>(move.from)].push_back(m);
  }
  f.distance.assign(static_cast<std::size_t>(map.states), -1);
  f.via.assign(static_cast<std::size_t>(map.states), -1);
  if (map.states == 0) return;
  std::deque<int> queue{0};
  f.distance[0] = 0;
  while (!queue.empty()) {
    const int s = queue.front();
    queue.pop_front();
    for (int m : out[static_cast<std::size_t>(s)]) {
      const int to = map.moves[static_cast<std::size_t>(m)].to;
      // A distance already set also marks the state as queued, so cycles end and the first way
      // found stays. With move 0 from state 0 to 1, move 1 from 1 to 2 and move 2 from 0 to 2,
      // state 2 gets distance 1 by move 2, and move 1 is skipped.
      if (f.distance[static_cast<std::size_t>(to)] >= 0) continue;
      f.distance[static_cast<std::size_t>(to)] = f.distance[static_cast<std::size_t>(s)] + 1;
      f.via[static_cast<std::size_t>(to)] = m;
      queue.push_back(to);
    }
  }
}

// Every state from which some ending can be reached: backwards from the endings.
std::vector<bool> reachesAnEnding(const LevelMap& map) {
  std::vector<std::vector<int>> in(static_cast<std::size_t>(map.states));
  for (const Move& move : map.moves) {
    if (move.to >= 0) in[static_cast<std::size_t>(move.to)].push_back(move.from);
  }
  std::vector<bool> reaches(static_cast<std::size_t>(map.states), false);
  std::deque<int> queue;
  for (int s = 0; s < map.states; ++s) {
    if (map.endingOf[static_cast<std::size_t>(s)] >= 0) {
      reaches[static_cast<std::size_t>(s)] = true;
      queue.push_back(s);
    }
  }
  while (!queue.empty()) {
    const int s = queue.front();
    queue.pop_front();
    for (int from : in[static_cast<std::size_t>(s)]) {
      if (reaches[static_cast<std::size_t>(from)]) continue;
      reaches[static_cast<std::size_t>(from)] = true;
      queue.push_back(from);
    }
  }
  return reaches;
}

// The sort is stable, so states at equal distance keep their number order. It expects reached
// states only, as a distance of -1 would sort before the start.
void nearestFirst(std::vector<int>& states, const Findings& f) {
  std::stable_sort(states.begin(), states.end(), [&f](int a, int b) {
    return f.distance[static_cast<std::size_t>(a)] < f.distance[static_cast<std::size_t>(b)];
  });
}

}  // namespace

Findings analyse(const LevelMap& map, int endings) {
  Findings f;
  shortestWays(map, f);
  const std::vector<bool> reaches = reachesAnEnding(map);
  f.endingState.assign(static_cast<std::size_t>(std::max(endings, 0)), -1);
  for (int s = 0; s < map.states; ++s) {
    const auto i = static_cast<std::size_t>(s);
    if (f.distance[i] < 0) continue;
    const int ending = map.endingOf[i];
    // The lowest-numbered reached state stands for an ending, even if another is nearer. An index
    // beyond the table is not recorded, but such a state is still no dead end.
    if (ending >= 0 && ending < endings && f.endingState[static_cast<std::size_t>(ending)] < 0)
      f.endingState[static_cast<std::size_t>(ending)] = s;
    if (ending < 0 && !reaches[i]) f.deadEnds.push_back(s);
    if (map.stuck[i]) f.stuck.push_back(s);
  }
  nearestFirst(f.deadEnds, f);
  nearestFirst(f.stuck, f);
  for (int m = 0; m < static_cast<int>(map.moves.size()); ++m) {
    if (map.moves[static_cast<std::size_t>(m)].to < 0) f.brokenMoves.push_back(m);
  }
  return f;
}

std::vector<int> wayTo(const Findings& findings, const LevelMap& map, int state) {
  std::vector<int> way;
  if (state < 0 || state >= static_cast<int>(findings.via.size()) || findings.distance[static_cast<std::size_t>(state)] < 0)
    return way;
  // Stops at the start, whose via is -1; each step back lowers the distance by one, so the moves
  // come out last first.
  for (int s = state; findings.via[static_cast<std::size_t>(s)] >= 0;) {
    const int m = findings.via[static_cast<std::size_t>(s)];
    way.push_back(m);
    s = map.moves[static_cast<std::size_t>(m)].from;
  }
  std::reverse(way.begin(), way.end());
  return way;
}

}  // namespace explore
