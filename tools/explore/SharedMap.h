#pragma once
// The map of a level while the explorer walks it, kept in memory shared by the explorer's
// processes: each move is tried in a forked copy of the game, which writes what it found here
// before it ends. Several walkers share one map, so adding a state or a move takes a lock (one
// that a process dying while holding it cannot leave locked); a move's record is written only by
// the copy that makes it and read by its parent after the copy has ended.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace explore {

class SharedMap {
 public:
  enum class Kind : std::uint8_t {
    Open,      // a state to explore
    Ending,    // an ending was reached: nothing more to do
    Stuck,     // the input block stays up with no panel
    Deferred,  // found too deep in the process chain: explored later from a fresh start
    Lost,      // its way, replayed from the start, led elsewhere: left unexplored
  };
  struct State {
    std::uint64_t key = 0;
    std::int32_t via = -1;    // the move that found it, -1 for the start
    std::int32_t depth = 0;   // forked copies between the start and it
    std::int32_t ending = -1;
    Kind kind = Kind::Open;
    std::int32_t order = 0;   // how its moves are turned (which walker found it)
    std::int32_t resume = 0;  // the moves before this one have been tried
  };
  struct MoveRecord {
    std::int32_t from = 0;
    std::int32_t to = kPending;
    std::uint32_t text = 0, length = 0;  // the move's script lines in the text pool
    std::int32_t waitFrames = 0;         // frames run after it until the level was quiet
    std::int32_t actionAt = 0;           // where its own action starts in the script, after the
                                         // moves made before it and the pans
    std::int8_t actionView = -1;         // the view the action was made on
    std::int8_t endView = -1;            // the view shown when the level had come to rest
  };
  // A move whose copy has not written where it led: it died, or could not make the move.
  static constexpr std::int32_t kPending = -1;
  static constexpr std::int32_t kUnmet = -2;
  static constexpr std::size_t kTallySlots = 1 << 14;

  // A new map in a memory file that processes started afresh can open by its descriptor (fd()).
  SharedMap(std::size_t maxStates, std::size_t maxMoves, std::size_t textBytes);
  // The map another process made, by the descriptor it passed down.
  explicit SharedMap(int fd);
  ~SharedMap();
  SharedMap(const SharedMap&) = delete;
  SharedMap& operator=(const SharedMap&) = delete;

  // The state with this key, or -1.
  int find(std::uint64_t key) const;
  // The state with the key of `state`, made from it when there is none yet (`made` says which);
  // -1 when the map is full.
  int findOrAdd(const State& state, bool& made);
  // Puts an Open state aside (Deferred), to be explored later from a fresh start.
  void putAside(int id);
  // The first state put aside, made Open again for the caller to explore; -1 when there is none.
  int takeAside();
  State& state(int id);
  int states() const;

  // A walk for the ways to the endings only: once the first `endings` endings (by index) have
  // each been reached, it goes on until it has `breadth` times the states it had then (so that
  // shorter ways turn up), however much of the level is left unseen; and in any case once it
  // has `cap` states (0: no cap), so a level whose ending cannot be reached does not cost the
  // whole walk.
  void stopOnceEndingsFound(int endings, int breadth, int cap = 0);
  bool goalMet() const;

  // A new move from `from` with its script lines; -1 when the map is full.
  int addMove(int from, std::string_view script);
  MoveRecord& move(int id);
  std::string_view script(int move) const;
  int moves() const;

  bool full() const;
  int fd() const { return fd_; }

  // The walkers still exploring: a walker with nothing left to take stops only when none is,
  // since a busy one may yet put states aside.
  void beginWork();
  void endWork();
  bool anyoneWorking() const;
  // The walkers waiting for a state to take.
  void countIdle(int change);
  int idleWalkers() const;

  // What the walk cost, counted by every process: copies forked, states reached again from the
  // start and the moves replayed to get there.
  struct Costs {
    std::uint64_t forks = 0, replays = 0, replayedMoves = 0;
  };
  void countFork();
  void countReplay(int moves);
  Costs costs() const;

  // What a move (its action, as on any state) has done so far: `nothing` when it left the state
  // as it was. likelyChangesNothing says so when it mostly has, and `guess` for a move not
  // tried yet.
  void tell(std::string_view action, bool nothing);
  bool likelyChangesNothing(std::string_view action, bool guess) const;

 private:
  int findLocked(std::uint64_t key) const;
  int addLocked(const State& state);

  struct Header;
  void map(std::size_t bytes);
  Header* header_ = nullptr;
  std::size_t bytes_ = 0;
  int fd_ = -1;
};

}  // namespace explore
