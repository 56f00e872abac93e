// The story list on the booted game: each tile's story and seen page from the store, the hidden
// third tile, and a tapped tile clearing the whole root before its comic loads, which then goes
// back to the main menu.
#include "game/menus/UI_UIStorys.h"

#include <string>

#include <gtest/gtest.h>

#include "game/core/GameBoot.h"
#include "game/core/Panels.h"
#include "game/core/Prefs.h"
#include "game/flow/GameController.h"
#include "game/menus/ComicScenes.h"
#include "game/menus/UI_storyitem.h"
#include "gui/Controller.h"
#include "gui/List.h"

namespace UIVeltrum {
namespace {

using game::Prefs;
using game::test::GameBoot;

struct StoryList : ::testing::Test {
  GameBoot boot;
  gui::Ref<UI_UIStorys> list;

  StoryList() { boot.skipToMenu(); }

  void open() {
    list = UI_UIStorys::CreateInstance();
    ASSERT_TRUE(list);
    game::showOnRoot(list);
    list->Init();
    boot.frames(1);
  }
  gui::Ref<UI_storyitem> tile(int i) { return std::dynamic_pointer_cast<UI_storyitem>(list->m_n53->getChildAt(i)); }
  const std::string& pending() {
    static const std::string none;
    const auto& p = boot.app().scenes().pendingLoad();
    return p ? *p : none;
  }
};

TEST_F(StoryList, eachTileOpensItsStoryOnTheSeenPageOfTheStore) {
  struct Case {
    bool story1, story2;
    int page0, page1;
  };
  const Case cases[] = {{false, false, 0, 0}, {true, false, 1, 0}, {false, true, 0, 2}, {true, true, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seen " << c.story1 << c.story2);
    Prefs::setIsStory01Played(c.story1);
    Prefs::setIsStory02Played(c.story2);
    open();
    ASSERT_EQ(list->m_n53->numItems(), 3);
    EXPECT_EQ(tile(0)->NumberId, 1);
    EXPECT_EQ(tile(1)->NumberId, 2);
    EXPECT_EQ(tile(0)->m_c1->selectedIndex(), c.page0);
    EXPECT_EQ(tile(1)->m_c1->selectedIndex(), c.page1);
    EXPECT_TRUE(tile(0)->visible());
    EXPECT_TRUE(tile(1)->visible());
    EXPECT_FALSE(tile(2)->visible());
    list->dispose();
  }
}

TEST_F(StoryList, theTwoTilesSitInTheMiddleOfTheScreen) {
  open();
  const float left = tile(0)->localToRoot({0, 0}).x;
  const float right = tile(1)->localToRoot({tile(1)->width(), 0}).x;
  EXPECT_NEAR((left + right) / 2, boot.root().width() / 2, 1.0f);
}

TEST_F(StoryList, aTappedTileLeavesNothingOnTheRootBeforeItsStoryLoads) {
  Prefs::setIsStory02Played(true);
  auto other = std::make_shared<gui::Component>();
  boot.root().addChild(other);  // the menu, or a panel over it
  open();
  boot.game().isFromStoryList = false;
  boot.frames(30);  // the list's own opening motion
  gui::Ref<UI_storyitem> second = tile(1);
  boot.tap(*second);
  // The tap's release ran the frame in which the change was asked for; the comic loads on the next.
  EXPECT_TRUE(boot.game().isFromStoryList);
  EXPECT_TRUE(list->isDisposed());
  EXPECT_TRUE(other->isDisposed());
  boot.frames(1);
  EXPECT_EQ(boot.scene(), "ManHua02");
}

TEST_F(StoryList, theRootIsEmptyTheMomentTheStoryIsAskedForAndTheStoryGoesBackToTheMenu) {
  open();
  list->m_UI_storyitem = tile(0);
  list->showStoryDetail();
  EXPECT_EQ(boot.root().numChildren(), 0);
  EXPECT_EQ(pending(), "ManHua01");
  boot.frames(1);
  ASSERT_EQ(boot.scene(), "ManHua01");
  // From the list the prologue does not go on to level 1.
  boot.seconds(game::comicSceneSettings("ManHua01")->waitTime + 0.6);
  EXPECT_EQ(boot.scene(), "Main");
  EXPECT_EQ(boot.countOnRoot("UIWhichDay"), 0);
}

TEST_F(StoryList, aTileThatNamesNoStoryLeavesTheScreenAsItIs) {
  open();
  auto stray = tile(2);
  stray->NumberId = 0;
  list->m_UI_storyitem = stray;
  list->showStoryDetail();
  EXPECT_FALSE(list->isDisposed());
  EXPECT_FALSE(boot.game().isFromStoryList);
  EXPECT_EQ(pending(), "");
}

}  // namespace
}  // namespace UIVeltrum
