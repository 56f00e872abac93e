/*
 * Drives the achievement book on a booted game and compares what it shows with what is stored. Two
 * separate entries feed it: the ending state, where 1 means reached, and the new flags, where 1
 * marks a new win and -1 a new loss. Values go in as JSON text before open() is called, because
 * the book reads them when Init() fills its lists. From there the tests read tiles, counts and
 * badges, or tap a tile to open its detail, which can clear that ending's flag.
 */
#include "game/menus/UI_UIAchievement.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "game/core/GameBoot.h"
#include "game/core/Prefs.h"
#include "game/level/UIInterface.h"
#include "game/menus/UI_achieveitem.h"
#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/Image.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/TextField.h"

namespace UIVeltrum {
namespace {

// The real ending table: 20 success endings, 27 failure endings.
constexpr int kSuccessEndings = 20;
// The texts "0/20" and "0/27" in the cases below repeat these counts, so a longer table means
// changing both.
constexpr int kFailureEndings = 27;

// The achievement book opened over the menu of a booted game, as the menu's button opens it,
// on whatever the test put in the store first.
class AchievementBook : public ::testing::Test {
 protected:
  AchievementBook() { boot_.skipToMenu(); }

  // The book goes onto the root before Init() fills it, and the wait keeps taps from landing on a
  // book still zooming. Null when the book cannot be made, which the tests check before using it.
  gui::Ref<UI_UIAchievement> open() {
    auto book = UI_UIAchievement::CreateInstance();
    if (!book) return nullptr;
    game::ShowUI(*book);
    book->Init();
    boot_.seconds(0.5);  // the book's opening zoom is over
    return book;
  }

  // The text is stored as given, unparsed, which lets tests put in a damaged entry too.
  void setState(const std::string& json) { game::Prefs::setAchievementsState(json); }
  void setNew(const std::string& json) { game::Prefs::setAchievementsIsNew(json); }

  static gui::Ref<UI_achieveitem> tile(const gui::Ref<gui::List>& list, int index) {
    return std::dynamic_pointer_cast<UI_achieveitem>(list->getChildAt(index));
  }
  static gui::Ref<UI_achieveitem> tileOf(const gui::Ref<gui::List>& list, const std::string& key) {
    for (int i = 0; i < list->numChildren(); ++i) {
      auto t = tile(list, i);
      if (t && t->mAchievements.Index == key) return t;
    }
    return nullptr;
  }
  // A missing object counts as not shown: it fails an EXPECT_TRUE but passes an EXPECT_FALSE.
  static bool shows(const gui::Ref<gui::Object>& object) { return object && object->visibleInGroups(); }
  // The badge's number, or "hidden".
  static std::string badge(const gui::Ref<UI_RedPointTip>& tip) {
    return tip->visible() ? tip->m_lblNum->text() : "hidden";
  }

  // The topmost detail panel on the root, or null.
  gui::Ref<UI_UIAchievementDetail> detail() { return boot_.onRoot<UI_UIAchievementDetail>("UIAchievementDetail"); }
  // A finger on the tile, the list's item click and the detail's opening zoom.
  void tapTile(const gui::Ref<UI_achieveitem>& t) {
    boot_.tap(*t);
    boot_.seconds(0.4);
  }

  game::test::GameBoot boot_;
};

TEST_F(AchievementBook, splitsTheTableIntoSuccessAndFailureListsInTableOrder) {
  auto book = open();
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->m_n100->numChildren(), kSuccessEndings);
  ASSERT_EQ(book->m_n68->numChildren(), kFailureEndings);
  EXPECT_EQ(tile(book->m_n100, 0)->mAchievements.Index, "yasuobinggan_1");
  EXPECT_EQ(tile(book->m_n100, 1)->mAchievements.Index, "gutou_1");
  EXPECT_EQ(tile(book->m_n68, 0)->mAchievements.Index, "gutou_-1");
  EXPECT_EQ(tile(book->m_n68, 3)->mAchievements.Index, "yezi_-2");
  // Tiles are numbered within their own list.
  EXPECT_EQ(tile(book->m_n100, 0)->m_n56->text(), "1");
  EXPECT_EQ(tile(book->m_n68, kFailureEndings - 1)->m_n56->text(), std::to_string(kFailureEndings));
  // The Type text decides the list: "0" goes to the failures, anything else to the successes.
  for (const auto& ending : book->AchievementsListOfLose) EXPECT_EQ(ending.Type, "0");
  for (const auto& ending : book->AchievementsListOfClear) EXPECT_NE(ending.Type, "0");
}

TEST_F(AchievementBook, countsTheReachedEndingsOfEachList) {
  struct Case {
    const char* state;
    const char* clearCount;
    const char* loseCount;
  };
  // The second row reaches three endings whose keys end in _1 and seven ending in _-1 or _-2,
  // hence 3/20 and 7/27.
  const std::vector<Case> cases = {
      {"{}", "0/20", "0/27"},
      {R"({"yasuobinggan_1":1,"gutou_1":1,"gutou_-1":1,"yezi_1":1,"yezi_-1":1,"yezi_-2":1,"buyu_-1":1,)"
       R"("fish2_-1":1,"fish2_-2":1,"ufo_-1":1})",
       "3/20", "7/27"},
      // Only 1 means reached; 0 and other values do not count.
      {R"({"gutou_1":0,"shenghuo_1":2,"gutou_-1":-1,"yezi_-1":1})", "0/20", "1/27"},
  };
  for (const auto& c : cases) {
    setState(c.state);
    auto book = open();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_n101->text(), c.clearCount) << c.state;
    EXPECT_EQ(book->m_n83->text(), c.loseCount) << c.state;
    game::RemoveUI(*book);
  }
}

