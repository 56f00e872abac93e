/*
 * Checks where a List places its items and how it scrolls, hits and reports clicks on them. The
 * layout table runs on bare lists that are laid out by an explicit call, while the other tests use
 * a Fixture with a scrollable column on screen and a large box behind it. Pointer input goes in
 * through the GuiFixture, and the results are read from the scroll position and from a journal
 * shared by the list's item clicks and the box's clicks. An item's place on screen is the list's
 * origin plus its place in the content, minus the scroll position.
 */
#include "gui/List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/HitTest.h"
#include "support/GuiFixture.h"

namespace gui {
namespace {

using test_support::box;
using test_support::component;
using Journal = std::vector<std::string>;

// One layout setup with the positions expected for its items, in child order. A column or line
// count of 0 leaves the wrapping of a flow layout to the list's size.
struct LayoutCase {
  const char* what;
  ListLayout layout;
  int columns, lines;
  float columnGap, lineGap;
  Vec2 listSize;
  std::vector<Vec2> itemSizes;
  std::vector<Vec2> positions;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class ListLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ListLayouts, itemsArePlacedAsTheLayoutSays) {
  const LayoutCase& c = GetParam();
  auto list = std::make_shared<List>();
  list->setSize(c.listSize.x, c.listSize.y);
  list->setLayout(c.layout);
  list->setColumnCount(c.columns);
  list->setLineCount(c.lines);
  list->setColumnGap(c.columnGap);
  list->setLineGap(c.lineGap);
  // The items start at (999, 999), so one that the layout skipped would stand out in the
  // comparison.
  for (std::size_t i = 0; i < c.itemSizes.size(); ++i)
    list->addChild(box("item" + std::to_string(i), 999, 999, c.itemSizes[i].x, c.itemSizes[i].y));
  // No frame runs and no hit test is made here, so the layout has to be asked for.
  list->layoutNow();
  std::vector<Vec2> got;
  for (const auto& item : list->children()) got.push_back(item->position());
  EXPECT_EQ(got, c.positions) << c.what;
}

const Vec2 kItem{100, 50};

// Column gaps separate items sideways and line gaps downwards, in both flow directions. With a
// width of 250, two items take 100 + 10 + 100 = 210 and a third would need 320, so it wraps to y =
// 50 + 20 = 70. Where a count is given, it wins over the free room: three per row at width 1000. A
// row is as high as its tallest item, so after one of 90 the next starts at 90 + 20 = 110.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListLayouts,
    ::testing::Values(
        LayoutCase{"a column", ListLayout::SingleColumn, 0, 0, 5, 10, {300, 300}, {kItem, kItem, kItem},
                   {{0, 0}, {0, 60}, {0, 120}}},
        LayoutCase{"a row", ListLayout::SingleRow, 0, 0, 5, 10, {300, 300}, {kItem, kItem, kItem},
                   {{0, 0}, {105, 0}, {210, 0}}},
        LayoutCase{"rows of three", ListLayout::FlowHorizontal, 3, 0, 10, 20, {1000, 300},
                   {kItem, kItem, kItem, kItem}, {{0, 0}, {110, 0}, {220, 0}, {0, 70}}},
        LayoutCase{"rows as wide as the list", ListLayout::FlowHorizontal, 0, 0, 10, 20, {250, 300},
                   {kItem, kItem, kItem, kItem}, {{0, 0}, {110, 0}, {0, 70}, {110, 70}}},
        LayoutCase{"rows as tall as their tallest item", ListLayout::FlowHorizontal, 2, 0, 10, 20, {1000, 300},
                   {kItem, {80, 90}, {60, 40}}, {{0, 0}, {110, 0}, {0, 110}}},
        LayoutCase{"columns of two", ListLayout::FlowVertical, 0, 2, 10, 20, {300, 1000},
                   {kItem, kItem, kItem, kItem}, {{0, 0}, {0, 70}, {110, 0}, {110, 70}}},
        LayoutCase{"columns as tall as the list", ListLayout::FlowVertical, 0, 0, 10, 20, {300, 150},
                   {kItem, kItem, kItem}, {{0, 0}, {0, 70}, {110, 0}}},
        LayoutCase{"columns as wide as their widest item", ListLayout::FlowVertical, 0, 1, 10, 20, {300, 150},
                   {{120, 50}, kItem}, {{0, 0}, {130, 0}}}));

// A column of ten 100 x 50 items, 200 high, at (100, 100) on screen: items 0 to 3 show.
struct Fixture {
  test_support::GuiFixture ui;
  // Added to the root before the list and so beneath it; it takes the taps that the list lets
  // through.
  Ref<Object> behind = box("behind", 0, 0, 1280, 720);
  Ref<List> list = std::make_shared<List>();
  Journal journal;

