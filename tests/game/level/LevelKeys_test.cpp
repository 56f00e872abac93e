// The keyboard in a level: Tab walks a focus ring over what a finger could tap in the view and
// the backpack, Enter taps it as a finger would, 1-4 select entries, Esc lets a selection go,
// the arrows pan; the ring never sits on something hidden, covered or out of view.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "game/level/ComponentEx.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFixture.h"
#include "game/level/LevelKeys.h"
#include "gui/Component.h"
#include "gui/List.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::LevelFixture;

// Opens level 1 and turns its stone into a drop target that writes down what was dropped on it.
// The tests press keys through the app's own input, then compare the focus ring with what a finger
// would have done, so they cover the path from key event to tap and not just the focus list.
struct Keys : ::testing::Test {
  LevelFixture f;
  std::vector<std::string> drops;

  Keys() {
    f.openLevel(1);
    auto stone = f.item("stone");
    hooks(*stone).onDropOn = [this](const std::string& dragged, const std::string&) {
      drops.push_back(dragged);
      // Plays a story after the drop, as a level's own reaction would, so the drop runs through
      // the controller like a real one.
      f.controller().playTransIndex(f.level().story("t1"), false);
    };
    stateBangdingSelected(*stone);
  }
  LevelKeys& keys() { return f.controller().keys(); }
  // A key, then the frames its tap (if any) needs.
  void key(const std::string& name, bool shift = false) {
    engine::KeyEvent e;
    e.name = name;
    e.shift = shift;
    f.app().injectKey(e);
    f.frames(2);
  }
  // An empty name stands for no focus, so a comparison with an item's name fails plainly and no
  // null is followed.
  std::string focusedName() {
    auto o = keys().focused();
    return o ? o->name() : "";
  }
  // Tab until the ring is on `name`; false when it went round without finding it.
  bool tabTo(const std::string& name) {
    // The longest walk in these tests has seven stops, so twenty presses go round more than twice.
    // Tab is pressed before the first look: if the ring is already on the name, it goes once round
    // before it is found.
    for (int i = 0; i < 20; ++i) {
      key("Tab");
      if (focusedName() == name) return true;
    }
    return false;
  }
  // An assertion that fails here leaves only this helper, and the calling test carries on. The
  // wait at the end gives the item time to reach the backpack.
  void pickUpByKeys(const std::string& name) {
    ASSERT_TRUE(tabTo(name));
    key("Return");
    f.seconds(0.55);
  }
};

TEST_F(Keys, noRingShowsUntilAKeyMovesTheFocus) {
  // Frames alone must not bring up a ring, so some run before the first key.
  f.frames(2);
  EXPECT_EQ(keys().ring(), nullptr);
  key("Tab");
  ASSERT_TRUE(keys().ring());
  EXPECT_EQ(keys().focused(), keys().tappables().front());
}

TEST_F(Keys, tabWalksTheViewLeftToRightThenTheBackpackAndShiftTabWalksBack) {
  // Picked up with a finger, so the backpack has an entry while the ring has not been placed yet.
  // The first Tab then lands on the axe, the first of the list.
  f.tap(*f.item("gem"));
  f.seconds(0.55);
  std::vector<std::string> order;
  for (const auto& o : keys().tappables()) order.push_back(o->name());
  EXPECT_EQ(order, (std::vector<std::string>{"axe", "stone", "shuzhi", "yezi", "shell", "gem", "comTrash"}));
  key("Tab");
  key("Tab");
  EXPECT_EQ(focusedName(), "stone");
  key("Tab", true);
  EXPECT_EQ(focusedName(), "axe");
  key("Tab", true);
  EXPECT_EQ(focusedName(), "comTrash") << "round from the first to the last";
}

TEST_F(Keys, theRingSurroundsWhatItIsOn) {
  ASSERT_TRUE(tabTo("shuzhi"));
  const auto ring = keys().ring();
  const auto item = f.item("shuzhi");
  ASSERT_TRUE(ring);
  // The item's position is relative to its parent, so its corner is converted to root coordinates
  // before it is compared with the ring's.
  const engine::Vec2 at = item->localToRoot({0, 0});
  EXPECT_LT(ring->x(), at.x);
  EXPECT_LT(ring->y(), at.y);
  EXPECT_GT(ring->x() + ring->width(), at.x + item->width());
  EXPECT_GT(ring->y() + ring->height(), at.y + item->height());
  EXPECT_FALSE(ring->touchable()) << "it never takes a finger";
}

