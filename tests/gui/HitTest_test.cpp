/*
 * Checks which object lies under a point, given in the coordinates of the root. The shared Scene
 * stacks a full-size block over a small button, and tests change visibility, touchability or
 * opacity and ask again through at. The last three build their own trees for clipping, scrolling
 * and rotation, where the place an object is hit must match the place it is seen.
 */
#include "gui/HitTest.h"

#include <gtest/gtest.h>

#include "support/GuiFixture.h"

#include "gui/Component.h"
#include "gui/Root.h"

namespace gui {
namespace {

using test_support::box;

struct Scene {
  Ref<Root> root = std::make_shared<Root>();
  Ref<Component> level = std::make_shared<Component>();
  Ref<Object> button = box("button", 100, 100, 50, 50);
  Ref<Component> block = std::make_shared<Component>();
  Scene() {
    root->setSize(1280, 720);
    level->setSize(1280, 720);
    level->addChild(button);
    block->setName("block");
    block->setSize(1280, 720);
    block->addChild(box("blockShape", 0, 0, 1280, 720));
    // Added after the button, so the block lies on top of it and is asked first.
    level->addChild(block);
    root->addChild(level);
  }
  std::string at(float x, float y) {
    auto hit = hitTest(*root, {x, y});
    return hit ? hit->name() : "nothing";
  }
};

TEST(HitTest, aVisibleCoveringBlockTakesTheHitAndAHiddenOneLetsItThrough) {
  Scene s;
  EXPECT_EQ(s.at(120, 120), "blockShape");
  s.block->setVisible(false);
  EXPECT_EQ(s.at(120, 120), "button");
  EXPECT_EQ(s.at(10, 10), "nothing");
}

TEST(HitTest, untouchableSubtreesArePassedOver) {
  Scene s;
  s.block->setTouchable(false);
  EXPECT_EQ(s.at(120, 120), "button");
}

TEST(HitTest, anOpaqueComponentCatchesHitsOnItsOwnBox) {
  Scene s;
  s.block->setVisible(false);
  s.level->setName("level");
  // Without this flag the same point finds nothing, as the first test shows: a plain component is
  // hit through its children alone.
  s.level->setOpaque(true);
  EXPECT_EQ(s.at(10, 10), "level");
}

TEST(HitTest, clippedChildrenAreHitOnlyInsideTheBox) {
  Root root;
  auto list = std::make_shared<Component>();
  list->setSize(100, 100);
  list->setClipChildren(true);
  list->addChild(box("item", 50, 50, 200, 200));
  auto rootRef = std::make_shared<Root>();
  rootRef->addChild(list);
  // The item spans 50 to 250 both ways but the list ends at 100, so (60, 60) is in both boxes and
  // (150, 150) only in the clipped part.
  EXPECT_NE(hitTest(*rootRef, {60, 60}), nullptr);
  EXPECT_EQ(hitTest(*rootRef, {150, 150}), nullptr);
}

TEST(HitTest, scrolledContentIsHitWhereItIsDrawn) {
  auto root = std::make_shared<Root>();
  auto list = std::make_shared<Component>();
  list->setSize(100, 300);
  list->addChild(box("item", 0, 200, 100, 50));
  // The offset moves the item from y 200 up to 50, so the probe at y 60 meets it.
  list->setContentOffset({0, 150});
  root->addChild(list);
  auto hit = hitTest(*root, {10, 60});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "item");
}

TEST(HitTest, rotatedObjectsAreHitInTheirTurnedBox) {
  auto root = std::make_shared<Root>();
  auto bar = box("bar", 100, 100, 100, 10);
  bar->setRotation(90);
  root->addChild(bar);
  // Turned about its top left corner, the bar covers x 90 to 100 and y 100 to 200; (150, 105) lies
  // only in the box it had before turning.
  EXPECT_NE(hitTest(*root, {95, 150}), nullptr);
  EXPECT_EQ(hitTest(*root, {150, 105}), nullptr);
}

}  // namespace
}  // namespace gui