  Fixture() {
    ui.root().addChild(behind);
    list->setName("list");
    list->setPosition(100, 100);
    list->setSize(100, 200);
    for (int i = 0; i < 10; ++i) {
      auto item = component("item" + std::to_string(i), 0, 0, 100, 50);
      item->addChild(box("label" + std::to_string(i), 10, 10, 50, 30));
      item->setOpaque(true);
      list->addChild(item);
    }
    ui.root().addChild(list);
    // Logs the item carried by the event, so a tap on a label shows whether the item or the label
    // was reported.
    list->on(EventType::ClickItem, [this](EventContext& ctx) {
      auto item = ctx.dataObject();
      journal.push_back("clickItem " + (item ? item->name() : "nothing"));
    });
    test_support::record(*behind, EventType::Click, journal);
  }
};

// The new item goes in at index 0 and is first placed far off at (500, 500). Screen y 110 is 10 in
// the list, which is its slot only once the layout has run; item 0 then moves down to 50.
TEST(List, itemsAddedByCodeAreLaidOutBeforeTheNextHitTest) {
  Fixture f;
  auto extra = box("extra", 500, 500, 100, 50);
  f.list->addChildAt(extra, 0);
  // Without an explicit layout: the hit test lays the list out first.
  auto hit = hitTest(f.ui.root(), {150, 110});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->name(), "extra");
  EXPECT_EQ(f.list->getChild("item0")->position(), (Vec2{0, 50}));
  EXPECT_EQ(f.list->numItems(), 11);
}

TEST(List, aClickOnAnItemOrInsideItCarriesTheItem) {
  Fixture f;
  f.ui.tap(120, 115);  // on item 0's label
  f.ui.tap(190, 170);  // on item 1 beside its label
  EXPECT_EQ(f.journal, (Journal{"clickItem item0", "clickItem item1"}));
}

// Screen y 470 is 370 in the list, within the span 350..400 of item 7, but the list's box ends at
// 200.
TEST(List, itemsScrolledOutOfTheBoxAreNotHitAndWhatIsBehindIsHit) {
  Fixture f;
  // Item 5 lies at 350..400 in the list: below its box, where the player sees what is behind.
  f.ui.tap(150, 470);
  EXPECT_EQ(f.journal, (Journal{"click behind"}));
}

// The scroll range is 0 to 300, and large wheel steps stop at its ends. At 300, the tap at screen
// y 280 is 180 in the box and 480 in the content, which is item 9. The journal also shows that the
// wheel clicks nothing.
TEST(List, theWheelScrollsWithinTheContent) {
  Fixture f;
  f.ui.wheel(150, 150, -1);
  EXPECT_FLOAT_EQ(f.list->scrollPosition(), List::kWheelStep);
  f.ui.wheel(150, 150, -100);
  EXPECT_FLOAT_EQ(f.list->scrollPosition(), 300);  // ten items of 50, 200 shown
  f.ui.tap(150, 280);                             // the last item is at the bottom now
  f.ui.wheel(150, 150, 100);
  EXPECT_FLOAT_EQ(f.list->scrollPosition(), 0);
  f.ui.wheel(600, 600, -1);  // not over the list
  EXPECT_FLOAT_EQ(f.list->scrollPosition(), 0);
  EXPECT_EQ(f.journal, (Journal{"clickItem item9"}));
}

// The scroll counts from the press, not from where the drag was recognised: 280 - 180 = 100. The
// content follows the pointer, so item 3 is under it at both press and release, and only the
// cancelled click keeps the journal empty. Later, screen y 120 means content y 120, which is item
// 2.
TEST(List, draggingScrollsTheListAndCancelsTheClick) {
  Fixture f;
  f.ui.press(150, 280);
  f.ui.move(150, 250);
  f.ui.move(150, 180);
  EXPECT_FLOAT_EQ(f.list->scrollPosition(), 100);
  f.ui.release(150, 180);
  EXPECT_TRUE(f.journal.empty());
  // A small wobble is still a tap.
  f.ui.press(150, 120);
  f.ui.move(152, 123);
  f.ui.release(152, 123);
  EXPECT_EQ(f.journal, (Journal{"clickItem item2"}));
}

