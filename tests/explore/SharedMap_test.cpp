// The explorer's shared map: a walker started afresh opens it by its descriptor and sees what the
// others wrote, and every state put aside is taken exactly once, whatever order they come in.

#include "SharedMap.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace explore {
namespace {

int addState(SharedMap& map, std::uint64_t key, SharedMap::Kind kind = SharedMap::Kind::Open) {
  SharedMap::State state;
  state.key = key;
  state.kind = kind;
  bool made = false;
  return map.findOrAdd(state, made);
}

TEST(SharedMap, aMapOpenedByItsDescriptorIsTheSameMap) {
  SharedMap made(64, 64, 4096);
  const int first = addState(made, 11);
  SharedMap opened(made.fd());
  EXPECT_EQ(opened.find(11), first);
  const int second = addState(opened, 22);
  const int move = opened.addMove(second, "tap dahai");
  EXPECT_EQ(made.find(22), second);
  EXPECT_EQ(made.states(), 2);
  EXPECT_EQ(made.script(move), "tap dahai");
}

TEST(SharedMap, everyStatePutAsideIsTakenOnce) {
  SharedMap map(64, 64, 4096);
  for (int key = 1; key <= 6; ++key) addState(map, static_cast<std::uint64_t>(key));
  const int deferredOnArrival = addState(map, 7, SharedMap::Kind::Deferred);
  map.putAside(4);
  std::vector<int> taken;
  taken.push_back(map.takeAside());
  // Put aside behind the state just taken, and after a scan that found nothing more.
  map.putAside(1);
  taken.push_back(map.takeAside());
  taken.push_back(map.takeAside());
  EXPECT_EQ(map.takeAside(), -1);
  map.putAside(0);
  taken.push_back(map.takeAside());
  EXPECT_EQ(map.takeAside(), -1);
  EXPECT_EQ(taken, (std::vector<int>{4, 1, deferredOnArrival, 0}));
  for (int s : taken) EXPECT_EQ(map.state(s).kind, SharedMap::Kind::Open);
}

TEST(SharedMap, aForkedCopysStatesAndCostsReachItsParent) {
  SharedMap map(64, 64, 4096);
  addState(map, 1);
  const pid_t pid = fork();
  if (pid == 0) {
    addState(map, 2);
    map.countFork();
    map.countReplay(5);
    _exit(0);
  }
  ASSERT_GT(pid, 0);
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(map.find(2), 1);
  EXPECT_EQ(map.costs().forks, 1u);
  EXPECT_EQ(map.costs().replayedMoves, 5u);
}

TEST(SharedMap, aWalkForTheWaysStopsOnceEveryEndingIsFoundAndTheMarginIsSeen) {
  SharedMap map(64, 64, 4096);
  map.stopOnceEndingsFound(2, 2);
  auto ending = [&](std::uint64_t key, int which) {
    SharedMap::State state;
    state.key = key;
    state.ending = which;
    state.kind = SharedMap::Kind::Ending;
    bool made = false;
    map.findOrAdd(state, made);
  };
  addState(map, 1);
  ending(2, 0);
  ending(3, 0);  // the same ending again counts once
  EXPECT_FALSE(map.goalMet());
  ending(4, 1);  // every ending, with 4 states: the walk goes on to 8
  EXPECT_FALSE(map.goalMet());
  for (std::uint64_t key = 5; key <= 7; ++key) addState(map, key);
  EXPECT_FALSE(map.goalMet());
  addState(map, 8);
  EXPECT_TRUE(map.goalMet());
}

TEST(SharedMap, aWalkForTheWaysStopsAtItsCapWithAnEndingUnreached) {
  SharedMap map(64, 64, 4096);
  map.stopOnceEndingsFound(2, 1, 3);
  addState(map, 1);
  addState(map, 2);
  EXPECT_FALSE(map.goalMet());
  addState(map, 3);
  EXPECT_TRUE(map.goalMet());
}

TEST(SharedMap, aWalkWithoutAGoalNeverStopsEarly) {
  SharedMap map(64, 64, 4096);
  SharedMap::State state;
  state.key = 9;
  state.ending = 0;
  bool made = false;
  map.findOrAdd(state, made);
  EXPECT_FALSE(map.goalMet());
}

}  // namespace
}  // namespace explore
