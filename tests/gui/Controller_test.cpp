/*
 * Selects pages on a Controller by index, silently and by name, and checks who hears of it. The
 * fixture hangs the controller and a gear on one owner component; the gear logs the index it finds
 * whenever it is applied, and the tests count change events beside it.
 */
#include "gui/Controller.h"

#include <gtest/gtest.h>

#include "gui/Component.h"
#include "gui/Gear.h"

namespace gui {
namespace {

struct RecordingGear : Gear {
  using Gear::Gear;
  std::vector<int> applied;
  // Reads the index from the controller at the moment of the call, so the log also proves that the
  // selection is updated before gears are applied.
  void apply(bool) override { applied.push_back(controller()->selectedIndex()); }
};

struct Fixture {
  Ref<Component> owner = std::make_shared<Component>();
  Ref<Controller> c = std::make_shared<Controller>("c1", std::vector<std::string>{"left", "middle", "right"});
  Ref<RecordingGear> gear;
  Fixture() {
    owner->addController(c);
    auto child = std::make_shared<Object>();
    owner->addChild(child);
    gear = std::make_shared<RecordingGear>(child, c);
    owner->addGear(gear);
  }
};

TEST(Controller, selectingAPageAppliesGearsAndTellsListeners) {
  Fixture f;
  int changes = 0;
  f.c->onChanged([&](EventContext&) { ++changes; });
  f.c->setSelectedIndex(2);
  EXPECT_EQ(f.c->selectedIndex(), 2);
  EXPECT_EQ(f.c->previousIndex(), 0);
  EXPECT_EQ(f.c->selectedPage(), "right");
  EXPECT_EQ(f.gear->applied, std::vector<int>{2});
  EXPECT_EQ(changes, 1);
}

TEST(Controller, silentSelectionAppliesGearsWithoutTellingListeners) {
  Fixture f;
  int changes = 0;
  f.c->onChanged([&](EventContext&) { ++changes; });
  f.c->setSelectedIndexSilently(1);
  EXPECT_EQ(f.gear->applied, std::vector<int>{1});
  EXPECT_EQ(changes, 0);
}

TEST(Controller, outOfRangeAndSamePageSelectionsChangeNothing) {
  Fixture f;
  f.c->setSelectedIndex(5);
  f.c->setSelectedIndex(-1);
  // Page 0 is already selected; 5 and -1 fall outside the three pages.
  f.c->setSelectedIndex(0);
  EXPECT_EQ(f.c->selectedIndex(), 0);
  EXPECT_TRUE(f.gear->applied.empty());
}

TEST(Controller, aDisposedOwnerStopsGearsAndListeners) {
  Fixture f;
  int changes = 0;
  f.c->onChanged([&](EventContext&) { ++changes; });
  // The fixture's reference keeps the controller usable after its owner is gone.
  f.owner->dispose();
  f.c->setSelectedIndex(1);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(f.gear->applied.empty());
}

TEST(Controller, pagesCanBeSelectedByName) {
  Fixture f;
  f.c->setSelectedPage("middle");
  EXPECT_EQ(f.c->selectedIndex(), 1);
  f.c->setSelectedPage("nowhere");
  EXPECT_EQ(f.c->selectedIndex(), 1);
}

}  // namespace
}  // namespace gui
