// Level 15, the combination lock: the three columns' counters turning round nine faces and the
// combination tested on every column tap, the latches the rings lift, a pillar taking one ring,
// the shrub's one shovel, the hammer's own picture, items thrown into the trash lying again where
// they were found, and the endings' records, panels and events (the hammer on the middle or right
// column sends none).

#include <functional>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelmaya.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_15::UI_contentmaya>;
using Column = gui::Ref<Level_15::UI_zhongzhu1>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
constexpr double kStory = 3.2;   // the longest story step has played out
constexpr double kEnding = 2.6;  // an ending's transition has reached its hook
constexpr double kTurn = 0.3;    // a column's own turn has played

struct Level15 {
  RealLevelFixture f;
  Content c;

  Level15() {
    f.openLevel(15);
    f.seconds(kIntro);
    c = f.content<levelmaya>();
  }
  levelmaya& script() { return f.script<levelmaya>(); }

  void goTo(int view) { f.goTo(view); }
  void give(const std::string& item, const gui::Object& prop, double wait = kStory) {
    ASSERT_TRUE(f.dragToProp(item, prop));
    f.seconds(wait);
  }
  void tapColumn(const Column& column, int taps = 1) {
    for (int i = 0; i < taps; ++i) {
      f.tap(*column);
      f.seconds(kTurn);
    }
  }
  // The shrub's shovel, picked up; ends in the left view.
  void findTheShovel() {
    goTo(0);
    f.tap(*c->m_guanmucong1);
    f.seconds(kStory);
    f.pickUp(c->m_chanzi3);
  }
  // The two rings dug out of the mound, lying beside it; ends in the left view.
  void digTheRings() {
    findTheShovel();
    give("chanzi3", *c->m_tudui3);
  }
  // Both rings in their pillars, both latches lifted; ends in the middle view.
  void liftTheLatches() {
    digTheRings();
    f.pickUp(c->m_yuanhuan1);
    f.pickUp(c->m_yuanhuan2);
    goTo(2);
    give("yuanhuan1", *c->m_zuoshizhu);
    give("yuanhuan2", *c->m_zhongshizhu);
    goTo(1);
  }
  std::vector<gui::Ref<gui::Transition>> steps() {
    return {c->m_t1, c->m_t2, c->m_t3, c->m_t4, c->m_t5, c->m_t12, c->m_t13, c->m_t14, c->m_t15};
  }
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& t : steps()) {
      if (t->playing()) names.push_back(t->name());
    }
    return names;
  }
  std::vector<int> faces() {
    return {c->m_zuozhu1->m_c1->selectedIndex(), c->m_zhongzhu1->m_c1->selectedIndex(),
            c->m_youzhu1->m_c1->selectedIndex()};
  }
  std::vector<int> counters() { return {script().ClickedTimes2, script().ClickedTimes, script().ClickedTimes3}; }
};

