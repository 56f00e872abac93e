#include "gui/DragDropManager.h"

#include <utility>

#include "gui/Component.h"
#include "gui/HitTest.h"
#include "gui/InputDispatcher.h"
#include "gui/Loader.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"

namespace gui {

DragDropManager::DragDropManager(Toolkit& tk) : tk_(tk), agent_(std::make_shared<Loader>()) {
  agent_->setName("dragAgent");
  agent_->setSize(kAgentSize, kAgentSize);
  // The pivot is the anchor, so the agent's position is its centre.
  agent_->setPivot(0.5f, 0.5f, true);
  // Never hit: what lies under the finger is what the drag is over.
  agent_->setTouchable(false);
  agent_->setSortingOrder(kAgentSortingOrder);
}

DragDropManager::~DragDropManager() { agent_->dispose(); }

Loader& DragDropManager::agent() { return *agent_; }
Ref<Loader> DragDropManager::agentRef() const { return agent_; }

void DragDropManager::startDrag(Object* source, const std::string& iconUrl, std::any data) {
  if (state_ == State::Dragging) return;
  state_ = State::Dragging;
  data_ = std::move(data);
  source_ = source ? source->weak() : WeakRef<Object>{};
  agent_->setUrl(iconUrl);
  const Vec2 p = tk_.input().pointerPosition();
  agent_->setPosition(p.x, p.y);
  tk_.root().addChild(agent_);
}

void DragDropManager::cancel() {
  state_ = State::Idle;
  data_.reset();
  source_.reset();
  agent_->removeFromParent();
}

void DragDropManager::pointerMoved(Vec2 rootPos) {
  if (state_ != State::Dragging) return;
  Ref<Loader> agent = agent_;  // a handler may destroy the manager
  agent->setPosition(rootPos.x, rootPos.y);
  EventContext ctx(EventType::DragMove, agent.get(), agent.get());
  ctx.pointer = rootPos;
  agent->emit(ctx);
}

bool DragDropManager::deliverDrop(Vec2 rootPos, const std::any& data) {
  const WeakRef<int> life = life_;
  for (Ref<Object> o = hitTest(tk_.root(), rootPos); o; o = o->parentRef().lock()) {
    if (!o->hasListeners(EventType::Drop)) continue;
    EventContext ctx(EventType::Drop, o.get(), o.get());
    ctx.pointer = rootPos;
    ctx.data = data;
    o->emit(ctx);
    break;
  }
  return !life.expired();
}

void DragDropManager::pointerReleased(Vec2 rootPos) {
  if (state_ != State::Dragging) return;
  state_ = State::Releasing;
  const WeakRef<int> life = life_;
  Ref<Loader> agent = agent_;
  agent->setPosition(rootPos.x, rootPos.y);
  const std::any data = std::exchange(data_, {});
  source_.reset();
  // The toolkit's own drop delivery always runs before any DragEnd handler of the game.
  if (!deliverDrop(rootPos, data)) return;
  // Cancelled, or a new drag started, from a drop handler: this drag has no end to tell.
  if (state_ != State::Releasing) return;
  EventContext ctx(EventType::DragEnd, agent.get(), agent.get());
  ctx.pointer = rootPos;
  agent->emit(ctx);
  if (life.expired() || state_ != State::Releasing) return;
  state_ = State::Idle;
  agent->removeFromParent();
}

}  // namespace gui
