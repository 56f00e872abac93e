#pragma once
// The trash can of the level panel: a drop target with its own highlight and its own drop hook.

#include <functional>
#include <string>

#include "ui/UIVeltrum.h"

namespace UIVeltrum {

class UI_compTrash : public UI_compTrashBase {
 public:
  // (name of the dragged item, name of the trash)
  using DropHook = std::function<void(const std::string& dragged, const std::string& target)>;

  // The trash's own drop hook, separate from the hook every component carries. Read at the
  // moment of each drop, so it may be assigned after stateBangding.
  DropHook onDropOn;

  // Binds the highlight and the drop: m_selected loops while drag-move notifications arrive and
  // stops at drag end; a drop calls onDropOn. Each call adds the handlers again.
  void stateBangding();
};

}  // namespace UIVeltrum
