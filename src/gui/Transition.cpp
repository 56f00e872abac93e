// Placeholder until the animation helper lands.
#include "gui/Transition.h"

#include "gui/Component.h"

namespace gui {
Transition::Transition(WeakRef<Component> owner, std::string name) : owner_(std::move(owner)), name_(std::move(name)) {}
Transition::~Transition() = default;
Component* Transition::owner() const { return owner_.lock().get(); }
void Transition::addItem(TransitionItem item) { items_.push_back(std::move(item)); }
float Transition::totalDuration() const { return 0; }
void Transition::play(int, float, Callback) {}
void Transition::stop(bool, bool) { playing_ = false; }
void Transition::setAutoPlay(bool on, int times, float delay) { autoPlay_ = on; autoPlayTimes_ = times; autoPlayDelay_ = delay; }
void Transition::setHook(const std::string& label, Callback cb) { hooks_[label] = std::move(cb); }
void Transition::clearHooks() { hooks_.clear(); }
bool Transition::hasLabel(std::string_view) const { return false; }
void Transition::advance(float) {}
void Transition::applyAt(float, float) {}
void Transition::finishPlay() {}
}  // namespace gui
