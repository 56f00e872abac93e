/*
 * Checks that a group, which lists its members by name, controls whether they are drawn and hit
 * without being their parent. Most tests start from a Page, change a group's visibility or its
 * names, and compare what a fake renderer draws or what hitTest finds. Names are looked up among
 * the objects beside the group, so the order of adding objects and calling setMembers matters.
 */
#include "gui/Group.h"

#include <gtest/gtest.h>

#include "gui/Component.h"
#include "gui/HitTest.h"
#include "gui/Image.h"
#include "gui/Root.h"
#include "support/FakeRenderer.h"

namespace gui {
namespace {

using test_support::FakeRenderer;

// Pictures are 40 by 40 at the top edge; placed 100 apart they do not overlap, so x alone tells
// them apart.
Ref<Image> picture(const char* name, float x) {
  auto img = std::make_shared<Image>();
  img->setName(name);
  ImageSource src;
  src.kind = ImageSource::Kind::Emoji;
  src.glyph = "🐚";
  img->setSource(src);
  img->setPosition(x, 0);
  img->setSize(40, 40);
  return img;
}

Ref<Group> group(const char* name, std::vector<std::string> members) {
  auto g = std::make_shared<Group>();
  g->setName(name);
  g->setSize(400, 40);
  g->setMembers(std::move(members));
  return g;
}

// A page with three pictures; a and b are in the group "left".
struct Page {
  Ref<Root> root = std::make_shared<Root>();
  Ref<Image> a = picture("a", 0), b = picture("b", 100), c = picture("c", 200);
  Ref<Group> left;
  Page() {
    root->setSize(1280, 720);
    root->addChild(a);
    root->addChild(b);
    root->addChild(c);
    left = group("left", {"a", "b"});
    root->addChild(left);
    // The helper named the members while the group had no parent to look them up in; naming them
    // again here, beside its siblings, links them.
    left->setMembers({"a", "b"});
  }
  // Names of the pictures drawn, in order.
  std::string drawn() {
    // A fresh renderer for each pass keeps earlier draws out of the result.
    FakeRenderer r;
    r.renderObject(*root);
    std::string out;
    for (const auto& call : r.calls) out += call.screenTopLeft().x == 0 ? "a" : call.screenTopLeft().x == 100 ? "b" : "c";
    return out;
  }
  std::string hit(float x) {
    // Probes 5 units inside the top left corner, so hit(100) tests the point (105, 5), within
    // picture b.
    auto h = hitTest(*root, {x + 5, 5});
    return h ? h->name() : "nothing";
  }
};

TEST(Group, hidingAGroupHidesItsMembersFromDrawingAndHitting) {
  Page p;
  EXPECT_EQ(p.drawn(), "abc");
  p.left->setVisible(false);
  EXPECT_EQ(p.drawn(), "c");
  EXPECT_EQ(p.hit(0), "nothing");
  EXPECT_EQ(p.hit(100), "nothing");
  EXPECT_EQ(p.hit(200), "c");
  EXPECT_TRUE(p.a->visible()) << "a member's own flag is left alone";
  p.left->setVisible(true);
  EXPECT_EQ(p.drawn(), "abc");
  EXPECT_EQ(p.hit(0), "a");
}

TEST(Group, aMemberHiddenOnItsOwnStaysHiddenWhenTheGroupShowsAgain) {
  Page p;
  p.b->setVisible(false);
  p.left->setVisible(false);
  p.left->setVisible(true);
  // The two literals join to "ac": b's own flag is still off, and showing the group does not touch
  // it.
  EXPECT_EQ(p.drawn(), "a" "c");
}

TEST(Group, aGroupDrawsNothingAndIsNeverHit) {
  Page p;
  auto lonely = group("lonely", {});
  // The group's box is 400 by 40 from x 600, so the probe at (605, 5) lies inside it and finds
  // nothing all the same.
  lonely->setPosition(600, 0);
  p.root->addChild(lonely);
  FakeRenderer r;
  r.renderObject(*lonely);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_EQ(p.hit(600), "nothing");
}

TEST(Group, renamingTheMembersLetsTheOldOnesGo) {
  Page p;
  p.left->setMembers({"c"});
  // Hiding the group now affects c alone, since the new list replaced the old one instead of
  // adding to it.
  p.left->setVisible(false);
  EXPECT_EQ(p.drawn(), "ab");
  EXPECT_EQ(p.a->group(), nullptr);
  EXPECT_EQ(p.c->group(), p.left);
}

TEST(Group, aGroupNamedBeforeItsMembersExistFindsThemWhenPutOnStage) {
  auto root = std::make_shared<Root>();
  auto panel = std::make_shared<Component>();
  auto g = group("g", {"late"});
  panel->addChild(g);
  g->setMembers({"late"});  // nothing to find yet
  panel->addChild(picture("late", 0));
  g->setVisible(false);
  // Going on stage repeats the name lookup, and "late" is there by now; otherwise the picture
  // would be drawn despite the hidden group.
  root->addChild(panel);
  FakeRenderer r;
  r.renderObject(*root);
  EXPECT_TRUE(r.calls.empty());
}

TEST(Group, aMemberTakenToAnotherParentLeavesTheGroup) {
  Page p;
  p.left->setVisible(false);
  auto elsewhere = std::make_shared<Component>();
  // Adding a to a new parent takes it out of the page, and its tie to the hidden group has to go
  // with it or it would stay invisible here.
  elsewhere->addChild(p.a);
  EXPECT_EQ(p.a->group(), nullptr);
  FakeRenderer r;
  r.renderObject(*elsewhere);
  EXPECT_EQ(r.calls.size(), 1u);
}

TEST(Group, groupsInsideGroupsHideTogether) {
  Page p;
  auto outer = group("outer", {"left"});
  p.root->addChild(outer);
  outer->setMembers({"left"});
  // The pictures belong to left, not to outer, so visibility has to be followed up through the
  // group's own group.
  outer->setVisible(false);
  EXPECT_EQ(p.drawn(), "c");
  outer->setVisible(true);
  EXPECT_EQ(p.drawn(), "abc");
}

TEST(Group, aCycleOfGroupsInBadDataDoesNotHang) {
  auto root = std::make_shared<Root>();
  auto g1 = group("g1", {}), g2 = group("g2", {});
  root->addChild(g1);
  root->addChild(g2);
  root->addChild(picture("m", 0));
  // From m the chain of groups runs g1, g2, g1 and so on; since both are visible, no hidden group
  // ends the walk early.
  g1->setMembers({"g2", "m"});
  g2->setMembers({"g1"});
  FakeRenderer r;
  r.renderObject(*root);
  EXPECT_EQ(r.calls.size(), 1u);
}

TEST(Group, aDisposedGroupHidesNothing) {
  Page p;
  p.left->setVisible(false);
  p.left->dispose();
  EXPECT_EQ(p.drawn(), "abc");
  // A disposed group ignores new names, so the list keeps the two it had.
  p.left->setMembers({"c"});
  EXPECT_EQ(p.left->members(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace gui