TEST_F(AchievementBook, aTileShowsItsPictureOnceReachedAndTheNewBadgeOnlyForItsOwnKind) {
  // yezi_-2 is stored as 0 and leiyutian_1 not at all; both must show as not reached, although
  // leiyutian_1 and yezi_-2 each carry the flag of their own kind.
  setState(R"({"gutou_1":1,"yezi_1":1,"shenghuo_1":1,"gutou_-1":1,"yezi_-1":1,"yezi_-2":0})");
  setNew(R"({"gutou_1":1,"yezi_1":-1,"shenghuo_1":0,"leiyutian_1":1,"gutou_-1":-1,"yezi_-1":1,"yezi_-2":-1})");
  struct Case {
    const char* key;
    bool success;
    bool picture, badge;
  };
  const std::vector<Case> cases = {
      {"gutou_1", true, true, true},        // reached, new win
      {"yezi_1", true, true, false},        // reached, flagged as a new loss
      {"shenghuo_1", true, true, false},    // reached, looked at
      {"gutou_-1", false, true, true},      // reached, new loss
      {"yezi_-1", false, true, false},      // reached, flagged as a new win
      // Not reached: the question mark and the not-collected mark, whatever the flag says.
      {"leiyutian_1", true, false, false},  // absent from the state
      {"yezi_-2", false, false, false},     // state 0
  };
  auto book = open();
  ASSERT_NE(book, nullptr);
  for (const auto& c : cases) {
    auto t = tileOf(c.success ? book->m_n100 : book->m_n68, c.key);
    ASSERT_NE(t, nullptr) << c.key;
    EXPECT_EQ(shows(t->m_achieveitem), c.picture) << c.key;
    // The picture has its url even while the question mark stands in for it, and it is not greyed
    // in the list; an ending not reached is greyed in the detail instead.
    EXPECT_FALSE(t->m_achieveitem->grayed()) << c.key;
    EXPECT_EQ(t->m_achieveitem->url(), t->mAchievements.TipURL) << c.key;
    EXPECT_EQ(shows(t->m_wenhao), !c.picture) << c.key;
    EXPECT_EQ(shows(t->m_weishouji), !c.picture) << c.key;
    EXPECT_EQ(shows(t->m_lblWeishouji), !c.picture) << c.key;
    EXPECT_EQ(shows(t->m_n54), c.badge) << c.key;
  }
}

TEST_F(AchievementBook, eachTabBadgeCountsTheNewEndingsOfItsKindAndHidesAtNone) {
  struct Case {
    const char* isNew;
    const char* left;
    const char* right;
  };
  const std::vector<Case> cases = {
      {"{}", "hidden", "hidden"},
      {R"({"gutou_1":0,"gutou_-1":0})", "hidden", "hidden"},
      {R"({"gutou_1":1,"yezi_1":1,"yezi_-1":-1})", "2", "1"},
      {R"({"gutou_1":1,"yezi_1":0})", "1", "hidden"},
      // A flag counts on the badge of its value, even on an ending of the other kind.
      {R"({"gutou_1":-1,"yezi_-1":-1,"yezi_-2":1})", "1", "2"},
      // Keys the table does not have and values other than 1 and -1 count nowhere.
      {R"({"oldlevel_1":1,"oldlevel_-1":-1,"gutou_1":5})", "hidden", "hidden"},
  };
  // This test stores no reached ending, so the badges go by the flags alone. A tile's mark asks
  // for more: state 1 and the flag of its own kind. A success flagged -1 therefore adds to the
  // right badge while its tile stays unmarked.
  for (const auto& c : cases) {
    setNew(c.isNew);
    auto book = open();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(badge(book->m_comRedPointTipLeft), c.left) << c.isNew;
    EXPECT_EQ(badge(book->m_comRedPointTipRight), c.right) << c.isNew;
    game::RemoveUI(*book);
  }
}

