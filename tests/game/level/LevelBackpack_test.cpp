// Items on a level: the pickup into the backpack with its flight, the four-entry limit, a
// drag of a backpack entry ending on a prop that uses it, on one that does not, on the
// background and on the trash with its question, the highlights while dragging, and a drag
// ending while the previous drop's follow-up is still under way.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio.h"

#include "game/level/ComponentEx.h"
#include "game/level/ConstValueManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFixture.h"
#include "game/level/UI_compTrash.h"
#include "gui/Button.h"
#include "gui/DragDropManager.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/Transition.h"
#include "ui/CommunalPacket.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::LevelFixture;
using Drop = std::pair<std::string, std::string>;

// A root point clear of the entries, the props and the trash, so an item let go here takes the
// route of a drop on nothing, and a finger moved here leaves whatever it was over.
constexpr engine::Vec2 kBackground{1000, 150};

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Each test gets a fresh fixture with level 1 already open, so the backpack and `drops` start
// empty. Hooks wired through it capture `this` and write to `drops`.
struct Backpack : ::testing::Test {
  LevelFixture f;
  std::vector<Drop> drops;

  Backpack() { f.openLevel(1); }
  LevelController& c() { return f.controller(); }

  // Taps the item and waits for its flight to end.
  void pickUp(const std::string& name) {
    f.tap(*f.item(name));
    // The entry is still hidden 0.25 s after the tap and shown by 0.55 s, as the Pickup test
    // checks, so it can be dragged as soon as this returns. A test that needs the flight still
    // running has to tap the item itself.
    f.seconds(0.55);
  }
  // The icons on the UI root (an icon bears its item's component name).
  std::vector<gui::Ref<gui::Object>> icons() {
    std::vector<gui::Ref<gui::Object>> found;
    for (const auto& child : f.root().children()) {
      // A flying icon is told from the other children of the root by its top sorting order. The
      // name test keeps the drag agent from being counted as an item in flight.
      if (child->sortingOrder() == std::numeric_limits<int>::max() && child->name() != "dragAgent" && !child->isDisposed()) {
        found.push_back(child);
      }
    }
    return found;
  }
  engine::Vec2 entryCentre(std::size_t i) { return LevelFixture::centreOf(*f.entries().at(i)); }
  // The index counts the entries as they stand at the call. Once entry 0 has been dragged off, the
  // next entry 0 is a different item.
  void dragEntry(std::size_t i, engine::Vec2 to) { f.drag(entryCentre(i), to); }
  engine::Vec2 propCentre(const std::string& name) { return LevelFixture::centreOf(*f.item(name)); }
  engine::Vec2 trashCentre() { return LevelFixture::centreOf(*c().levelPanel()->m_comTrash); }

  // The prop's drop hook records the drop, then starts a story step when `uses` says so.
  void wireProp(const std::string& name, std::function<bool(const std::string&)> uses) {
    auto prop = f.item(name);
    // The hook is in place before stateBangdingSelected is called on the prop, an order every test
    // here keeps. `uses` is copied into the lambda because it outlives this call.
    hooks(*prop).onDropOn = [this, uses](const std::string& dragged, const std::string& target) {
      drops.emplace_back(dragged, target);
      // Going through the controller is what marks the drop as answered, so the item is used up.
      // When `uses` returns false nothing sets that mark and the item flies back. The false
      // argument locks the level only for the first half second.
      if (uses(dragged)) c().playTransIndex(f.level().story("t1"), false);
    };
    stateBangdingSelected(*prop);
  }
};

// ---- pickup --------------------------------------------------------------------------------------

struct Copy {
  const char* item;
  const char* package;
};

class Pickup : public ::testing::TestWithParam<Copy> {};

