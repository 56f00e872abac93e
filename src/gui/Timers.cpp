// Placeholder until the animation helper lands.
#include "gui/Timers.h"

namespace gui {
struct Timers::Impl {};
Timers::Timers() : impl_(std::make_unique<Impl>()) {}
Timers::~Timers() = default;
TimerId Timers::once(float, Callback, WeakRef<const void>) { return 0; }
TimerId Timers::repeat(float, int, Callback, WeakRef<const void>) { return 0; }
TimerId Timers::everyFrame(Callback, WeakRef<const void>) { return 0; }
void Timers::cancel(TimerId) {}
bool Timers::exists(TimerId) const { return false; }
void Timers::advance(double) {}
std::size_t Timers::count() const { return 0; }
}  // namespace gui
