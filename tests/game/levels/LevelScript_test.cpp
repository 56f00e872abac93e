// What the level base gives every script for a prop that has played its part.
#include "game/levels/LevelScript.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/DragDropManager.h"
#include "support/GuiFixture.h"

namespace game {
namespace {

// The base's helpers for props, reachable from a test.
struct PropHelpers : LevelScriptBase {
  using LevelScriptBase::stopTaps;
};

// A stone of 100 x 100 at (200, 200) on the root that answers a tap with its hook, as a script
// wires it, and takes drops; its hook stops its own taps the first time.
struct StoppedStone : ::testing::Test {
  test_support::GuiFixture ui;
  gui::Ref<gui::Component> stone = test_support::component("stone", 200, 200, 100, 100);
  std::vector<std::string> calls;

  void SetUp() override {
    stone->setOpaque(true);
    ui.root().addChild(stone);
    gui::WeakRef<gui::Component> weak = stone;
    hooks(*stone).onClicked = [this, weak] {
      calls.push_back("hook");
      PropHelpers::stopTaps(weak.lock());
    };
    stateBangdingClicked(*stone);
    stone->on(gui::EventType::Click, [this](gui::EventContext&) { calls.push_back("item click"); });
    hooks(*stone).onDropOn = [this](const std::string& dragged, const std::string&) { calls.push_back("drop " + dragged); };
    stateBangdingSelected(*stone);
  }
  void dropOnStone(const std::string& item) {
    ui.press(10, 10);
    ui.toolkit().dragDrop().startDrag(nullptr, "", test_support::box(item, 0, 0, 10, 10));
    ui.move(250, 250);
    ui.release(250, 250);
  }
};

TEST_F(StoppedStone, aPropStoppedFromItsOwnTapAnswersNoLaterTapButStillTakesDrops) {
  ui.tap(250, 250);
  EXPECT_EQ(calls, std::vector<std::string>{"hook"}) << "the listener after the hook went with it";
  ui.tap(250, 250);
  ui.tap(250, 250);
  EXPECT_EQ(calls, std::vector<std::string>{"hook"});
  EXPECT_FALSE(stone->hasListeners(gui::EventType::Click));
  EXPECT_FALSE(stone->isDisposed());

  dropOnStone("shuzhi");
  EXPECT_EQ(calls, (std::vector<std::string>{"hook", "drop shuzhi"})) << "drops are not taps";
}

TEST_F(StoppedStone, stoppingNothingOrADisposedPropIsHarmless) {
  PropHelpers::stopTaps(nullptr);
  stone->dispose();
  PropHelpers::stopTaps(stone);
  ui.tap(250, 250);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace game