TEST_F(Keys, enterTapsTheFocusedItemAsAFingerWould) {
  pickUpByKeys("yezi");
  EXPECT_EQ(f.entryNames(), std::vector<std::string>{"yezi"});
  // A picked-up item may be gone from the lookup or still be found as a disposed object; both
  // count as having left the scene.
  EXPECT_TRUE(f.item("yezi") == nullptr || f.item("yezi")->isDisposed());
  EXPECT_NE(focusedName(), "yezi") << "the ring has moved on from what left the scene";
  EXPECT_TRUE(keys().ring());
}

TEST_F(Keys, anEntryThenATargetIsTheKeyboardsTapThenTap) {
  pickUpByKeys("axe");
  // An entry keeps the name of its item, so the same search that found the axe in the scene now
  // finds it in the backpack. Moving the ring on to the stone must not drop the selection made
  // here.
  ASSERT_TRUE(tabTo("axe")) << "the entry in the backpack";
  key("Return");
  EXPECT_TRUE(f.controller().selection().selected());
  ASSERT_TRUE(tabTo("stone")) << "the ring reaches the props under the selection";
  key("Return");
  EXPECT_EQ(drops, std::vector<std::string>{"axe"});
  f.seconds(0.6);
  EXPECT_TRUE(f.entries().empty());
}

TEST_F(Keys, digitsSelectEntriesAndEscapeLetsGoBeforeItPauses) {
  pickUpByKeys("axe");
  pickUpByKeys("shell");
  // Digits count from 1 and entries from 0, so this key selects the shell, the second one picked
  // up. The ring goes along with the selection.
  key("2");
  EXPECT_EQ(f.controller().selection().selected(), f.entries().at(1));
  EXPECT_EQ(focusedName(), "shell");
  key("5");
  EXPECT_EQ(f.controller().selection().selected(), f.entries().at(1)) << "no fifth entry";
  key("Escape");
  EXPECT_EQ(f.controller().selection().selected(), nullptr);
  EXPECT_EQ(f.topmost<UIVeltrum::UI_UIPause>(), nullptr) << "the first Esc only lets go";
  key("Escape");
  EXPECT_TRUE(f.topmost<UIVeltrum::UI_UIPause>()) << "the next one pauses";
}

TEST_F(Keys, theRingHidesWhileCoveredAndComesBackOnTheSameThing) {
  ASSERT_TRUE(tabTo("shell"));
  f.controller().playStoryIndex(true);  // the input block over the level
  f.frames(1);
  EXPECT_EQ(keys().ring(), nullptr);
  key("Return");
  // The focus is remembered while the ring is hidden, so Return has to check for the cover itself;
  // otherwise the shell would be picked up through the block.
  EXPECT_EQ(f.entries().size(), 0u) << "nothing under the block is tapped";
  f.controller().unlockLevel();
  f.frames(1);
  EXPECT_TRUE(keys().ring());
  EXPECT_EQ(focusedName(), "shell");
}

TEST_F(Keys, theArrowsPanAndTheRingFollowsIntoTheNewView) {
  // Puts one entry into the backpack, which stays in reach on every view. It is what the ring can
  // move to when the axe goes out of view.
  pickUpByKeys("gem");
  ASSERT_TRUE(tabTo("axe"));
  key("Right");
  f.seconds(0.6);
  EXPECT_EQ(f.controller().mSceneType(), SceneType::onRight);
  ASSERT_TRUE(keys().focused());
  EXPECT_EQ(focusedName(), "gem") << "the scene's things are out of view: the backpack's entry takes the ring";
  key("Left");
  f.seconds(0.6);
  EXPECT_EQ(f.controller().mSceneType(), SceneType::onMiddle);
}

TEST_F(Keys, keysDoNothingUnderAPanel) {
  ASSERT_TRUE(tabTo("axe"));
  f.controller().configQuestion();
  // The ring is checked after a frame has run with the panel open.
  f.frames(1);
  EXPECT_EQ(keys().ring(), nullptr);
  key("Right");
  f.seconds(0.6);
  EXPECT_EQ(f.controller().mSceneType(), SceneType::onMiddle) << "the arrow is under the panel";
  key("Return");
  EXPECT_TRUE(f.entries().empty());
}

}  // namespace
}  // namespace game
