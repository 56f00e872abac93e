#include "game/ui/UIVeltrum/UI_UIStorys.h"

#include "game/ui/UIVeltrum/UI_storyitem.h"

namespace UIVeltrum {

void UI_UIStorys::Init() {
  // filled in by the menu code: m_n53's item clicks to onClickedStoryItem; tile 0 story 1 and
  // tile 1 story 2, each on its seen page from the progress store; tile 2 hidden.
}

void UI_UIStorys::onClickedStoryItem(gui::EventContext& ctx) {
  m_UI_storyitem = std::dynamic_pointer_cast<UI_storyitem>(ctx.dataObject());
  showStoryDetail();
}

void UI_UIStorys::showStoryDetail() {
  // filled in by the menu code: mark the story as opened from the list, dispose everything on
  // the UI root and change to the tile's story scene.
}

}  // namespace UIVeltrum
