// Placeholder until the input helper lands.
#include "gui/DragDropManager.h"

#include "gui/Loader.h"

namespace gui {
DragDropManager::DragDropManager(Toolkit& tk) : tk_(tk), agent_(std::make_shared<Loader>()) {}
DragDropManager::~DragDropManager() { agent_->dispose(); }
Loader& DragDropManager::agent() { return *agent_; }
Ref<Loader> DragDropManager::agentRef() const { return agent_; }
void DragDropManager::startDrag(Object* source, const std::string&, std::any data) {
  if (dragging_) return;
  dragging_ = true;
  data_ = std::move(data);
  if (source) source_ = source->weak();
}
void DragDropManager::cancel() { dragging_ = false; }
void DragDropManager::pointerMoved(Vec2) {}
void DragDropManager::pointerReleased(Vec2) { dragging_ = false; }
}  // namespace gui
