// Placeholder until the animation helper lands.
#include "gui/TweenEngine.h"

namespace gui {
struct TweenEngine::Impl {};
TweenEngine::TweenEngine() : impl_(std::make_unique<Impl>()) {}
TweenEngine::~TweenEngine() = default;
TweenRef TweenEngine::moveTo(Object&, Vec2, float) { return nullptr; }
TweenRef TweenEngine::to(Object&, Prop, float, float) { return nullptr; }
void TweenEngine::killTweens(const Object&, bool) {}
bool TweenEngine::isTweening(const Object&) const { return false; }
void TweenEngine::advance(double) {}
std::size_t TweenEngine::count() const { return 0; }
}  // namespace gui
