/*
 * Builds the UI subsystems of a running game, makes them reachable through one global pointer, and
 * passes the app's pointer, advance and render calls on to them. Pointer events go to the input
 * dispatcher, rendering goes to the root, and an advance steps timers, sequences, tweens and then
 * playing transitions. Transitions are held weakly, so being registered here does not keep one
 * alive.
 */
#include "gui/Toolkit.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/App.h"
#include "engine/Renderer.h"
#include "gui/DragDropManager.h"
#include "gui/InputDispatcher.h"
#include "gui/PackageRegistry.h"
#include "gui/Root.h"
#include "gui/Timers.h"
#include "gui/Transition.h"
#include "gui/TweenEngine.h"
#include "tween/Manager.h"

namespace gui {

namespace {
Toolkit* g_current = nullptr;
}

Toolkit::Toolkit(engine::App& app) : app_(app), root_(std::make_shared<Root>()) {
  // After a throw here the destructor never runs, so the first toolkit stays registered in
  // g_current.
  if (g_current) throw std::logic_error("a Toolkit already exists");
  g_current = this;
  const auto size = app.renderer().logicalSize();
  root_->setSize(size.x, size.y);
  packages_ = std::make_unique<PackageRegistry>(*this);
  input_ = std::make_unique<InputDispatcher>(*this);
  timers_ = std::make_unique<Timers>();
  tweens_ = std::make_unique<TweenEngine>();
  sequences_ = std::make_unique<tween::Manager>();
  app_.addClient(this);
}

Toolkit::~Toolkit() {
  // Unregistered before anything is torn down, because the frame handlers dereference the
  // subsystems reset below.
  app_.removeClient(this);
  dragDrop_.reset();
  // Dispose the tree while the subsystems its objects talk to still exist.
  root_->dispose();
  playing_.clear();
  sequences_.reset();
  tweens_.reset();
  timers_.reset();
  input_.reset();
  packages_.reset();
  // Cleared last, so code run by the disposal above can still call toolkit().
  g_current = nullptr;
}

Toolkit* Toolkit::current() { return g_current; }

Toolkit& toolkit() {
  assert(g_current && "no Toolkit");
  return *g_current;
}

DragDropManager& Toolkit::dragDrop() {
  if (!dragDrop_) dragDrop_ = std::make_unique<DragDropManager>(*this);
  return *dragDrop_;
}

void Toolkit::resetDragDrop() {
  if (!dragDrop_) return;
  dragDrop_->cancel();
  dragDrop_.reset();
}

void Toolkit::addPlayingTransition(const Ref<Transition>& t) {
  if (!t) return;
  // A transition replayed before the next prune is still listed, and a second entry would advance
  // it twice per frame.
  for (const auto& w : playing_)
    if (w.lock() == t) return;
  playing_.push_back(t);
}

void Toolkit::onPointer(const engine::PointerEvent& e) { input_->handle(e); }

void Toolkit::onAdvance(double gameDt, double wallDt) {
  // Timers and sequences first: what their callbacks start (tweens, transitions) takes its
  // first step in the same frame.
  timers_->advance(gameDt);
  sequences_->update(gameDt, wallDt);
  tweens_->advance(gameDt);
  advanceTransitions(static_cast<float>(gameDt));
}

void Toolkit::advanceTransitions(float dt) {
  // Hooks may start or stop transitions; step a snapshot and prune afterwards.
  const auto snapshot = playing_;
  // Checked again just before stepping, since an earlier transition's hook may have stopped or
  // destroyed this one.
  for (const auto& w : snapshot)
    if (auto t = w.lock(); t && t->playing()) t->advance(dt);
  playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                [](const WeakRef<Transition>& w) {
                                  auto t = w.lock();
                                  return !t || !t->playing();
                                }),
                 playing_.end());
}

void Toolkit::onRender(engine::Renderer& r) {
  DrawContext ctx{r, Affine{}, 1.f, false};
  root_->render(ctx);
}

}  // namespace gui