TEST_P(Pickup, aTappedItemFliesIntoTheBackpackAsACopyFromItsOwnPackage) {
  LevelFixture f;
  f.openLevel(1);
  auto item = f.item(GetParam().item);
  // Read before the tap, because the tap disposes the item and its place could not be asked for
  // afterwards.
  const engine::Vec2 itemAt = item->localToRoot({0, 0});
  f.tap(*item);
  EXPECT_TRUE(item->isDisposed()) << "the item leaves the scene for good";
  ASSERT_EQ(f.entries().size(), 1u);
  auto entry = f.entries().front();
  EXPECT_EQ(entry->name(), GetParam().item);
  EXPECT_EQ(entry->item().packageName, GetParam().package);
  EXPECT_EQ(entry->item().itemName, GetParam().item);
  EXPECT_TRUE(entry->draggable());
  EXPECT_FALSE(entry->visible()) << "hidden while its icon flies";
  EXPECT_EQ(entry->scaleX(), 1);
  gui::Ref<gui::Object> icon;
  for (const auto& child : f.root().children()) {
    // Only direct children of the root are searched. The scene's own item lies deeper, inside the
    // level's content, so a match on the name here is the flying icon.
    if (child->name() == GetParam().item) icon = child;
  }
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->sortingOrder(), std::numeric_limits<int>::max());
  EXPECT_EQ(icon->item().url(), entry->item().url());
  // A bound and not equality, which leaves room for the icon to have moved a little by the time it
  // is read.
  EXPECT_LT(distance(icon->position(), itemAt), 60) << "the flight starts where the item lay";
  f.seconds(0.25);
  EXPECT_FALSE(entry->visible());
  // Together with the wait above this makes 0.55 s: the entry is hidden at 0.25 s and shown at the
  // end, so the flight must finish between the two checks.
  f.seconds(0.3);
  EXPECT_TRUE(entry->visible());
  EXPECT_TRUE(icon->isDisposed());
  EXPECT_EQ(icon->parent(), nullptr);
}

// The shell comes from the test level's own package and the other two from CommunalPacket, so a
// copy made from one fixed package would fail at least one case.
INSTANTIATE_TEST_SUITE_P(Items, Pickup,
                         ::testing::Values(Copy{"axe", "CommunalPacket"}, Copy{"yezi", "CommunalPacket"},
                                           Copy{"shell", "LevelKit"}));

TEST_F(Backpack, aCopyOfACommunalItemIsItsBindingClass) {
  pickUp("axe");
  // The cast gives null for a plain component. It succeeds only if the copy was created through
  // the class that the fixture's BindAll registered for the package.
  EXPECT_TRUE(std::dynamic_pointer_cast<CommunalPacket::UI_axe>(f.entries().at(0)));
}

TEST_F(Backpack, aFifthItemIsRefusedWithAMessageAndStaysInTheScene) {
  for (const char* name : {"axe", "shuzhi", "yezi", "shell"}) pickUp(name);
  // Entries stand in the order they were picked up, and the fifth tap below is made only once all
  // four are in place.
  ASSERT_EQ(f.entryNames(), (std::vector<std::string>{"axe", "shuzhi", "yezi", "shell"}));
  auto gem = f.item("gem");
  f.tap(*gem);
  auto message = f.topmost<UIVeltrum::UI_UIYes>();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->m_lblContent->text(), f.data().getLocalValue("ItemsMoreThanFour"));
  EXPECT_FALSE(gem->isDisposed());
  EXPECT_EQ(f.entries().size(), 4u);
  // The first message has to be closed before the second tap, or the check after that tap could be
  // met by the message already open.
  f.tap(*message->m_btnClose);
  f.frames(1);
  f.tap(*gem);  // still an item: the same answer
  EXPECT_TRUE(f.topmost<UIVeltrum::UI_UIYes>());
  EXPECT_EQ(f.entries().size(), 4u);
}

TEST_F(Backpack, anEntryGrowsUnderTheFingerAndShrinksWhenItLeaves) {
  pickUp("axe");
  auto entry = f.entries().at(0);
  // No press comes first: the finger merely being over the entry is enough to grow it.
  f.move(entryCentre(0));
  EXPECT_FLOAT_EQ(entry->scaleX(), 1.3f);
  EXPECT_FLOAT_EQ(entry->scaleY(), 1.3f);
  f.move(kBackground);
  EXPECT_FLOAT_EQ(entry->scaleX(), 1.0f);
}

TEST_F(Backpack, aGrownEntryStaysCentredOnItsOwnSlot) {
  for (const char* name : {"axe", "shuzhi", "yezi"}) pickUp(name);
  // The middle one of three entries, its centre taken while it still has its normal size.
  const engine::Vec2 slot = entryCentre(1);
  f.move(slot);
  const auto entry = f.entries().at(1);
  ASSERT_FLOAT_EQ(entry->scaleX(), 1.3f);
  const engine::Rect drawn = entry->rootBounds();
  // Growth about a corner would fail this: an entry 100 wide scaled by 1.3 from its left edge has
  // its centre moved 15 to the right, far beyond the half unit allowed.
  EXPECT_LT(distance({drawn.x + drawn.w / 2, drawn.y + drawn.h / 2}, slot), 0.5f);
}

