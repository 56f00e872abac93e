// Tap-then-tap: a tap on a backpack entry selects it, a tap on a target then drops the item there
// as a drag would (same hook, same rules for using it up, same flight back), and a tap on the same
// entry, another entry or empty ground changes or clears the selection.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio.h"

#include "game/level/ComponentEx.h"
#include "game/level/ItemSelection.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFixture.h"
#include "game/level/UI_compTrash.h"
#include "gui/List.h"
#include "gui/TextField.h"
#include "gui/Transition.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::LevelFixture;
using Drop = std::pair<std::string, std::string>;

// A point away from the props these tests use, so a tap here reaches no drop target.
constexpr engine::Vec2 kEmptySand{1000, 150};

// Two separate records tell how the stone was reached: drops holds calls of its drop hook,
// stoneTaps counts calls of its click hook. A tap that is handled as the wrong kind shows up in
// the other one.
struct Selection : ::testing::Test {
  LevelFixture f;
  std::vector<Drop> drops;
  int stoneTaps = 0;

  Selection() { f.openLevel(1); }
  LevelController& c() { return f.controller(); }
  ItemSelection& selection() { return c().selection(); }

  // The wait lets the pickup finish, because the tests index entries() right afterwards.
  void pickUp(const std::string& name) {
    f.tap(*f.item(name));
    f.seconds(0.55);
  }
  void tapEntry(std::size_t i) { f.tap(*f.entries().at(i)); }
  // The stone takes the axe for a story step and refuses anything else; a tap on it is counted.
  void wireStone() {
    auto stone = f.item("stone");
    hooks(*stone).onDropOn = [this](const std::string& dragged, const std::string& target) {
      drops.emplace_back(dragged, target);
      // Playing a story step is what marks the drop as used. For any other item the hook merely
      // records the call, and that makes it a refusal.
      if (dragged == "axe") c().playTransIndex(f.level().story("t1"), false);
    };
    stateBangdingSelected(*stone);
    hooks(*stone).onClicked = [this] { ++stoneTaps; };
    stateBangdingClicked(*stone);
  }
  // Searches everything played since the launch, so it tells that an effect sounded, not when.
  bool played(const char* effect) {
    const auto& all = f.app().audio().effectsPlayed();
    return std::find(all.begin(), all.end(), effect) != all.end();
  }
};

// Selecting puts a catcher into the level's content to take the next tap. Letting go must remove
// it as well, or it would go on taking taps meant for the props.
TEST_F(Selection, aTapLiftsTheEntryAndASecondTapLetsItGo) {
  pickUp("axe");
  tapEntry(0);
  const auto entry = f.entries().at(0);
  EXPECT_EQ(selection().selected(), entry);
  EXPECT_GT(entry->scaleX(), 1.1f) << "lifted";
  ASSERT_TRUE(selection().catcher());
  EXPECT_EQ(selection().catcher()->parent(), f.level().content().get()) << "over the scene, under the panel";
  tapEntry(0);
  EXPECT_EQ(selection().selected(), nullptr);
  EXPECT_EQ(selection().catcher(), nullptr);
  EXPECT_EQ(f.entryNames(), std::vector<std::string>{"axe"});
}

// The second tap selects the other entry directly, with no extra tap to clear the first.
TEST_F(Selection, aTapOnAnotherEntryMovesTheSelection) {
  pickUp("axe");
  pickUp("yezi");
  tapEntry(0);
  tapEntry(1);
  EXPECT_EQ(selection().selected(), f.entries().at(1));
  EXPECT_FLOAT_EQ(f.entries().at(0)->scaleX(), 1) << "the first one settles";
}

// Selection and dragging share the stone's "selected" transition. Its time scale therefore has to
// return to 1 on release, or the next drag would pulse at the slow rate.
TEST_F(Selection, theDropTargetsPulseWhileAnEntryIsSelected) {
  wireStone();
  pickUp("axe");
  const auto pulse = f.item("stone")->getTransition("selected");
  ASSERT_TRUE(pulse);
  tapEntry(0);
  EXPECT_TRUE(pulse->playing());
  EXPECT_LT(pulse->timeScale(), 1) << "faintly: slower than under a dragged item";
  tapEntry(0);
  EXPECT_FALSE(pulse->playing());
  EXPECT_EQ(pulse->timeScale(), 1);
}

