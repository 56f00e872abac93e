#include "tween/Manager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "tween/Sequence.h"

namespace tween {

namespace {

// The current-instance pointer, set and cleared by the one live Manager.
Manager* g_current = nullptr;

// Clears a flag when the scope ends, even when a callback throws out of an update.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

Manager::Manager() {
  if (g_current) throw std::logic_error("tween::Manager: another manager is already live");
  g_current = this;
}

Manager::~Manager() {
  // Cleared first, so code run by dying captures cannot register with a manager on its way out.
  if (g_current == this) g_current = nullptr;
  std::vector<SequenceRef> sequences = std::move(sequences_);
  sequences_.clear();
  for (const SequenceRef& sequence : sequences) sequence->finish(Sequence::State::Killed);
}

Manager* Manager::current() { return g_current; }

void Manager::update(double gameDt, double wallDt) {
  if (updating_) return;
  FlagScope scope(updating_);
  // Walk a snapshot: callbacks may create sequences (they wait for the next update) or kill
  // any of them (a killed one is skipped), and the snapshot keeps each alive while it steps.
  stepping_ = sequences_;
  for (const SequenceRef& sequence : stepping_) sequence->advance(gameDt, wallDt);
  stepping_.clear();
  dropFinished();
}

void Manager::killAll() {
  // A copy, because a dying capture may create a sequence while we walk.
  const std::vector<SequenceRef> all = sequences_;
  for (const SequenceRef& sequence : all) sequence->kill();
  if (!updating_) dropFinished();
}

std::size_t Manager::activeCount() const {
  return static_cast<std::size_t>(std::count_if(
      sequences_.begin(), sequences_.end(), [](const SequenceRef& s) { return s->isActive(); }));
}

void Manager::add(SequenceRef sequence) { sequences_.push_back(std::move(sequence)); }

void Manager::dropFinished() {
  // A finished sequence has already let go of its callbacks, so releasing it runs no game code.
  std::erase_if(sequences_, [](const SequenceRef& s) { return !s->isActive(); });
}

}  // namespace tween