TEST(levelmaya, theStartSendsItsEventsAndShowsTheColumnsOnTheirFirstFaceBehindTheLatches) {
  Level15 l;
  EXPECT_TRUE(l.f.app().log().contains("analytics level event startlevel d15g"));
  EXPECT_TRUE(l.f.app().log().contains("analytics event jrrs15"));
  EXPECT_EQ(l.counters(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(l.faces(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(l.script().isclick);
  EXPECT_EQ(l.script().mStoryState, MayaStory::init);
  // Each column knows which it is: its carved mark.
  EXPECT_EQ(l.c->m_zuozhu1->m_c2->selectedIndex(), 0);
  EXPECT_EQ(l.c->m_zhongzhu1->m_c2->selectedIndex(), 1);
  EXPECT_EQ(l.c->m_youzhu1->m_c2->selectedIndex(), 2);
  EXPECT_EQ(l.c->m_youzhu1->m_n3->text(), "右");
  for (const gui::Ref<gui::Component>& hidden :
       {gui::Ref<gui::Component>(l.c->m_chanzi3), gui::Ref<gui::Component>(l.c->m_yuanhuan1),
        gui::Ref<gui::Component>(l.c->m_yuanhuan2)}) {
    EXPECT_FALSE(hidden->visible()) << hidden->name();
  }
  EXPECT_TRUE(l.c->m_n235->visible());
  EXPECT_EQ(l.script().storyState(), "0 left 0 middle 0 right 0 isclick 1 rings 00");
}

// The hammer is a hammer of this level, not the shared package's rock.
TEST(levelmaya, theHammerIsDrawnAsAHammer) {
  Level15 l;
  const auto& hammer = l.c->m_n235;
  EXPECT_EQ(hammer->item().packageName, "Level_15");
  EXPECT_EQ(hammer->item().itemName, "chuizi");
  ASSERT_TRUE(hammer->m_n0);
  EXPECT_TRUE(hammer->m_n0->visible());
  l.goTo(2);
  l.f.pickUp(hammer);
  EXPECT_EQ(l.f.entriesNamed("n235"), 1);
}

// Until both rings are set the latches hold the columns: a tap turns none of them.
TEST(levelmaya, theLatchedColumnsDoNotTurn) {
  Level15 l;
  l.digTheRings();
  l.f.pickUp(l.c->m_yuanhuan1);
  l.goTo(2);
  l.give("yuanhuan1", *l.c->m_zuoshizhu);
  l.goTo(1);
  EXPECT_FALSE(l.c->getChild("latchLeft")->visible());
  EXPECT_TRUE(l.c->getChild("latchMiddle")->visible());
  for (const Column& column : {l.c->m_zuozhu1, l.c->m_zhongzhu1, l.c->m_youzhu1}) l.tapColumn(column, 2);
  EXPECT_EQ(l.counters(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(l.faces(), (std::vector<int>{0, 0, 0}));
}

// Each column's tap moves its own counter one face on, 8 round to 0, and shows it; nine taps bring
// it back; no story step plays and the other columns stay.
TEST(levelmaya, eachColumnTurnsRoundItsNineFacesByItself) {
  struct Case {
    const char* column;
    int index;  // 0 left, 1 middle, 2 right
  };
  for (const Case& k : {Case{"left", 0}, Case{"middle", 1}, Case{"right", 2}}) {
    SCOPED_TRACE(k.column);
    Level15 l;
    l.liftTheLatches();
    const Column column = std::vector<Column>{l.c->m_zuozhu1, l.c->m_zhongzhu1, l.c->m_youzhu1}[k.index];
    for (int tap = 1; tap <= 10; ++tap) {
      l.f.tap(*column);
      EXPECT_TRUE(column->getTransition("t1")->playing()) << "the column turns where the player sees it";
      l.f.seconds(kTurn);
      std::vector<int> expected{0, 0, 0};
      expected[k.index] = tap % 9;
      EXPECT_EQ(l.counters(), expected) << tap;
      EXPECT_EQ(l.faces(), expected) << tap;
      EXPECT_TRUE(l.playing().empty());
      EXPECT_FALSE(l.f.locked());
    }
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  }
}

// The combination (left 2, middle 3, right 3) is tested after every column tap: the door opens on
// the tap that completes it, whichever column that is, and never before.
TEST(levelmaya, theDoorOpensOnTheTapThatCompletesTheCombination) {
  struct Case {
    const char* name;
    std::vector<int> taps;  // columns in the order tapped: 0 left, 1 middle, 2 right
  };
  const std::vector<Case> cases = {
      {"right last", {0, 0, 1, 1, 1, 2, 2, 2}},
      {"left last", {2, 2, 2, 1, 1, 1, 0, 0}},
      {"middle last, once round past its face", {0, 0, 1, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"the long way round", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Level15 l;
    l.liftTheLatches();
    const std::vector<Column> columns{l.c->m_zuozhu1, l.c->m_zhongzhu1, l.c->m_youzhu1};
    const auto linesBefore = l.f.app().log().lines().size();
    for (std::size_t i = 0; i + 1 < k.taps.size(); ++i) {
      l.tapColumn(columns[k.taps[i]]);
      EXPECT_TRUE(l.playing().empty()) << "tap " << i;
    }
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    l.f.tap(*columns[k.taps.back()]);
    EXPECT_EQ(l.counters(), (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(l.playing(), std::vector<std::string>{"t12"});
    EXPECT_EQ(l.f.game().currentAchievementIndex, 1);
    EXPECT_TRUE(l.f.locked()) << "the good ending plays locked";
    EXPECT_EQ(l.f.analyticsSince(linesBefore),
              (std::vector<std::string>{"analytics event tgrs15", "analytics level event sucesslevel d15g"}));
  }
}

// Either ring fits either pillar; a pillar holding its ring sends a second one back, so the
// other pillar can still have it and the last latch still lifts.
TEST(levelmaya, aPillarTakesOneRingAndLightsItsFace) {
  struct Case {
    const char* ring;
    bool left;
  };
  for (const Case& k : {Case{"yuanhuan1", true}, Case{"yuanhuan2", true}, Case{"yuanhuan1", false},
                        Case{"yuanhuan2", false}}) {
    SCOPED_TRACE(std::string(k.ring) + (k.left ? " left" : " middle"));
    Level15 l;
    l.digTheRings();
    l.f.pickUp(l.c->m_yuanhuan1);
    l.f.pickUp(l.c->m_yuanhuan2);
    l.goTo(2);
    const gui::Object& pillar = k.left ? static_cast<const gui::Object&>(*l.c->m_zuoshizhu) : *l.c->m_zhongshizhu;
    const std::string clue = k.left ? "clueL" : "clueM";
    EXPECT_FALSE(l.c->getChild(clue)->visible());
    ASSERT_TRUE(l.f.dragToProp(k.ring, pillar));
    EXPECT_EQ(l.playing(), std::vector<std::string>{k.left ? "t4" : "t5"});
    l.f.seconds(kStory);
    EXPECT_EQ(l.f.entriesNamed(k.ring), 0) << "set into the pillar";
    EXPECT_TRUE(l.c->getChild(clue)->visible());
    EXPECT_FALSE(l.c->getChild(k.left ? "latchLeft" : "latchMiddle")->visible());
    EXPECT_EQ(k.left ? l.script().zuoshizhuHasRing : l.script().zhongshizhuHasRing, true);

    const std::string other = std::string(k.ring) == "yuanhuan1" ? "yuanhuan2" : "yuanhuan1";
    ASSERT_TRUE(l.f.dragToProp(other, pillar));
    EXPECT_TRUE(l.playing().empty()) << "the socket is full";
    l.f.seconds(kFlight);
    EXPECT_EQ(l.f.entriesNamed(other), 1);
    l.give(other, k.left ? static_cast<const gui::Object&>(*l.c->m_zhongshizhu) : *l.c->m_zuoshizhu);
    EXPECT_EQ(l.f.entriesNamed(other), 0);
    EXPECT_TRUE(l.script().zuoshizhuHasRing && l.script().zhongshizhuHasRing);
    EXPECT_EQ(l.script().storyState(), "0 left 0 middle 0 right 0 isclick 0 rings 11");
  }
}

// The shrub rustles at every tap; only the first shows the shovel.
TEST(levelmaya, theShrubShowsItsShovelOnce) {
  Level15 l;
  l.goTo(0);
  const auto rustle = l.c->m_guanmucong1->getTransition("t1");
  for (int tap = 1; tap <= 3; ++tap) {
    SCOPED_TRACE(tap);
    l.f.tap(*l.c->m_guanmucong1);
    EXPECT_TRUE(rustle->playing());
    EXPECT_EQ(l.playing(), tap == 1 ? std::vector<std::string>{"t1"} : std::vector<std::string>{});
    EXPECT_FALSE(l.script().isclick);
    l.f.seconds(kStory);
    EXPECT_TRUE(l.c->m_chanzi3->visible());
  }
  l.f.pickUp(l.c->m_chanzi3);
  EXPECT_EQ(l.f.entriesNamed("chanzi3"), 1);
}

// The poster and the mound each play their step on their own tap or drop; what no row names
// flies back.
TEST(levelmaya, thePosterAndTheMoundPlayTheirSteps) {
  Level15 l;
  l.f.tap(*l.c->m_haibao);
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t2"});
  l.f.seconds(kStory + 1.5);
  EXPECT_FALSE(l.f.locked());
  l.findTheShovel();
  l.goTo(2);
  ASSERT_TRUE(l.f.dragToProp("chanzi3", *l.c->m_zuoshizhu));
  l.f.seconds(kFlight);
  EXPECT_EQ(l.f.entriesNamed("chanzi3"), 1) << "the shovel does nothing on a pillar";
  l.goTo(0);
  EXPECT_EQ(l.c->m_tudui3->m_c1->selectedIndex(), 0);
  ASSERT_TRUE(l.f.dragToProp("chanzi3", *l.c->m_tudui3));
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t3"});
  l.f.seconds(kStory);
  EXPECT_EQ(l.f.entriesNamed("chanzi3"), 0) << "used up";
  EXPECT_EQ(l.c->m_tudui3->m_c1->selectedIndex(), 1);
  EXPECT_TRUE(l.c->m_yuanhuan1->visible());
  EXPECT_TRUE(l.c->m_yuanhuan2->visible());
}

// Thrown away, an item lies again where it was found, and can be picked up.
TEST(levelmaya, anItemThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level15&)> reach;
  };
  const std::vector<Case> cases = {
      {"chanzi3",
       [](Level15& l) {
         l.goTo(0);
         l.f.tap(*l.c->m_guanmucong1);
         l.f.seconds(kStory);
         return gui::Ref<gui::Component>(l.c->m_chanzi3);
       }},
      {"yuanhuan1",
       [](Level15& l) {
         l.digTheRings();
         return gui::Ref<gui::Component>(l.c->m_yuanhuan1);
       }},
      {"yuanhuan2",
       [](Level15& l) {
         l.digTheRings();
         return gui::Ref<gui::Component>(l.c->m_yuanhuan2);
       }},
      {"n235",
       [](Level15& l) {
         l.goTo(2);
         return gui::Ref<gui::Component>(l.c->m_n235);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level15 l;
    const auto found = k.reach(l);
    l.f.expectLaidBack(k.item, found, "it lies again where it was found");
  }
}

// The hammer on any stone: the one failure ending through the struck stone's transition; on the
// left column or a stone pillar with the failure events, on the middle or right column without.
TEST(levelmaya, theHammerOnStoneEndsTheLevelWithOrWithoutItsEvents) {
  struct Case {
    const char* target;
    bool latched;  // the target is a column, reached once the latches are lifted
    std::function<const gui::Object&(Level15&)> prop;
    const char* step;
    std::vector<std::string> events;  // in the order sent
  };
  const std::vector<std::string> failure = {"analytics event sbrs15", "analytics level event faillevel d15g"};
  const std::vector<Case> cases = {
      {"left stone pillar", false, [](Level15& l) -> const gui::Object& { return *l.c->m_zuoshizhu; }, "t13", failure},
      {"middle stone pillar", false, [](Level15& l) -> const gui::Object& { return *l.c->m_zhongshizhu; }, "t14",
       failure},
      {"left column", true, [](Level15& l) -> const gui::Object& { return *l.c->m_zuozhu1; }, "t13", failure},
      {"middle column", true, [](Level15& l) -> const gui::Object& { return *l.c->m_zhongzhu1; }, "t14", {}},
      {"right column", true, [](Level15& l) -> const gui::Object& { return *l.c->m_youzhu1; }, "t15", {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.target);
    Level15 l;
    if (k.latched) l.liftTheLatches();
    l.goTo(2);
    l.f.pickUp(l.c->m_n235);
    l.goTo(k.latched ? 1 : 2);
    l.f.expectEndingPlays(
        [&] {
          ASSERT_TRUE(l.f.dragToProp("n235", k.prop(l)));
          EXPECT_EQ(l.playing(), std::vector<std::string>{k.step});
        },
        {"maya_-1", -1, "ui://fiachv01e15a", "你抡起锤子砸柱子，柱子纹丝不动，锤子却碎了，古老的诅咒让你连打了一百个喷嚏。"},
        k.events, {"maya_1", "maya_-1"}, "Level_wuxiandian", kEnding + 1.1);
  }
}

TEST(levelmaya, theGoodEndingIsRecordedAndShownWithItsPicture) {
  Level15 l;
  l.liftTheLatches();
  l.f.expectEndingPlays(
      [&] {
        l.tapColumn(l.c->m_zuozhu1, 2);
        l.tapColumn(l.c->m_zhongzhu1, 3);
        l.tapColumn(l.c->m_youzhu1, 3);
      },
      {"maya_1", 1, "ui://fiachv01e15w", "三根图腾柱咔嗒一声对上了密码，遗迹大门缓缓打开，里面是一箱失落已久的体检报告。"},
      {"analytics event tgrs15", "analytics level event sucesslevel d15g"}, {"maya_1", "maya_-1"}, "Level_wuxiandian",
      kEnding + 1.1 - kTurn);
}

}  // namespace
}  // namespace game::test