TEST_F(AchievementBook, theTabButtonsMarkTheListOnShow) {
  auto book = open();
  ASSERT_NE(book, nullptr);
  // The button of the list on show is disabled, so which one takes taps tells which list is up:
  // m_n72 belongs to the success list, m_n103 to the failures.
  EXPECT_FALSE(book->m_n72->enabled());
  EXPECT_TRUE(book->m_n103->enabled());
  EXPECT_TRUE(shows(book->m_n100) && !shows(book->m_n68)) << "the success list shows first";

  boot_.tap(*book->m_n103);
  EXPECT_EQ(book->m_c1->selectedIndex(), 1);
  EXPECT_TRUE(shows(book->m_n68));
  EXPECT_FALSE(shows(book->m_n100));
  EXPECT_TRUE(book->m_n72->enabled());
  EXPECT_FALSE(book->m_n103->enabled());

  boot_.tap(*book->m_n103);
  EXPECT_EQ(book->m_c1->selectedIndex(), 1) << "the tab on show takes no tap";
  boot_.tap(*book->m_n72);
  EXPECT_EQ(book->m_c1->selectedIndex(), 0);
  EXPECT_FALSE(book->m_n72->enabled());
  EXPECT_TRUE(book->m_n103->enabled());
}

TEST_F(AchievementBook, theDetailOfANewEndingShowsItAndClearsItsNewMark) {
  setState(R"({"gutou_1":1,"yezi_1":1,"gutou_-1":1})");
  setNew(R"({"gutou_1":1,"yezi_1":1,"gutou_-1":-1})");
  auto book = open();
  ASSERT_NE(book, nullptr);
  auto t = tileOf(book->m_n100, "gutou_1");
  ASSERT_TRUE(shows(t->m_n54));
  ASSERT_EQ(badge(book->m_comRedPointTipLeft), "2");

  // Emptied after the book is open, so the list compared below holds the sound of this one tap.
  boot_.app().audio().clearEffectsPlayed();
  tapTile(t);
  auto panel = detail();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(boot_.app().audio().effectsPlayed(), std::vector<std::string>{"buttonPress"}) << "a tile clicks as buttons do";
  EXPECT_EQ(panel->m_lblTitle->text(), boot_.data().getLevelName("gutou_1"));
  EXPECT_FALSE(panel->m_lblTitle->text().empty());
  EXPECT_EQ(panel->m_achieveitem->url(), t->mAchievements.TipURL);
  EXPECT_EQ(panel->m_txtWinContent->text(), t->mAchievements.Content);
  // The flag has to be read for the panel before it is cleared: the panel keeps the mark while the
  // stored value is already 0. The other order would open the detail without it.
  EXPECT_TRUE(shows(panel->m_n44)) << "the detail still says it is new";
  EXPECT_FALSE(panel->m_achieveitem->grayed());
  EXPECT_FALSE(shows(panel->m_lblWeishouji));
  EXPECT_FALSE(shows(t->m_n54)) << "the tile does not";
  EXPECT_EQ(boot_.data().getAchievementsIsNew("gutou_1"), 0);
  // One of the two wins has been looked at, so the left badge goes from 2 to 1; the loss flagged
  // -1 keeps the right one at 1.
  EXPECT_EQ(badge(book->m_comRedPointTipLeft), "1");
  EXPECT_EQ(badge(book->m_comRedPointTipRight), "1");

  boot_.tap(*panel->m_btnClose);
  EXPECT_TRUE(panel->isDisposed());
  EXPECT_EQ(detail(), nullptr);

  // Looked at once, it is no longer new anywhere.
  tapTile(t);
  ASSERT_NE(detail(), nullptr);
  EXPECT_FALSE(shows(detail()->m_n44));
  EXPECT_EQ(badge(book->m_comRedPointTipLeft), "1");
}

TEST_F(AchievementBook, theDetailCoversTheBookUntilClosed) {
  auto book = open();
  ASSERT_NE(book, nullptr);
  tapTile(tile(book->m_n100, 0));
  ASSERT_NE(detail(), nullptr);
  // Tiles and tabs lie under the detail's backdrop: a tap there opens nothing more.
  boot_.tap(*tile(book->m_n100, 3));
  boot_.tap(*book->m_n103);
  // A second detail would make this 2, and a tap reaching the tab would put the book on page 1.
  EXPECT_EQ(boot_.countOnRoot("UIAchievementDetail"), 1);
  EXPECT_EQ(book->m_c1->selectedIndex(), 0);
}