// Whatever is let go on whichever entry, every entry is back at its own size on its own slot.
struct EntryOnEntry {
  std::size_t dragged;
  std::size_t onto;
};

class DropOnAnEntry : public Backpack, public ::testing::WithParamInterface<EntryOnEntry> {};

TEST_P(DropOnAnEntry, leavesEveryEntryUngrownOnItsSlot) {
  for (const char* name : {"axe", "shuzhi", "yezi"}) pickUp(name);
  // Read before the drag starts, since taking the dragged entry out of the backpack may shift the
  // others.
  const engine::Vec2 onto = entryCentre(GetParam().onto);
  dragEntry(GetParam().dragged, onto);
  // Long enough for the dropped item's flight back to end, so all three entries are at rest when
  // they are measured.
  f.seconds(0.6);
  ASSERT_EQ(f.entries().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto entry = f.entries().at(i);
    EXPECT_FLOAT_EQ(entry->scaleX(), 1.0f) << entry->name() << " under the finger that let the item go";
    const engine::Rect drawn = entry->rootBounds();
    // The last entry has no right-hand neighbour, so it is compared with a far-off edge at 1e6
    // that it cannot reach.
    const engine::Rect next = i + 1 < 3 ? f.entries().at(i + 1)->rootBounds() : engine::Rect{1e6f, 0, 0, 0};
    EXPECT_LE(drawn.x + drawn.w, next.x) << entry->name() << " reaches into the next slot";
  }
}

// The pairs cover drags in both directions, onto a direct neighbour and, from 2 to 0, across the
// entry between.
INSTANTIATE_TEST_SUITE_P(Pairs, DropOnAnEntry,
                         ::testing::Values(EntryOnEntry{2, 0}, EntryOnEntry{2, 1}, EntryOnEntry{0, 1}, EntryOnEntry{1, 0}));

TEST_F(Backpack, anEntryInFlightCannotBeDragged) {
  // A bare tap and not pickUp, so the drag is tried while the entry is still hidden and its icon
  // is in the air.
  f.tap(*f.item("axe"));
  f.drag(entryCentre(0), kBackground);
  EXPECT_FALSE(f.toolkit().dragDrop().dragging());
  EXPECT_EQ(f.entryNames(), std::vector<std::string>{"axe"});
}

// ---- drags ----------------------------------------------------------------------------------------

TEST_F(Backpack, startingADragRecordsTheEntryAndTakesItOutOfTheBackpack) {
  pickUp("axe");
  pickUp("shell");
  const engine::Vec2 from = entryCentre(0);
  f.press(from);
  // The press alone is not relied on to start the drag; the 40 units of movement after it do, and
  // the entry leaves the backpack at that moment, not at the release.
  f.move({from.x, from.y - 40});
  gui::DragDropManager& drag = f.toolkit().dragDrop();
  EXPECT_TRUE(drag.dragging());
  EXPECT_EQ(drag.agent().url(), "ui://arryi9yiaxe");
  EXPECT_EQ(drag.agent().scaleX(), 1);
  EXPECT_EQ(f.entryNames(), std::vector<std::string>{"shell"});
  const ConstValueManager& record = ConstValueManager::Instance();
  EXPECT_EQ(record.clickItem2DataNameString, "axe");
  EXPECT_EQ(record.clickItem2DataTypeString, "axe");
  EXPECT_EQ(record.clickItem2DataPackageString, "CommunalPacket");
  // Ends the drag, so the fixture is not torn down with a finger still holding an item.
  f.release({from.x, from.y - 40});
}

