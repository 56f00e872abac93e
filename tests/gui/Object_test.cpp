/*
 * Pins down the behaviour display objects share: what dispose() cuts off, how a parent orders its
 * children, how points travel between local and root space, and how size relations and stage
 * changes spread. The tests build a small tree, act on one node and read the effect on that node
 * or its relatives. Attaching a subtree to a Root puts it on stage, and taking it out undoes that.
 */
#include "gui/Object.h"

#include <gtest/gtest.h>

#include "support/GuiFixture.h"

#include "gui/Component.h"
#include "gui/Root.h"

namespace gui {
namespace {

using test_support::box;

TEST(Object, aDisposedObjectIsDetachedInertAndSeenGoneThroughWeakChecks) {
  auto parent = std::make_shared<Component>();
  auto child = box("child", 0, 0, 10, 10);
  parent->addChild(child);
  WeakRef<Object> weak = child;
  int clicks = 0;
  child->on(EventType::Click, [&](EventContext&) { ++clicks; });

  child->dispose();

  EXPECT_TRUE(child->isDisposed());
  EXPECT_EQ(parent->numChildren(), 0);
  EXPECT_EQ(child->parent(), nullptr);
  // child still holds a strong reference, so a plain lock() would succeed; lockAlive() also turns
  // away disposed objects.
  EXPECT_EQ(lockAlive(weak), nullptr);
  child->emit(EventType::Click);
  child->setPosition(5, 5);
  child->dispose();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(child->x(), 0);
}

TEST(Object, aHandlerMayDisposeItsOwnPanel) {
  auto root = std::make_shared<Root>();
  auto panel = std::make_shared<Component>();
  auto button = box("button", 0, 0, 10, 10);
  panel->addChild(button);
  root->addChild(panel);
  WeakRef<Component> weakPanel = panel;
  int later = 0;
  button->on(EventType::Click, [weakPanel](EventContext&) {
    // The weak capture avoids a cycle from panel to button to handler and back. p keeps the panel
    // alive while dispose() takes it out of the root.
    if (auto p = weakPanel.lock()) p->dispose();
  });
  button->on(EventType::Click, [&](EventContext&) { ++later; });
  panel.reset();

  EventContext ctx(EventType::Click, button.get(), button.get());
  button->bubble(ctx);

  EXPECT_EQ(root->numChildren(), 0);
  EXPECT_TRUE(button->isDisposed());
  EXPECT_EQ(later, 0) << "handlers after a dispose must not run";
}

TEST(Object, disposingAComponentDisposesItsChildren) {
  auto parent = std::make_shared<Component>();
  auto inner = std::make_shared<Component>();
  auto leaf = box("leaf", 0, 0, 1, 1);
  inner->addChild(leaf);
  parent->addChild(inner);
  parent->dispose();
  EXPECT_TRUE(inner->isDisposed());
  // leaf is a grandchild, so this holds only if dispose() goes down the whole tree.
  EXPECT_TRUE(leaf->isDisposed());
}

TEST(Object, childrenKeepInsertionOrderWithinTheirSortingOrder) {
  auto parent = std::make_shared<Component>();
  auto a = box("a", 0, 0, 1, 1), b = box("b", 0, 0, 1, 1), top = box("top", 0, 0, 1, 1), c = box("c", 0, 0, 1, 1);
  top->setSortingOrder(2147483647);
  parent->addChild(a);
  parent->addChild(top);
  parent->addChild(b);
  // Index 99 is past the end, and c sorts below top, so it lands after b and before top.
  parent->addChildAt(c, 99);
  std::string order;
  for (auto& ch : parent->children()) order += ch->name() + " ";
  EXPECT_EQ(order, "a b c top ");
  a->setSortingOrder(2147483647);
  EXPECT_EQ(parent->getChildAt(parent->numChildren() - 1), a) << "equal orders keep insertion order: a re-sorted last";
}

TEST(Object, addingAChildElsewhereMovesIt) {
  auto p1 = std::make_shared<Component>(), p2 = std::make_shared<Component>();
  auto c = box("c", 0, 0, 1, 1);
  p1->addChild(c);
  p2->addChild(c);
  EXPECT_EQ(p1->numChildren(), 0);
  EXPECT_EQ(c->parent(), p2.get());
}

// One mapping case. px and py are fractions of the size, so .5, .5 on the 40 by 20 box is the
// point (20, 10). With anchor set, x and y place that pivot instead of the top-left corner.
struct PointCase {
  const char* what;
  float px, py;
  bool anchor;
  float sx, sy, rot;
  Vec2 local, expectedRoot;
};

class ObjectMapping : public ::testing::TestWithParam<PointCase> {};

TEST_P(ObjectMapping, localPointsMapToRootAndBack) {
  const auto& c = GetParam();
  auto root = std::make_shared<Root>();
  root->setSize(1280, 720);
  auto holder = std::make_shared<Component>();
  holder->setPosition(100, 50);
  root->addChild(holder);
  auto o = box("o", 10, 20, 40, 20);
  o->setPivot(c.px, c.py, c.anchor);
  o->setScale(c.sx, c.sy);
  o->setRotation(c.rot);
  holder->addChild(o);

  const Vec2 r = o->localToRoot(c.local);
  EXPECT_NEAR(r.x, c.expectedRoot.x, 1e-3) << c.what;
  EXPECT_NEAR(r.y, c.expectedRoot.y, 1e-3) << c.what;
  const Vec2 back = o->rootToLocal(r);
  EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.what;
  EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.what;
}

// With the holder at (100, 50) and the box at (10, 20), the plain origin is (110, 70). Doubling
// about the centre (20, 10) pushes the corner out by (20, 10), to (90, 60). Turning by 90 sends
// local (10, 0) to (0, 10), hence (110, 80).
INSTANTIATE_TEST_SUITE_P(
    Transforms, ObjectMapping,
    ::testing::Values(PointCase{"plain offset", 0, 0, false, 1, 1, 0, {0, 0}, {110, 70}},
                      PointCase{"scale about centre", .5f, .5f, false, 2, 2, 0, {0, 0}, {90, 60}},
                      PointCase{"pivot as anchor puts the pivot at x,y", .5f, .5f, true, 1, 1, 0, {20, 10}, {110, 70}},
                      PointCase{"rotate 90 about top-left", 0, 0, false, 1, 1, 90, {10, 0}, {110, 80}}));

TEST(Object, transformPointMapsBetweenTwoObjects) {
  auto root = std::make_shared<Root>();
  auto a = box("a", 100, 100, 10, 10), b = box("b", 300, 50, 10, 10);
  root->addChild(a);
  root->addChild(b);
  // (5, 5) in a is (105, 105) in root space; taking off b's (300, 50) gives (-195, 55).
  const Vec2 p = a->transformPoint({5, 5}, b.get());
  EXPECT_FLOAT_EQ(p.x, -195);
  EXPECT_FLOAT_EQ(p.y, 55);
}

TEST(Object, aSizeRelationFollowsTheTargetsLaterSizes) {
  auto root = std::make_shared<Root>();
  root->setSize(1280, 720);
  auto panel = box("panel", 0, 0, 300, 200);
  panel->addSizeRelation(root);
  EXPECT_EQ(panel->width(), 1280);
  root->setSize(1600, 900);
  EXPECT_EQ(panel->width(), 1600);
  EXPECT_EQ(panel->height(), 900);
  panel->dispose();
  root->setSize(800, 600);  // the relation died with the panel
  EXPECT_EQ(panel->width(), 1600);
}

TEST(Object, attachmentsAreMadeOnFirstUseAndDroppedByDispose) {
  struct Hooks {
    int value = 7;
  };
  auto o = box("o", 0, 0, 1, 1);
  // Looking up does not create: the result is null until attachment() is first called.
  EXPECT_EQ(o->findAttachment<Hooks>(), nullptr);
  o->attachment<Hooks>().value = 3;
  EXPECT_EQ(o->findAttachment<Hooks>()->value, 3);
  o->dispose();
  EXPECT_EQ(o->findAttachment<Hooks>(), nullptr);
}

TEST(Object, stageChangesReachTheWholeSubtree) {
  struct Probe : Object {
    int changes = 0;
    void onStageChanged() override { ++changes; }
  };
  auto root = std::make_shared<Root>();
  auto panel = std::make_shared<Component>();
  auto probe = std::make_shared<Probe>();
  panel->addChild(probe);
  // Joining a panel that is itself off stage is no stage change, so there is no call yet.
  EXPECT_EQ(probe->changes, 0);
  root->addChild(panel);
  EXPECT_EQ(probe->changes, 1);
  EXPECT_TRUE(probe->onStage());
  panel->removeFromParent();
  EXPECT_EQ(probe->changes, 2);
  EXPECT_FALSE(probe->onStage());
}

}  // namespace
}  // namespace gui
