#pragma once
// Steps every live sequence of one running game. The frame loop owns one Manager and calls
// update() once per frame with that frame's game and wall time steps.

#include <cstddef>
#include <vector>

#include "tween/Types.h"

namespace tween {

class Manager {
 public:
  // Becomes Manager::current(); a second manager while one lives is a programming error
  // (throws std::logic_error).
  Manager();
  // Drops every sequence without calling any of its callbacks, and clears current().
  ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  // The live manager, or null when none exists.
  static Manager* current();

  // Advances the sequences that were registered before this call, in the order they were
  // created. Callbacks may create, kill or drop sequences: a sequence created during an update
  // starts at the next one, and a sequence killed during it fires nothing more. A nested call
  // from inside a callback does nothing. Must not destroy the manager from inside a callback.
  void update(double gameDt, double wallDt);
  // Kills every sequence (no completion callbacks). Safe from inside a callback.
  void killAll();
  // Sequences registered and neither completed nor killed, paused ones included.
  std::size_t activeCount() const;

 private:
  friend class Sequence;
  void add(SequenceRef sequence);
  void dropFinished();

  std::vector<SequenceRef> sequences_;  // creation order; holds each live sequence alive
  std::vector<SequenceRef> stepping_;   // the snapshot an update walks, reused between frames
  bool updating_ = false;
};

}  // namespace tween
