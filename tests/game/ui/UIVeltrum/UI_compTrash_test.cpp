/*
 * Checks the trash that items are dropped on. After stateBangding() a Drop event calls onDropOn
 * with the dragged item's name and the trash's own, while DragMove and DragEnd start and stop the
 * "selected" transition. The tests emit these events by hand, so no real drag is run, and the
 * recorder keeps the hook's calls in order.
 */
#include "game/level/UI_compTrash.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/UIVeltrum/VeltrumPanel.h"
#include "gui/Image.h"
#include "gui/PackageRegistry.h"
#include "gui/Transition.h"
#include "support/GuiFixture.h"

namespace UIVeltrum {
namespace {

// The trash as the manifest lays it out, for builds without the game's package.
constexpr const char* kStandIn = R"({"name": "StandIn", "id": "standin1", "items": [
  {"id": "t1", "name": "compTrash", "type": "component", "size": [80, 80],
   "children": [{"name": "n6", "kind": "image", "emoji": "🗑", "size": [80, 80]}],
   "transitions": [{"name": "selected", "items": [
     {"type": "scale", "tween": true, "duration": 0.4, "start": 1, "end": 1.2, "yoyo": true, "repeat": -1}]}]}]})";

// The trash is null if it could not be made, so the tests assert it first. Declared after ui, it
// is let go before the toolkit it was made with.
struct Trash : ::testing::Test {
  test_support::GuiFixture ui;
  gui::Ref<UI_compTrash> trash;
  std::vector<std::pair<std::string, std::string>> drops;

  Trash() {
    trash = test_support::makeVeltrum<UI_compTrash>(ui.toolkit(), kStandIn, {test_support::standIn<UI_compTrash>("compTrash")});
  }

  UI_compTrash::DropHook recorder() {
    // Captures the fixture, so the hook must not be called after the fixture is gone.
    return [this](const std::string& dragged, const std::string& target) { drops.emplace_back(dragged, target); };
  }

  void drop(const std::string& itemName) {
    auto item = std::make_shared<gui::Image>();
    item->setName(itemName);
    gui::EventContext ctx(gui::EventType::Drop, trash.get(), trash.get());
    ctx.data = std::static_pointer_cast<gui::Object>(item);
    trash->emit(ctx);
  }
};

TEST_F(Trash, aDropCallsTheHookAssignedAfterBindingWithTheDraggedNameThenItsOwn) {
  ASSERT_NE(trash, nullptr);
  trash->onDropOn = [](const std::string&, const std::string&) { ADD_FAILURE() << "the hook of binding time ran"; };
  trash->stateBangding();
  // Replacing the hook after binding shows that it is looked up at the drop and not copied when
  // the handlers are attached.
  trash->onDropOn = recorder();
  drop("axe");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0], std::make_pair(std::string("axe"), trash->name()));
  EXPECT_EQ(trash->name(), "compTrash");
}

TEST_F(Trash, dragMovesLoopTheHighlightUntilADragEnd) {
  ASSERT_NE(trash, nullptr);
  trash->stateBangding();
  trash->emit(gui::EventType::DragEnd);  // not playing: nothing to stop
  EXPECT_FALSE(trash->m_selected->playing());
  trash->emit(gui::EventType::DragMove);
  EXPECT_TRUE(trash->m_selected->playing());
  ui.step(1.0);  // longer than one play: it loops
  trash->emit(gui::EventType::DragMove);
  EXPECT_TRUE(trash->m_selected->playing());
  trash->emit(gui::EventType::DragEnd);
  EXPECT_FALSE(trash->m_selected->playing());
}

TEST_F(Trash, withoutAHookADropDoesNothingAndBindingTwiceCallsItTwice) {
  ASSERT_NE(trash, nullptr);
  trash->stateBangding();
  drop("axe");  // no hook yet
  // Binding adds handlers next to the earlier ones, so the single drop of "stone" is recorded
  // twice. "axe" is not in the count, as no hook was there to record it.
  trash->stateBangding();
  trash->onDropOn = recorder();
  drop("stone");
  EXPECT_EQ(drops.size(), 2u);
}

TEST_F(Trash, aHookMayDisposeTheTrash) {
  ASSERT_NE(trash, nullptr);
  trash->stateBangding();
  trash->onDropOn = [this](const std::string& dragged, const std::string& target) {
    drops.emplace_back(dragged, target);
    // Runs in the middle of the trash's own event; the fixture's reference keeps the object alive
    // until the call has returned and for the checks after it.
    trash->dispose();
  };
  drop("axe");
  drop("stone");  // inert now
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_TRUE(trash->isDisposed());
}

}  // namespace
}  // namespace UIVeltrum