TEST_F(Backpack, anItemDroppedOnTheBackgroundFliesBackFromThereToTheEnd) {
  pickUp("axe");
  pickUp("shuzhi");
  pickUp("shell");
  dragEntry(0, kBackground);
  // The entry left when the drag began and is appended on its return: axe, shuzhi, shell becomes
  // shuzhi, shell and then shuzhi, shell, axe. It is listed at once but stays hidden until the
  // icon lands.
  EXPECT_EQ(f.entryNames(), (std::vector<std::string>{"shuzhi", "shell", "axe"}));
  auto returning = f.entries().back();
  EXPECT_FALSE(returning->visible());
  ASSERT_EQ(icons().size(), 1u);
  auto icon = icons().front();
  // position() is the icon's top left corner, so half its size is added before comparing it with
  // the point of release.
  const engine::Vec2 iconCentre = icon->position() + engine::Vec2{icon->width() / 2, icon->height() / 2};
  EXPECT_LT(distance(iconCentre, kBackground), 60) << "the flight starts where the finger let go";
  // The guard is set for the length of the return flight and cleared when it lands, as the check
  // after 0.55 s shows.
  EXPECT_TRUE(c().bDragEndFlag());
  f.seconds(0.55);
  EXPECT_TRUE(returning->visible());
  EXPECT_TRUE(icon->isDisposed());
  EXPECT_FALSE(c().bDragEndFlag());
}

TEST_F(Backpack, anItemAPropsHookUsesForAStoryStepIsGone) {
  wireProp("stone", [](const std::string& dragged) { return dragged == "axe"; });
  pickUp("axe");
  pickUp("shuzhi");
  dragEntry(0, propCentre("stone"));
  EXPECT_EQ(drops, (std::vector<Drop>{{"axe", "stone"}}));
  // A full second outlasts a return flight, so an item that was going to come back would be listed
  // by now.
  f.seconds(1.0);
  EXPECT_EQ(f.entryNames(), std::vector<std::string>{"shuzhi"});
  EXPECT_TRUE(icons().empty());
}

TEST_F(Backpack, anItemAPropsHookIgnoresComesBack) {
  wireProp("stone", [](const std::string& dragged) { return dragged == "axe"; });
  pickUp("shuzhi");
  dragEntry(0, propCentre("stone"));
  // The hook is called for an item it has no use for as well; what decides the item's fate is
  // whether the hook starts a step through the controller.
  EXPECT_EQ(drops, (std::vector<Drop>{{"shuzhi", "stone"}}));
  f.seconds(0.6);
  EXPECT_EQ(f.entryNames(), std::vector<std::string>{"shuzhi"});
  EXPECT_TRUE(f.entries().front()->visible());
}

TEST_F(Backpack, anItemWhoseHookPlaysAnAnimationWithoutTheControllerComesBack) {
  auto stone = f.item("stone");
  // Playing the transition directly leaves the controller's answered mark unset, so the drop still
  // counts as unanswered and the item returns while the animation runs.
  hooks(*stone).onDropOn = [this](const std::string&, const std::string&) { f.level().story("t1")->play(); };
  stateBangdingSelected(*stone);
  pickUp("axe");
  dragEntry(0, propCentre("stone"));
  EXPECT_TRUE(f.level().story("t1")->playing());
  f.seconds(0.6);
  EXPECT_EQ(f.entryNames(), std::vector<std::string>{"axe"});
}

// A drop whose hook sets a story animation going without the controller (the item still comes
// back) is no refusal: neither the refusal sound nor the prop's head shake go with the story.
struct RefusalCase {
  const char* what;
  bool hookAnimates;
  bool refused;
};

class DropAnswer : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(DropAnswer, onlyADropThatStartsNothingSoundsRefused) {
  LevelFixture f;
  f.openLevel(1);
  auto stone = f.item("stone");
  const bool animates = GetParam().hookAnimates;
  hooks(*stone).onDropOn = [&f, animates](const std::string&, const std::string&) {
    if (animates) f.level().story("t1")->play();
  };
  stateBangdingSelected(*stone);
  f.tap(*f.item("axe"));
  f.seconds(0.55);
  // Drops whatever the pickup may have played, so the list read below holds only sounds made from
  // the drag onwards.
  f.app().audio().clearEffectsPlayed();
  f.drag(LevelFixture::centreOf(*f.entries().at(0)), LevelFixture::centreOf(*stone));
  const auto& played = f.app().audio().effectsPlayed();
  const bool refused = std::find(played.begin(), played.end(), "dropRefused") != played.end();
  EXPECT_EQ(refused, GetParam().refused) << GetParam().what;
  f.seconds(0.6);
  EXPECT_EQ(f.entryNames(), std::vector<std::string>{"axe"}) << "the item comes back either way";
}