TEST_F(AchievementBook, theDetailOfAnEndingNotReachedChangesNoStoredValue) {
  setState(R"({"gutou_1":0})");
  setNew(R"({"gutou_1":1,"gutou_-1":-1})");
  // Kept as raw text, so even writing the same values back in another form would fail the
  // comparison.
  const std::string stateBefore = game::Prefs::AchievementsState();
  const std::string newBefore = game::Prefs::AchievementsIsNew();
  auto book = open();
  ASSERT_NE(book, nullptr);
  tapTile(tileOf(book->m_n100, "gutou_1"));
  auto panel = detail();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_txtWinContent->text(), tileOf(book->m_n100, "gutou_1")->mAchievements.Content);
  // The mark here follows the flag alone, while the tile in the list also needs the ending to be
  // reached.
  EXPECT_TRUE(shows(panel->m_n44)) << "its flag is not 0";
  EXPECT_TRUE(panel->m_achieveitem->grayed()) << "a picture not earned yet is grey";
  EXPECT_TRUE(shows(panel->m_lblWeishouji));
  EXPECT_EQ(game::Prefs::AchievementsState(), stateBefore);
  EXPECT_EQ(game::Prefs::AchievementsIsNew(), newBefore);
  EXPECT_EQ(badge(book->m_comRedPointTipLeft), "1");
}

TEST_F(AchievementBook, aDamagedEndingStateShowsEveryEndingNotReachedAndIsKept) {
  // The closing brace is missing, so nothing is taken from the text, not even the gutou_1 entry
  // that comes before the break.
  setState(R"({"gutou_1":1,"gutou_-1":"yes")");
  setNew(R"({"gutou_1":1})");
  const std::string damaged = game::Prefs::AchievementsState();
  auto book = open();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->m_n101->text(), "0/20");
  EXPECT_EQ(book->m_n83->text(), "0/27");
  EXPECT_TRUE(shows(tileOf(book->m_n100, "gutou_1")->m_wenhao));
  EXPECT_TRUE(boot_.app().log().contains("AchievementsState"));
  tapTile(tileOf(book->m_n100, "gutou_1"));
  ASSERT_NE(detail(), nullptr);
  EXPECT_EQ(game::Prefs::AchievementsState(), damaged) << "the book never writes the ending state";
  // Clearing waits for a state that reads as reached, so a damaged state costs the player no new
  // marks.
  EXPECT_EQ(boot_.data().getAchievementsIsNew("gutou_1"), 1) << "an ending read as not reached keeps its flag";
}

TEST_F(AchievementBook, aDamagedNewFlagEntryShowsNoBadgesAndIsLeftAsItIs) {
  setState(R"({"gutou_1":1,"gutou_-1":1})");
  setNew("not a dictionary");
  auto book = open();
  ASSERT_NE(book, nullptr);
  // The two entries are read apart: the intact state still counts one reached success beside
  // unreadable flags.
  EXPECT_EQ(book->m_n101->text(), "1/20");
  EXPECT_EQ(badge(book->m_comRedPointTipLeft), "hidden");
  EXPECT_EQ(badge(book->m_comRedPointTipRight), "hidden");
  EXPECT_FALSE(shows(tileOf(book->m_n100, "gutou_1")->m_n54));
  tapTile(tileOf(book->m_n100, "gutou_1"));
  ASSERT_NE(detail(), nullptr);
  EXPECT_FALSE(shows(detail()->m_n44));
  EXPECT_EQ(game::Prefs::AchievementsIsNew(), "not a dictionary") << "a flag read as 0 is not written";
}

TEST_F(AchievementBook, aTileGoneBeforeItsDetailOpensOpensNothing) {
  auto book = open();
  ASSERT_NE(book, nullptr);
  // Set by hand in place of the tap, since showAchievementDetail() works from the tile held here.
  // Disposing of that tile first stands for one removed between the tap and the detail.
  book->m_UI_achieveitem = tile(book->m_n100, 0);
  tile(book->m_n100, 0)->dispose();
  book->showAchievementDetail();
  EXPECT_EQ(detail(), nullptr);
}

TEST_F(AchievementBook, fillingAgainRebuildsTheListsFromTheStore) {
  auto book = open();
  ASSERT_NE(book, nullptr);
  setState(R"({"gutou_1":1})");
  book->Init();
  // The second Init() replaces the tiles instead of adding to them: 20 again and not 40. The
  // member list behind them is held to the same count.
  EXPECT_EQ(book->m_n100->numChildren(), kSuccessEndings);
  EXPECT_EQ(book->m_n68->numChildren(), kFailureEndings);
  EXPECT_EQ(book->m_n101->text(), "1/20");
  EXPECT_EQ(book->AchievementsListOfClear.size(), static_cast<std::size_t>(kSuccessEndings));
}

}  // namespace
}  // namespace UIVeltrum
