// Level 20, the ship far away: the telescope makes the hero able to look out to sea; every tap
// on him opens the next look, closing the first brings the thought of the flag; the flag's turns
// stop at 135 degrees, and the angle it stands at when the second look is closed decides
// between the third look and the two failures. The telescope thrown away lies again where it
// was found; each ending is recorded and shown with its picture, text and events.

#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelwangyuanjing.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_20::UI_contentwangyuanjing>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kStory = 3.2;   // the longest story step has played out
constexpr double kEnding = 2.5;  // an ending's transition has reached its hook

struct Level20 {
  RealLevelFixture f;
  Content c;

  Level20() {
    f.openLevel(20);
    f.seconds(kIntro);
    c = f.content<levelwangyuanjing>();
  }
  levelwangyuanjing& script() { return f.script<levelwangyuanjing>(); }
  int view() { return c->m_c2->selectedIndex(); }

  // From the start: the telescope picked up on the left and given to the hero in the middle.
  void giveTheTelescope() {
    f.goTo(0);
    f.pickUp(c->m_wangyuanjing);
    f.goTo(1);
    ASSERT_TRUE(f.dragToProp("wangyuanjing", *c->m_n188));
    f.seconds(kStory);
  }
  void tapHero() {
    f.tap(*c->m_n186);
    f.seconds(0.3);
  }
  void turnFlag(int taps) {
    for (int i = 0; i < taps; ++i) {
      f.tap(*c->m_n185);
      f.seconds(0.1);
    }
  }
  // The first look taken and closed: the thought of the flag has come.
  void firstLook() {
    giveTheTelescope();
    tapHero();
    f.tap(*c->m_n183->m_n184);
    f.seconds(kStory);
  }
  // The flag turned `taps` times, then the second look opened.
  void secondLook(int taps) {
    firstLook();
    turnFlag(taps);
    tapHero();
  }
  void closeSecondLook() { f.tap(*c->m_n184->m_n185); }
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& t : {c->m_t0, c->m_t1, c->m_t2, c->m_t3, c->m_t5}) {
      if (t->playing()) names.push_back(t->name());
    }
    return names;
  }
};

TEST(levelwangyuanjing, theStartSendsItsEventsAndOpensNoLook) {
  Level20 l;
  EXPECT_TRUE(l.f.app().log().contains("analytics level event startlevel d20g"));
  EXPECT_TRUE(l.f.app().log().contains("analytics event jrrs20"));
  EXPECT_EQ(l.script().index, 1);
  EXPECT_EQ(l.script().rote, 0.0F);
  EXPECT_EQ(l.view(), 0);
  EXPECT_TRUE(l.c->m_wangyuanjing->visible());
  EXPECT_TRUE(l.c->m_n188->visible());
  for (const gui::Ref<gui::Object>& hidden : {gui::Ref<gui::Object>(l.c->m_n186), gui::Ref<gui::Object>(l.c->m_n177),
                                              gui::Ref<gui::Object>(l.c->m_n178), gui::Ref<gui::Object>(l.c->m_n183),
                                              gui::Ref<gui::Object>(l.c->m_n184), gui::Ref<gui::Object>(l.c->m_n182)}) {
    EXPECT_FALSE(hidden->visible()) << hidden->name();
  }
}

// The first tap leaves the flag flat; each further tap turns it 45 degrees on, and it stops at 135.
TEST(levelwangyuanjing, theFlagTurnsFortyFiveDegreesATapUpTo135) {
  Level20 l;
  const std::vector<float> angles = {0, 45, 90, 135, 135, 135};
  const std::vector<float> next = {45, 90, 135, 135, 135, 135};
  for (std::size_t tap = 0; tap < angles.size(); ++tap) {
    SCOPED_TRACE(tap + 1);
    l.turnFlag(1);
    EXPECT_EQ(l.c->m_n185->rotation(), angles[tap]);
    EXPECT_EQ(l.script().rote, next[tap]);
    EXPECT_TRUE(l.playing().empty()) << "a turn of the flag plays nothing";
  }
}

// Given the telescope the hero shows with it; a tap opens the first look, a second tap while it
// is open does nothing, closing it brings the thought of the flag, and the next tap opens the
// second look.
TEST(levelwangyuanjing, theHeroOpensTheLooksInTheirOrder) {
  Level20 l;
  l.f.goTo(0);
  l.f.pickUp(l.c->m_wangyuanjing);
  l.f.goTo(1);
  ASSERT_TRUE(l.f.dragToProp("wangyuanjing", *l.c->m_n188));
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t1"});
  l.f.seconds(kStory);
  EXPECT_FALSE(l.f.locked()) << "the telescope's step lets go of the input";
  EXPECT_EQ(l.f.entriesNamed("wangyuanjing"), 0) << "used up";
  EXPECT_TRUE(l.c->m_n186->visible());
  EXPECT_FALSE(l.c->m_n188->visible());

  l.tapHero();
  EXPECT_EQ(l.view(), 1);
  EXPECT_EQ(l.script().index, 2);
  EXPECT_TRUE(l.c->m_n183->visible());
  l.script().onHeroTapped();
  EXPECT_EQ(l.view(), 1) << "a look already open stays";
  EXPECT_EQ(l.script().index, 2);

  l.f.tap(*l.c->m_n183->m_n184);
  EXPECT_EQ(l.view(), 0);
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t5"});
  EXPECT_TRUE(l.c->m_n177->visible());
  EXPECT_TRUE(l.c->m_n178->visible());
  l.f.seconds(kStory);
  EXPECT_FALSE(l.f.locked());

  l.tapHero();
  EXPECT_EQ(l.view(), 2);
  EXPECT_EQ(l.script().index, 3);
  EXPECT_TRUE(l.c->m_n184->visible());
  EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
}

