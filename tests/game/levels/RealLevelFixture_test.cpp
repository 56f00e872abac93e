// The real-level fixture: a level scene as the game builds it, its script reachable and typed,
// real taps and drags from the backpack reaching the script's props, the store readable.

#include "game/levels/RealLevelFixture.h"

#include "game/levels/levelyasuobinggan.h"

namespace game::test {
namespace {

TEST(RealLevelFixture, opensALevelSceneWithItsRealScriptAndContent) {
  RealLevelFixture f;
  f.openLevel(1);
  EXPECT_EQ(f.scene(), "Level_yasuobinggan");
  auto content = f.content<levelyasuobinggan>();
  ASSERT_TRUE(content);
  EXPECT_TRUE(content->m_stone->visible());
  EXPECT_EQ(f.script<levelyasuobinggan>().mStoryState, YasuobingganStory::init);
  EXPECT_TRUE(f.entryNames().empty());
}

TEST(RealLevelFixture, aTappedItemLandsInTheBackpackAndDragsOntoAProp) {
  RealLevelFixture f;
  f.openLevel(1);
  f.seconds(2.5);  // the level-intro panel goes
  auto content = f.content<levelyasuobinggan>();
  f.controller().onBtnLeftClicked();  // the branch lies in the left view
  f.seconds(0.6);
  f.tap(*content->m_shuzhi);
  f.seconds(0.6);
  const auto names = f.entryNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "shuzhi");
  f.controller().onBtnRightClicked();
  f.seconds(0.6);
  ASSERT_TRUE(f.dragToProp("shuzhi", *content->m_stone));
  f.seconds(0.1);
  EXPECT_FALSE(content->m_stone->visible()) << "the branch moved the stone: the script's drop handler ran";
  EXPECT_TRUE(content->m_t3->playing());
}

TEST(RealLevelFixture, readsTheStoresDictionariesAsJson) {
  RealLevelFixture f;
  EXPECT_TRUE(f.dict("LevelsState").is_object());
  EXPECT_TRUE(f.dict("NoSuchKey").empty());
  EXPECT_GT(f.stamina(), 0);
}

}  // namespace
}  // namespace game::test
