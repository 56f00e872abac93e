#include "game/menus/UI_UIStorys.h"

#include <string>

#include "game/core/GameLog.h"
#include "game/core/Prefs.h"
#include "game/flow/GameController.h"
#include "game/menus/UI_storyitem.h"
#include "gui/Controller.h"
#include "gui/List.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"

namespace UIVeltrum {

namespace {

// The tile pages of storyitem's controller c1.
constexpr int kUnseen = 0;
constexpr int kStory1Seen = 1;
constexpr int kStory2Seen = 2;

gui::Ref<UI_storyitem> tileAt(gui::List& list, int index) {
  return std::dynamic_pointer_cast<UI_storyitem>(list.getChildAt(index));
}

// Gives the tile its story and the page that says whether that story has been seen.
void setUpTile(const gui::Ref<UI_storyitem>& tile, int story, bool seen, int seenPage) {
  if (!tile) return;
  tile->NumberId = story;
  if (tile->m_c1) tile->m_c1->setSelectedIndex(seen ? seenPage : kUnseen);
}

}  // namespace

// Called again, it wires the list afresh: the click handler is replaced, never doubled.
void UI_UIStorys::Init() {
  if (!m_n53) return;
  m_n53->events().set(gui::EventType::ClickItem, [weak = gui::WeakRef<UI_UIStorys>(std::static_pointer_cast<UI_UIStorys>(self()))](gui::EventContext& ctx) {
    if (auto me = gui::lockAlive(weak)) me->onClickedStoryItem(ctx);
  });
  setUpTile(tileAt(*m_n53, 0), 1, game::Prefs::IsStory01Played(), kStory1Seen);
  setUpTile(tileAt(*m_n53, 1), 2, game::Prefs::IsStory02Played(), kStory2Seen);
  // The list has room for a third story the game does not have (yet).
  if (auto third = m_n53->getChildAt(2)) third->setVisible(false);
}

void UI_UIStorys::onClickedStoryItem(gui::EventContext& ctx) {
  m_UI_storyitem = std::dynamic_pointer_cast<UI_storyitem>(ctx.dataObject());
  showStoryDetail();
}

// Disposes this list with everything else on the root: what it needs afterwards is read first.
void UI_UIStorys::showStoryDetail() {
  auto tile = gui::lockAlive(m_UI_storyitem);
  auto* game = game::GameController::Instance();
  if (!tile || !game) return;
  const int story = tile->NumberId;
  // A tile the list never set up names no scene: leaving the screen empty would strand the player.
  if (story < 1) {
    game::Log::Error("story list: the tapped tile names no story");
    return;
  }
  game->isFromStoryList = true;
  gui::toolkit().root().removeChildren(/*dispose=*/true);
  game->ChangeSceneToStory(story);
}

}  // namespace UIVeltrum
