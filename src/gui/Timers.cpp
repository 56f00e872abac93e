#include "gui/Timers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gui {

namespace {

// A repeating timer far behind (a huge step on a tiny interval) catches up this many calls at
// most per step and drops the rest, so one bad step cannot hang the frame.
constexpr int kMaxCatchUpCalls = 1000;

double sanitised(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

bool isOwned(const WeakRef<const void>& owner) {
  // A default-made weak reference means "no owner"; one made from an object is owned even if
  // that object is already gone.
  const WeakRef<const void> none;
  return owner.owner_before(none) || none.owner_before(owner);
}

}  // namespace

struct Timers::Impl {
  enum class Kind { Once, Repeat, EveryFrame };
  struct Entry {
    TimerId id = 0;
    Kind kind = Kind::Once;
    double interval = 0;
    double elapsed = 0;
    int callsLeft = 0;  // repeat: 0 = for ever
    Callback cb;
    WeakRef<const void> owner;
    bool owned = false;
    bool dead = false;
    bool ownerGone() const { return owned && owner.expired(); }
    bool live() const { return !dead && !ownerGone(); }
  };

  // Shared so an entry stays whole while its own callback cancels it or adds others.
  std::vector<std::shared_ptr<Entry>> entries;
  TimerId nextId = 1;
  double time = 0;
  double delta = 0;
  bool advancing = false;

  TimerId add(Kind kind, double interval, int calls, Callback cb, WeakRef<const void> owner) {
    auto e = std::make_shared<Entry>();
    e->id = nextId++;
    e->kind = kind;
    e->interval = sanitised(interval);
    e->callsLeft = std::max(0, calls);
    e->cb = std::move(cb);
    e->owned = isOwned(owner);
    e->owner = std::move(owner);
    e->dead = !e->cb;
    entries.push_back(e);
    return e->id;
  }

  Entry* find(TimerId id) const {
    for (const auto& e : entries)
      if (e->id == id) return e.get();
    return nullptr;
  }

  void step(Entry& e, double dt) {
    switch (e.kind) {
      case Kind::EveryFrame:
        e.cb();
        return;
      case Kind::Once:
        e.elapsed += dt;
        if (e.elapsed < e.interval) return;
        e.dead = true;
        e.cb();
        return;
      case Kind::Repeat:
        e.elapsed += dt;
        if (e.interval <= 0) {
          fireRepeat(e);
          return;
        }
        for (int n = 0; n < kMaxCatchUpCalls && e.live() && e.elapsed >= e.interval; ++n) {
          e.elapsed -= e.interval;
          fireRepeat(e);
        }
        if (e.elapsed >= e.interval) e.elapsed = std::fmod(e.elapsed, e.interval);
        return;
    }
  }

  static void fireRepeat(Entry& e) {
    if (e.callsLeft > 0 && --e.callsLeft == 0) e.dead = true;
    e.cb();
  }

  void prune() {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return !e->live(); }),
                  entries.end());
  }
};

Timers::Timers() : impl_(std::make_unique<Impl>()) {}
Timers::~Timers() = default;

TimerId Timers::once(float delay, Callback cb, WeakRef<const void> owner) {
  return impl_->add(Impl::Kind::Once, delay, 1, std::move(cb), std::move(owner));
}

TimerId Timers::repeat(float interval, int times, Callback cb, WeakRef<const void> owner) {
  return impl_->add(Impl::Kind::Repeat, interval, times, std::move(cb), std::move(owner));
}

TimerId Timers::everyFrame(Callback cb, WeakRef<const void> owner) {
  return impl_->add(Impl::Kind::EveryFrame, 0, 0, std::move(cb), std::move(owner));
}

void Timers::cancel(TimerId id) {
  if (auto* e = impl_->find(id)) e->dead = true;
}

bool Timers::exists(TimerId id) const {
  const auto* e = impl_->find(id);
  return e && e->live();
}

void Timers::advance(double dt) {
  // A callback that steps the timers itself would run timers twice in one frame; ignore it.
  if (impl_->advancing) return;
  dt = sanitised(dt);
  impl_->advancing = true;
  impl_->time += dt;
  impl_->delta = dt;
  // Only the timers that existed when the step began; entries added meanwhile wait a step.
  const std::size_t n = impl_->entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto e = impl_->entries[i];
    if (e->live()) impl_->step(*e, dt);
  }
  impl_->prune();
  impl_->advancing = false;
}

std::size_t Timers::count() const {
  return static_cast<std::size_t>(
      std::count_if(impl_->entries.begin(), impl_->entries.end(), [](const auto& e) { return e->live(); }));
}

double Timers::time() const { return impl_->time; }
double Timers::frameDelta() const { return impl_->delta; }

}  // namespace gui