INSTANTIATE_TEST_SUITE_P(Drops, DropAnswer,
                         ::testing::Values(RefusalCase{"a hook that ignores the item", false, true},
                                           RefusalCase{"a hook that plays its animation alone", true, false}));

TEST_F(Backpack, movingFromPropToPropKeepsTheFirstLitUntilTheFingerLeavesThemAll) {
  // Neither hook starts anything, so the \"selected\" transitions can only be playing because of
  // the drag's highlight.
  wireProp("stone", [](const std::string&) { return false; });
  wireProp("woodbox", [](const std::string&) { return false; });
  auto stoneLit = f.item("stone")->getTransition("selected");
  auto boxLit = f.item("woodbox")->getTransition("selected");
  pickUp("axe");
  const engine::Vec2 from = entryCentre(0);
  f.press(from);
  f.move({from.x, from.y - 40});
  f.move(propCentre("stone"));
  EXPECT_TRUE(stoneLit->playing());
  f.move(propCentre("woodbox"));
  EXPECT_TRUE(stoneLit->playing()) << "the finger went straight from one prop to the other";
  EXPECT_TRUE(boxLit->playing());
  // A target stays in m_lastObjs after its highlight has stopped. Stone and then woodbox make two;
  // leaving both stops the transitions but keeps the list, and coming back to stone lights it
  // again without a third entry.
  EXPECT_EQ(c().m_lastObjs().size(), 2u);
  f.move(kBackground);
  EXPECT_FALSE(stoneLit->playing());
  EXPECT_FALSE(boxLit->playing());
  f.move(propCentre("stone"));
  EXPECT_TRUE(stoneLit->playing());
  EXPECT_EQ(c().m_lastObjs().size(), 2u) << "no target twice";
  f.release(propCentre("stone"));
  EXPECT_FALSE(stoneLit->playing()) << "the end of the drag stops every highlight";
  EXPECT_FALSE(boxLit->playing());
}

// ---- trash ------------------------------------------------------------------------------------------

struct TrashCan : Backpack {
  // Drags the first entry onto the trash; the question opens.
  gui::Ref<UIVeltrum::UI_UIYesNo2> dropOnTrash() {
    dragEntry(0, trashCentre());
    return f.topmost<UIVeltrum::UI_UIYesNo2>();
  }
};

TEST_F(TrashCan, droppingAsksAndKeepsTheItemOffTheBackpackWhileTheQuestionIsOpen) {
  pickUp("axe");
  pickUp("shell");
  auto question = dropOnTrash();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->m_lblContent->text(), f.data().getLocalValue("areYouSureToDropIt"));
  // The open question counts as an answer to the drop, which is why the item does not fly back on
  // its own while the player decides.
  EXPECT_TRUE(c().isObj1AndObj2HaveEvent());
  EXPECT_FALSE(c().m_block().lock()->visible()) << "the trash does not lock the level";
  ASSERT_EQ(icons().size(), 1u);
  const auto icon = icons().front();
  const engine::Vec2 iconCentre = icon->position() + engine::Vec2{icon->width() / 2, icon->height() / 2};
  // The bound is 1 here, against 60 for a drop on the background, because this icon rests where it
  // was let go and is not in flight.
  EXPECT_LT(distance(iconCentre, trashCentre()), 1) << "the item shows where it was let go";
  f.seconds(1.0);
  EXPECT_EQ(f.entryNames(), std::vector<std::string>{"shell"});
  EXPECT_EQ(icon->position(), icons().front()->position()) << "it does not fly on its own";
  EXPECT_TRUE(f.app().log().contains("axe comTrash")) << "the dragged name and the trash's";
}

