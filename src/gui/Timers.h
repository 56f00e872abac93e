#pragma once
// Timers of the toolkit: once after a delay, repeating, every frame. They run on game time and
// outlive scenes; one tied to an owner dies with it.

#include <cstdint>

#include "gui/Types.h"

namespace gui {

using TimerId = std::uint64_t;

class Timers {
 public:
  Timers();
  ~Timers();
  TimerId once(float delay, Callback cb, WeakRef<const void> owner = {});
  // times 0 repeats for ever.
  TimerId repeat(float interval, int times, Callback cb, WeakRef<const void> owner = {});
  TimerId everyFrame(Callback cb, WeakRef<const void> owner = {});
  void cancel(TimerId id);
  bool exists(TimerId id) const;
  void advance(double dt);
  std::size_t count() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gui