// The full path of a used item: the tap goes to the drop hook with axe and stone, the hook plays
// t1, the controller reports an event for the pair, and within 0.6 s the entry is gone and nothing
// is selected.
TEST_F(Selection, aTapOnATargetActsAsADropThatAStoryStepUsesUp) {
  wireStone();
  pickUp("axe");
  tapEntry(0);
  f.tap(*f.item("stone"));
  EXPECT_EQ(drops, (std::vector<Drop>{{"axe", "stone"}})) << "the prop's drop hook, with the item's name";
  EXPECT_EQ(stoneTaps, 0) << "the second tap is the drop, not a tap on the prop";
  EXPECT_TRUE(c().isObj1AndObj2HaveEvent());
  EXPECT_TRUE(played("storyStep"));
  f.seconds(0.6);
  EXPECT_TRUE(f.entries().empty()) << "used up";
  EXPECT_EQ(selection().selected(), nullptr);
}

// The refused item gives up its place: shuzhi was first and comes back behind yezi. Its entry is
// in the list at once but stays invisible until the flight ends, so list membership alone does not
// mean it can be seen.
TEST_F(Selection, aTargetThatRefusesTheItemSendsItBackToTheEnd) {
  wireStone();
  pickUp("shuzhi");
  pickUp("yezi");
  tapEntry(0);
  f.tap(*f.item("stone"));
  EXPECT_EQ(drops, (std::vector<Drop>{{"shuzhi", "stone"}}));
  EXPECT_TRUE(played("dropRefused"));
  EXPECT_EQ(f.entryNames(), (std::vector<std::string>{"yezi", "shuzhi"}));
  EXPECT_FALSE(f.entries().at(1)->visible()) << "flying back";
  f.seconds(0.6);
  EXPECT_TRUE(f.entries().at(1)->visible());
  EXPECT_FALSE(c().bDragEndFlag()) << "the flight's end clears the guard as a drag's does";
}

// Empty ground is not a refusal: no hook runs and the axe keeps its entry.
TEST_F(Selection, aTapOnEmptyGroundOnlyLetsGo) {
  wireStone();
  pickUp("axe");
  tapEntry(0);
  f.tap(kEmptySand);
  EXPECT_EQ(selection().selected(), nullptr);
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(f.entryNames(), std::vector<std::string>{"axe"});
  // Without a selection the stone's own tap answers again.
  f.tap(*f.item("stone"));
  EXPECT_EQ(stoneTaps, 1);
  EXPECT_TRUE(drops.empty());
}

// The axe is selected but the leaf entry is dragged. Only the dragged item may reach the hook, so
// the drop names yezi alone and the axe's selection ends without a drop of its own.
TEST_F(Selection, aDragStartedMeanwhileEndsTheSelection) {
  wireStone();
  pickUp("axe");
  pickUp("yezi");
  tapEntry(0);
  f.drag(LevelFixture::centreOf(*f.entries().at(1)), LevelFixture::centreOf(*f.item("stone")));
  EXPECT_EQ(selection().selected(), nullptr);
  EXPECT_EQ(selection().catcher(), nullptr);
  EXPECT_EQ(drops, (std::vector<Drop>{{"yezi", "stone"}}));
}

// The entry leaves the backpack before the player has answered; the dialog's text comes from the
// tips table.
TEST_F(Selection, aTapOnTheTrashAsksAsADropThereWould) {
  pickUp("axe");
  tapEntry(0);
  f.tap(*c().levelPanel()->m_comTrash);
  EXPECT_TRUE(f.entries().empty()) << "off the backpack while the question is open";
  const auto question = f.topmost<UIVeltrum::UI_UIYesNo2>();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->m_lblContent->text(), f.data().getLocalValue("areYouSureToDropIt"));
  EXPECT_TRUE(f.app().log().contains("axe comTrash")) << "the item's name and the trash's";
}

// The hook disposes of the level while the tap that called it is still being handled. The frames
// afterwards give delayed work of the selection or a flight the chance to run against the disposed
// level.
TEST_F(Selection, aHookThatEndsTheLevelLeavesNothingBehind) {
  auto stone = f.item("stone");
  hooks(*stone).onDropOn = [this](const std::string&, const std::string&) { c().DisposeCurrentLevel(); };
  stateBangdingSelected(*stone);
  pickUp("axe");
  tapEntry(0);
  f.tap(*stone);
  EXPECT_EQ(f.level().disposals, 1);
  f.seconds(0.6);
}

}  // namespace
}  // namespace game