TEST_F(TrashCan, answeringNoBringsTheItemBackToTheEnd) {
  pickUp("axe");
  pickUp("shell");
  auto question = dropOnTrash();
  ASSERT_TRUE(question);
  // Lets the drop's own half-second follow-up pass first, so what happens next comes from the
  // answer alone.
  f.seconds(0.6);
  f.tap(*question->m_btnNo);
  EXPECT_TRUE(question->isDisposed());
  EXPECT_EQ(f.entryNames(), (std::vector<std::string>{"shell", "axe"}));
  EXPECT_FALSE(f.entries().back()->visible());
  // Set by hand so that the check below can show that the landing of this flight clears the guard.
  c().setDragEndFlag(true);
  f.seconds(0.55);
  EXPECT_TRUE(f.entries().back()->visible());
  EXPECT_TRUE(icons().empty());
  EXPECT_FALSE(c().bDragEndFlag());
  dragEntry(1, kBackground);  // a full entry again: it drags and comes back
  f.seconds(0.55);
  EXPECT_EQ(f.entryNames(), (std::vector<std::string>{"shell", "axe"}));
}

TEST_F(TrashCan, answeringYesThrowsTheItemAwayForGood) {
  pickUp("axe");
  auto question = dropOnTrash();
  ASSERT_TRUE(question);
  f.tap(*question->m_btnYes);
  f.seconds(1.0);
  EXPECT_TRUE(f.entries().empty());
  EXPECT_TRUE(icons().empty());
}

TEST_F(TrashCan, anAnswerAfterTheLevelIsGoneOnlyTakesTheIconAway) {
  pickUp("axe");
  auto question = dropOnTrash();
  ASSERT_TRUE(question);
  // The question is still open when the scene changes. It outlives the level, so its button can be
  // tapped with no level controller left to take the item back.
  f.app().scenes().load("Main");
  f.frames(1);
  EXPECT_TRUE(icons().empty()) << "the level's icons go with it";
  f.tap(*question->m_btnNo);
  f.seconds(0.6);
  EXPECT_TRUE(icons().empty());
}

// ---- the drag-end guard -------------------------------------------------------------------------------

TEST_F(Backpack, aDragEndingWhileTheLastReturnStillFliesBringsItsItemBackToo) {
  pickUp("axe");
  pickUp("shell");
  dragEntry(0, kBackground);  // axe flies back, the guard is set for its flight
  ASSERT_TRUE(c().bDragEndFlag());
  dragEntry(0, kBackground);  // shell, let go within that flight
  // The second drag of entry 0 takes shell, not axe: axe, shell became shell, axe after the first
  // return, and shell's return makes it axe, shell again.
  EXPECT_EQ(f.entryNames(), (std::vector<std::string>{"axe", "shell"}));
  // Both flights run side by side; the second neither replaces the first nor waits for it.
  EXPECT_EQ(icons().size(), 2u);
  f.seconds(0.6);
  EXPECT_EQ(f.entryNames(), (std::vector<std::string>{"axe", "shell"}));
  EXPECT_TRUE(f.entries().at(0)->visible());
  EXPECT_TRUE(f.entries().at(1)->visible());
  EXPECT_FALSE(c().bDragEndFlag());
}

TEST_F(Backpack, aDragEndingWhileAnUnlockedStoryStepRunsKeepsItsItemIfNoStepAnswersIt) {
  // A hook that answers with a bare story step, which does not lock the level.
  auto stone = f.item("stone");
  hooks(*stone).onDropOn = [this](const std::string&, const std::string&) { c().playStoryIndex(); };
  stateBangdingSelected(*stone);
  pickUp("axe");
  pickUp("shell");
  dragEntry(0, propCentre("stone"));  // axe used up; the answered mark stands for 0.5 s
  ASSERT_TRUE(c().isObj1AndObj2HaveEvent());
  dragEntry(0, kBackground);  // shell, on nothing, within that half second
  f.seconds(0.6);
  // The mark left by axe's step must not be taken as an answer to shell's drop. If it were, shell
  // would be lost although nothing used it.
  EXPECT_EQ(f.entryNames(), std::vector<std::string>{"shell"});
}

TEST_F(Backpack, aFlightAfterTheSceneChangedEndsWithoutTouchingTheLevel) {
  f.tap(*f.item("axe"));
  // Holding a reference keeps the entry alive past the scene change, so it can still be looked at
  // below.
  auto entry = f.entries().at(0);
  f.app().scenes().load("Main");
  f.frames(1);
  EXPECT_TRUE(icons().empty());
  f.seconds(0.6);
  // The entry was hidden for the flight and is shown only by its landing, so staying hidden means
  // the landing step did not run on the level that was left.
  EXPECT_FALSE(entry->visible());
}

}  // namespace
}  // namespace game
