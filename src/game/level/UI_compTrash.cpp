#include "game/level/UI_compTrash.h"

#include "gui/Event.h"
#include "gui/Transition.h"

namespace UIVeltrum {

namespace {

// The handlers reach the trash through the event's sender, so they keep nothing alive.
UI_compTrash* trashOf(gui::EventContext& ctx) { return dynamic_cast<UI_compTrash*>(ctx.sender()); }

}  // namespace

void UI_compTrash::stateBangding() {
  on(gui::EventType::DragMove, [](gui::EventContext& ctx) {
    UI_compTrash* trash = trashOf(ctx);
    if (trash && trash->m_selected && !trash->m_selected->playing()) trash->m_selected->play(-1);
  });
  on(gui::EventType::DragEnd, [](gui::EventContext& ctx) {
    UI_compTrash* trash = trashOf(ctx);
    if (trash && trash->m_selected && trash->m_selected->playing()) trash->m_selected->stop();
  });
  on(gui::EventType::Drop, [](gui::EventContext& ctx) {
    UI_compTrash* trash = trashOf(ctx);
    const gui::Ref<gui::Object> carried = ctx.dataObject();
    if (!trash || !trash->onDropOn || !carried) return;
    // A copy: the hook may replace itself or dispose the trash while it runs.
    const DropHook hook = trash->onDropOn;
    hook(carried->name(), trash->name());
  });
}

}  // namespace UIVeltrum
