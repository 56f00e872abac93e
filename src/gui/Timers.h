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
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  // Every add returns a fresh id (never 0). A timer added from a callback starts counting from
  // the next advance. With an owner the timer is dropped, uncalled, once the owner is gone.
  TimerId once(float delay, Callback cb, WeakRef<const void> owner = {});
  // Calls cb every `interval` seconds, `times` times; times 0 repeats for ever. A step longer
  // than several intervals calls it once per interval passed.
  TimerId repeat(float interval, int times, Callback cb, WeakRef<const void> owner = {});
  TimerId everyFrame(Callback cb, WeakRef<const void> owner = {});
  // Safe from any callback, its own included; an unknown or finished id is ignored.
  void cancel(TimerId id);
  bool exists(TimerId id) const;
  // Steps every timer by dt game seconds, calling the ones that come due in order of adding.
  void advance(double dt);
  // Live timers.
  std::size_t count() const;

  // Game seconds advanced so far, and the step in progress (the last one between steps).
  double time() const;
  double frameDelta() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gui
