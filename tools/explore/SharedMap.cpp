#include "SharedMap.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>

namespace explore {

// The mapping holds the header, then the states, the key table, the moves and the text pool.
// Pages are taken from the system only when first written.
struct SharedMap::Header {
  std::size_t maxStates, maxMoves, textBytes, slots;
  std::int32_t stateCount, moveCount;
  std::size_t textUsed;
  std::size_t bytes;
  bool overflow;
  pthread_mutex_t lock;
  SharedMap::Costs costs;
  std::int32_t working, idle;
  std::int32_t asideFrom;  // no state before this one is put aside
  // With a goal of so many endings (0: none), the walk stops once that many are found.
  std::int32_t endingsWanted;
  std::uint64_t endingsFound;  // one bit per ending index
  std::int32_t breadth;        // the walk goes on until it has this many times the states...
  std::int32_t statesAtGoal;   // ...it had when the last ending was found (0: not yet)
  std::int32_t stateCap;       // or stops at this many states, endings found or not (0: no cap)
  // How often moves changed nothing or something, by a hash of their action; racy counts are
  // good enough for a guess.
  static constexpr std::size_t kTallies = SharedMap::kTallySlots;
  struct Tally {
    std::uint32_t nothing, something;
  } tallies[kTallies];
  State* states() { return reinterpret_cast<State*>(this + 1); }
  std::int32_t* table() { return reinterpret_cast<std::int32_t*>(states() + maxStates); }
  MoveRecord* moves() { return reinterpret_cast<MoveRecord*>(table() + slots); }
  char* text() { return reinterpret_cast<char*>(moves() + maxMoves); }
};

namespace {

std::size_t slotOf(std::uint64_t key, std::size_t slots) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return static_cast<std::size_t>(key) & (slots - 1);
}

// Holds the map's lock; a holder that died leaves it usable (its half-done change is the one
// record it was writing, which the map never reads before it is complete).
class Locked {
 public:
  explicit Locked(pthread_mutex_t& m) : m_(m) {
    if (pthread_mutex_lock(&m_) == EOWNERDEAD) pthread_mutex_consistent(&m_);
  }
  ~Locked() { pthread_mutex_unlock(&m_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  pthread_mutex_t& m_;
};

std::size_t powerOfTwoAbove(std::size_t n) {
  std::size_t p = 1;
  while (p < n) p <<= 1;
  return p;
}

}  // namespace

SharedMap::SharedMap(std::size_t maxStates, std::size_t maxMoves, std::size_t textBytes) {
  const std::size_t slots = powerOfTwoAbove(maxStates * 2);
  const std::size_t bytes = sizeof(Header) + maxStates * sizeof(State) + slots * sizeof(std::int32_t) +
                            maxMoves * sizeof(MoveRecord) + textBytes;
  // Left open across exec: the walkers are started as fresh processes and open it by number.
  fd_ = memfd_create("fi-explore-map", 0);
  if (fd_ < 0 || ftruncate(fd_, static_cast<off_t>(bytes)) != 0) {
    if (fd_ >= 0) close(fd_);
    throw std::runtime_error("cannot make memory for the level map");
  }
  map(bytes);
  // A fresh memory file reads as zeroes; the key table marks empty slots with 0 (state id + 1).
  header_ = new (header_) Header{maxStates, maxMoves, textBytes, slots, 0, 0, 0, bytes, false, {}, {}, 0, 0, 0, 0, 0, 1, 0, 0, {}};
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_init(&header_->lock, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

SharedMap::SharedMap(int fd) : fd_(fd) {
  std::size_t bytes = 0;
  if (pread(fd, &bytes, sizeof bytes, offsetof(Header, bytes)) != static_cast<ssize_t>(sizeof bytes) ||
      bytes < sizeof(Header))
    throw std::runtime_error("cannot read the level map handed down");
  map(bytes);
}

void SharedMap::map(std::size_t bytes) {
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_NORESERVE, fd_, 0);
  if (memory == MAP_FAILED) throw std::runtime_error("cannot map memory for the level map");
  header_ = static_cast<Header*>(memory);
  bytes_ = bytes;
}

SharedMap::~SharedMap() {
  if (header_) munmap(header_, bytes_);
  if (fd_ >= 0) close(fd_);
}

int SharedMap::find(std::uint64_t key) const {
  Locked locked(header_->lock);
  return findLocked(key);
}

int SharedMap::findLocked(std::uint64_t key) const {
  Header& h = *header_;
  for (std::size_t slot = slotOf(key, h.slots);; slot = (slot + 1) & (h.slots - 1)) {
    const std::int32_t entry = h.table()[slot];
    if (entry == 0) return -1;
    if (h.states()[entry - 1].key == key) return entry - 1;
  }
}

int SharedMap::findOrAdd(const State& state, bool& made) {
  Locked locked(header_->lock);
  const int found = findLocked(state.key);
  made = found < 0;
  return made ? addLocked(state) : found;
}

void SharedMap::putAside(int id) {
  Locked locked(header_->lock);
  header_->states()[id].kind = Kind::Deferred;
  header_->asideFrom = std::min(header_->asideFrom, static_cast<std::int32_t>(id));
}

// Walkers waiting for work ask often, so the scan starts where the last one found nothing.
int SharedMap::takeAside() {
  Locked locked(header_->lock);
  Header& h = *header_;
  for (; h.asideFrom < h.stateCount; ++h.asideFrom) {
    State& s = h.states()[h.asideFrom];
    if (s.kind != Kind::Deferred) continue;
    s.kind = Kind::Open;
    return h.asideFrom++;
  }
  return -1;
}

int SharedMap::addLocked(const State& state) {
  Header& h = *header_;
  if (static_cast<std::size_t>(h.stateCount) >= h.maxStates) {
    h.overflow = true;
    return -1;
  }
  const std::int32_t id = h.stateCount++;
  h.states()[id] = state;
  if (state.ending >= 0 && state.ending < 64) h.endingsFound |= std::uint64_t{1} << state.ending;
  if (h.endingsWanted > 0 && h.statesAtGoal == 0 && std::popcount(h.endingsFound) >= h.endingsWanted) h.statesAtGoal = h.stateCount;
  if (state.kind == Kind::Deferred) h.asideFrom = std::min(h.asideFrom, id);
  std::size_t slot = slotOf(state.key, h.slots);
  while (h.table()[slot] != 0) slot = (slot + 1) & (h.slots - 1);
  h.table()[slot] = id + 1;
  return id;
}

void SharedMap::stopOnceEndingsFound(int endings, int breadth, int cap) {
  Locked locked(header_->lock);
  header_->endingsWanted = std::clamp(endings, 0, 64);
  header_->breadth = std::max(breadth, 1);
  header_->stateCap = std::max(cap, 0);
}

bool SharedMap::goalMet() const {
  Locked locked(header_->lock);
  const Header& h = *header_;
  if (h.endingsWanted > 0 && h.stateCap > 0 && h.stateCount >= h.stateCap) return true;
  return h.statesAtGoal > 0 && h.stateCount >= static_cast<std::int64_t>(h.statesAtGoal) * h.breadth;
}

SharedMap::State& SharedMap::state(int id) { return header_->states()[id]; }
int SharedMap::states() const { return header_->stateCount; }

int SharedMap::addMove(int from, std::string_view script) {
  Locked locked(header_->lock);
  Header& h = *header_;
  if (static_cast<std::size_t>(h.moveCount) >= h.maxMoves || h.textUsed + script.size() > h.textBytes) {
    h.overflow = true;
    return -1;
  }
  const std::int32_t id = h.moveCount++;
  MoveRecord& m = h.moves()[id];
  m.from = from;
  m.to = kPending;
  m.text = static_cast<std::uint32_t>(h.textUsed);
  m.length = static_cast<std::uint32_t>(script.size());
  m.waitFrames = 0;
  std::memcpy(h.text() + h.textUsed, script.data(), script.size());
  h.textUsed += script.size();
  return id;
}

SharedMap::MoveRecord& SharedMap::move(int id) { return header_->moves()[id]; }

std::string_view SharedMap::script(int move) const {
  const MoveRecord& m = header_->moves()[move];
  return {header_->text() + m.text, m.length};
}

int SharedMap::moves() const { return header_->moveCount; }
bool SharedMap::full() const { return header_->overflow; }

void SharedMap::countFork() { __atomic_fetch_add(&header_->costs.forks, 1, __ATOMIC_RELAXED); }
void SharedMap::countReplay(int moves) {
  __atomic_fetch_add(&header_->costs.replays, 1, __ATOMIC_RELAXED);
  __atomic_fetch_add(&header_->costs.replayedMoves, static_cast<std::uint64_t>(moves), __ATOMIC_RELAXED);
}
SharedMap::Costs SharedMap::costs() const { return header_->costs; }

void SharedMap::beginWork() { __atomic_fetch_add(&header_->working, 1, __ATOMIC_SEQ_CST); }
void SharedMap::endWork() { __atomic_fetch_sub(&header_->working, 1, __ATOMIC_SEQ_CST); }
bool SharedMap::anyoneWorking() const { return __atomic_load_n(&header_->working, __ATOMIC_SEQ_CST) > 0; }
void SharedMap::countIdle(int change) { __atomic_fetch_add(&header_->idle, change, __ATOMIC_SEQ_CST); }
int SharedMap::idleWalkers() const { return __atomic_load_n(&header_->idle, __ATOMIC_SEQ_CST); }

namespace {

std::size_t tallyOf(std::string_view action) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : action) h = (h ^ c) * 1099511628211ULL;
  return static_cast<std::size_t>(h) & (SharedMap::kTallySlots - 1);
}

}  // namespace

void SharedMap::tell(std::string_view action, bool nothing) {
  auto& t = header_->tallies[tallyOf(action)];
  ++(nothing ? t.nothing : t.something);
}

bool SharedMap::likelyChangesNothing(std::string_view action, bool guess) const {
  const auto& t = header_->tallies[tallyOf(action)];
  if (t.nothing + t.something == 0) return guess;
  return t.nothing > 3 * t.something;
}

}  // namespace explore