TEST(List, aListWhoseItemsFitDoesNotScrollAndTheClickStays) {
  Fixture f;
  // Three items are 150 high in a box of 200, which leaves nothing to scroll. A drag that cannot
  // scroll must not cancel the click, so going 20 down and back still clicks item 0.
  f.list->setNumItems(3);
  EXPECT_EQ(f.list->numItems(), 3);
  f.ui.drag(150, 120, 150, 60);  // released off the item: no click
  EXPECT_FLOAT_EQ(f.list->scrollPosition(), 0);
  f.ui.press(150, 120);
  f.ui.move(150, 140);
  f.ui.move(150, 120);
  f.ui.release(150, 120);
  EXPECT_EQ(f.journal, (Journal{"clickItem item0"}));
}

// Only the horizontal part of the drag counts in a row: 290 - 190 = 100, while the 10 downwards is
// dropped.
TEST(List, aRowScrollsSideways) {
  Fixture f;
  f.list->setLayout(ListLayout::SingleRow);
  f.list->setSize(200, 50);
  f.ui.drag(290, 120, 190, 130);
  EXPECT_FLOAT_EQ(f.list->scrollPosition(), 100);
  EXPECT_EQ(f.list->contentOffset(), (Vec2{100, 0}));
}

// The press at screen y 180 is 80 in the list, on item 1. Even though its drag is refused, the
// list does not take the gesture over for scrolling.
TEST(List, draggingADraggableItemDragsItInsteadOfScrolling) {
  Fixture f;
  Journal starts;
  for (const auto& item : f.list->children()) {
    item->setDraggable(true);
    item->on(EventType::DragStart, [&starts](EventContext& ctx) {
      ctx.preventDefault();
      starts.push_back(ctx.sender()->name());
    });
  }
  f.ui.drag(150, 180, 150, 100);
  EXPECT_FLOAT_EQ(f.list->scrollPosition(), 0);
  EXPECT_EQ(starts, (Journal{"item1"}));
}

// An item below the view is brought to its bottom edge, 400 - 200 = 200, and one above it to the
// top edge, 50. An index beyond the last item changes nothing.
TEST(List, scrollToViewScrollsTheLeastThatShowsTheItem) {
  Fixture f;
  f.list->scrollToView(7);  // 350..400
  EXPECT_FLOAT_EQ(f.list->scrollPosition(), 200);
  f.list->scrollToView(5);  // already shown
  EXPECT_FLOAT_EQ(f.list->scrollPosition(), 200);
  f.list->scrollToView(1);
  EXPECT_FLOAT_EQ(f.list->scrollPosition(), 50);
  f.list->scrollToView(99);
  EXPECT_FLOAT_EQ(f.list->scrollPosition(), 50);
}

TEST(List, removingItemsPullsTheScrollBackIntoTheContent) {
  Fixture f;
  f.list->setScrollPosition(300);
  // Held here so that its disposal can be checked after the list has let go of it.
  Ref<Object> last = f.list->getChildAt(9);
  f.list->setNumItems(6);  // 300 high: at most 100 to scroll
  EXPECT_TRUE(last->isDisposed());
  EXPECT_FLOAT_EQ(f.list->scrollPosition(), 100);
  EXPECT_EQ(f.list->contentSize(), (Vec2{100, 300}));
}

TEST(List, aDefaultItemThatCannotBeMadeAddsNothing) {
  Fixture f;
  f.list->setDefaultItem("ui://nopackage/none");
  EXPECT_EQ(f.list->addItemFromDefault(), nullptr);
  // Growing from 10 to 12 would need two default items; as none can be made, the count stays at
  // 10.
  f.list->setNumItems(12);
  EXPECT_EQ(f.list->numItems(), 10);
}

TEST(List, anItemClickHandlerMayDisposeTheList) {
  Fixture f;
  // Weak, so that the list does not keep itself alive through its own handler.
  WeakRef<List> list = f.list;
  f.list->on(EventType::ClickItem, [list](EventContext&) {
    if (auto l = list.lock()) l->dispose();
  });
  f.ui.tap(150, 120);
  EXPECT_TRUE(f.list->isDisposed());
  f.ui.wheel(150, 120, -1);
  f.ui.tap(150, 120);
  // The second tap lands on the same spot but reaches the box behind, since the disposed list no
  // longer takes hits.
  EXPECT_EQ(f.journal, (Journal{"clickItem item0", "click behind"}));
}

}  // namespace
}  // namespace gui