// The flag's angle when the second look is closed: upright opens the third look and ends
// nothing; flat is the failure -1, askew the failure -2.
TEST(levelwangyuanjing, theFlagsAngleDecidesWhatClosingTheSecondLookDoes) {
  struct Case {
    int taps;
    int view;      // after the close
    int ending;    // the ending index after the close
    std::vector<std::string> playing;
  };
  for (const Case& k : {Case{0, 0, -1, {"t2"}}, Case{1, 0, -1, {"t2"}}, Case{2, 0, -2, {"t3"}},
                        Case{3, 3, 0, {}}, Case{4, 0, -2, {"t3"}}, Case{7, 0, -2, {"t3"}}}) {
    SCOPED_TRACE(k.taps);
    Level20 l;
    l.secondLook(k.taps);
    l.closeSecondLook();
    EXPECT_EQ(l.view(), k.view);
    EXPECT_EQ(l.f.game().currentAchievementIndex, k.ending);
    EXPECT_EQ(l.playing(), k.playing);
    const auto views = l.f.controller().m_sceneChange().lock();
    ASSERT_TRUE(views);
    EXPECT_EQ(views->selectedIndex(), k.ending == 0 ? 1 : 2) << "an ending pans to the sea on the right";
  }
}

// Thrown away, the telescope lies again where it was found, and can be picked up.
TEST(levelwangyuanjing, theTelescopeThrownAwayLiesAgainWhereItWasFound) {
  Level20 l;
  l.f.goTo(0);
  const gui::Component* parent = l.c->m_wangyuanjing->parent();
  const auto at = l.c->m_wangyuanjing->position();
  l.f.pickUp(l.c->m_wangyuanjing);
  ASSERT_TRUE(l.f.throwAway("wangyuanjing"));
  EXPECT_EQ(l.f.entriesNamed("wangyuanjing"), 0);
  const auto laid = RealLevelFixture::liveChild(*parent, "wangyuanjing");
  ASSERT_TRUE(laid) << "without it no ending could be reached";
  EXPECT_NEAR(laid->position().x, at.x, 0.5);
  EXPECT_NEAR(laid->position().y, at.y, 0.5);
  l.f.pickUp(laid);
  EXPECT_EQ(l.f.entriesNamed("wangyuanjing"), 1) << "and it can be picked up again";
  l.f.goTo(1);
  ASSERT_TRUE(l.f.dragToProp("wangyuanjing", *l.c->m_n188));
  l.f.seconds(kStory);
  EXPECT_TRUE(l.c->m_n186->visible()) << "the telescope laid back still does its work";
}

// The two failures, from the second look: flat and askew.
TEST(levelwangyuanjing, eachFailureIsRecordedAndShownWithItsPictureAndEvents) {
  struct Case {
    const char* key;
    int index;
    int taps;  // on the flag before the second look
    const char* picture;
    const char* text;
    std::vector<std::string> events;  // in the order sent
  };
  const std::vector<Case> cases = {
      {"wangyuanjing_-1", -1, 1, "ui://fiachv01e20a", "旗子躺在地上没竖起来，船上的人什么也没看见，哼着小曲开走了。",
       {"analytics event sbrs20", "analytics level event faillevel d20g"}},
      {"wangyuanjing_-2", -2, 4, "ui://fiachv01e20b", "旗子歪歪斜斜，船长以为岛上在开派对，扔下一箱气球就开走了。",
       {"analytics level event faillevel d20g", "analytics event sbrs20"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.key);
    Level20 l;
    l.secondLook(k.taps);
    l.f.expectEndingPlays([&] { l.closeSecondLook(); }, {k.key, k.index, k.picture, k.text}, k.events,
                          {"wangyuanjing_1", "wangyuanjing_-1", "wangyuanjing_-2"}, "", kEnding + 1.1);
  }
}

// The good ending, from the third look: recorded, new and shown with its picture and text; the
// last level of the chapter opens no level and gives no stamina.
TEST(levelwangyuanjing, theGoodEndingIsRecordedAndOpensNoLevelAndGivesNoStamina) {
  Level20 l;
  l.secondLook(3);
  l.closeSecondLook();
  l.f.seconds(0.3);
  const auto levelsBefore = l.f.dict("LevelsState");
  const int staminaBefore = l.f.stamina();
  const auto linesBefore = l.f.app().log().lines().size();
  l.f.tap(*l.c->m_n182->m_n183);
  EXPECT_EQ(l.f.game().currentAchievementIndex, 1);
  EXPECT_TRUE(l.f.locked()) << "the ending locks the level";
  EXPECT_EQ(l.f.analyticsSince(linesBefore),
            (std::vector<std::string>{"analytics event tgrs20", "analytics level event sucesslevel d20g"}));
  l.f.seconds(kEnding + 1.1);
  EXPECT_EQ(l.f.dict("AchievementsState")["wangyuanjing_1"], 1);
  EXPECT_EQ(l.f.dict("AchievementsIsNew")["wangyuanjing_1"], 1);
  EXPECT_EQ(l.f.dict("AchievementsState").value("wangyuanjing_-1", 0), 0);
  EXPECT_EQ(l.f.dict("AchievementsState").value("wangyuanjing_-2", 0), 0);
  const auto panel = l.f.endingPanel();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->win);
  EXPECT_EQ(panel->picture, "ui://fiachv01e20w");
  EXPECT_EQ(panel->text, "旗子笔直地竖着，远方的船看到信号调头驶来，大家终于要离开这座健忘岛了！");
  EXPECT_EQ(l.f.dict("LevelsState"), levelsBefore) << "no level follows the chapter's last";
  EXPECT_EQ(l.f.stamina(), staminaBefore);
}

}  // namespace
}  // namespace game::test
