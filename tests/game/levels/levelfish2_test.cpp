// Level 9, fishing from the boat: the sign's face cycling with every tap and deciding what the
// scissors do, the steps from the rope cut to the grilled fish in their order, items thrown into
// the trash lying again where they were found, and the three endings' records, panels and events.

#include <functional>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelfish2.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_9::UI_contentfish2>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
constexpr double kStory = 3.2;   // the longest story step has played out
constexpr double kEnding = 2.5;  // an ending's transition has reached its hook

struct Level9 {
  RealLevelFixture f;
  Content c;

  Level9() {
    f.openLevel(9);
    f.seconds(kIntro);
    c = f.content<levelfish2>();
  }
  levelfish2& script() { return f.script<levelfish2>(); }
  int face() { return c->m_fengshenbang->m_c1->selectedIndex(); }

  void goTo(int view) { f.goTo(view); }
  void give(const std::string& item, const gui::Object& prop, double wait = kStory) {
    ASSERT_TRUE(f.dragToProp(item, prop));
    f.seconds(wait);
  }
  void turnSign(int taps) {
    for (int i = 0; i < taps; ++i) {
      f.tap(*c->m_fengshenbang);
      f.seconds(0.1);
    }
  }
  // From the middle view: the sign turned to its third face, the rope cut, the rod picked up.
  void cutTheRod() {
    f.pickUp(c->m_jiandao1);
    turnSign(2);
    give("jiandao1", *c->m_fengshenbang);
    f.pickUp(c->m_yugan1);
  }
  // Ending in the left view with the boat and its rod lying on the water.
  void fitTheRod() {
    cutTheRod();
    goTo(0);
    give("yugan1", *c->m_vossel);
  }
  // Ending in the left view with the fish lying on the shore.
  void catchTheFish() {
    fitTheRod();
    f.pickUp(c->m_vosseldiaoyu);
    give("vosseldiaoyu", *c->m_yuqun);
  }
  // Ending in the right view with the grilled fish by the fire.
  void grillTheFish() {
    catchTheFish();
    f.pickUp(c->m_yu3);
    goTo(2);
    give("yu3", *c->m_fireeffect2);
  }
  std::vector<gui::Ref<gui::Transition>> steps() {
    return {c->m_t1, c->m_t2, c->m_t3, c->m_t4, c->m_t5, c->m_t6, c->m_t7, c->m_t8};
  }
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& t : steps()) {
      if (t->playing()) names.push_back(t->name());
    }
    return names;
  }
};

TEST(levelfish2, theStartSendsItsEventsAndShowsTheSignOnItsFirstFace) {
  Level9 l;
  EXPECT_TRUE(l.f.app().log().contains("analytics level event startlevel d9g"));
  EXPECT_TRUE(l.f.app().log().contains("analytics event jrrs9"));
  EXPECT_EQ(l.script().ClickTimes, 0);
  EXPECT_EQ(l.face(), 0);
  EXPECT_TRUE(l.c->m_jiandao1->visible());
  for (const gui::Ref<gui::Component>& hidden :
       {gui::Ref<gui::Component>(l.c->m_yugan1), gui::Ref<gui::Component>(l.c->m_vosseldiaoyu),
        gui::Ref<gui::Component>(l.c->m_yu3), gui::Ref<gui::Component>(l.c->m_kaoyu3)}) {
    EXPECT_FALSE(hidden->visible()) << hidden->name();
  }
}

// Every tap turns the sign one face on, round and round; the face at the drop decides what the
// scissors do: nothing on the first, the failure ending on the second, the rope cut on the third.
TEST(levelfish2, theSignsFaceCyclesAndDecidesWhatTheScissorsDo) {
  struct Case {
    int taps;
    std::vector<std::string> playing;  // on the drop
    int ending;                        // the ending index after the drop
    bool scissorsBack;                 // the scissors fly back into the backpack
  };
  for (const Case& k : {Case{0, {}, 0, true}, Case{1, {"t3"}, -2, false}, Case{2, {"t2"}, 0, false},
                        Case{3, {}, 0, true}, Case{4, {"t3"}, -2, false}, Case{5, {"t2"}, 0, false}}) {
    SCOPED_TRACE(k.taps);
    Level9 l;
    l.f.pickUp(l.c->m_jiandao1);
    for (int i = 1; i <= k.taps; ++i) {
      l.turnSign(1);
      EXPECT_EQ(l.script().ClickTimes, i);
      EXPECT_EQ(l.face(), i % 3);
      EXPECT_TRUE(l.playing().empty()) << "a tap only turns the sign";
    }
    ASSERT_TRUE(l.f.dragToProp("jiandao1", *l.c->m_fengshenbang));
    EXPECT_EQ(l.playing(), k.playing);
    EXPECT_EQ(l.f.game().currentAchievementIndex, k.ending);
    l.f.seconds(kFlight);
    EXPECT_EQ(l.f.entriesNamed("jiandao1"), k.scissorsBack ? 1 : 0);
    EXPECT_EQ(l.script().ClickTimes, k.taps) << "a drop turns nothing";
  }
}

// Each step plays on its own drop only, released, and shows the next item.
TEST(levelfish2, theStepsFromTheRopeToTheGrilledFishPlayInTheirOrder) {
  struct Step {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level9&)> prop;
    const char* step;
    std::function<gui::Ref<gui::Component>(Level9&)> shown;
  };
  const std::vector<Step> story = {
      {"yugan1", [](Level9& l) { return gui::Ref<gui::Component>(l.c->m_vossel); }, "t6",
       [](Level9& l) { return gui::Ref<gui::Component>(l.c->m_vosseldiaoyu); }},
      {"vosseldiaoyu", [](Level9& l) { return gui::Ref<gui::Component>(l.c->m_yuqun); }, "t4",
       [](Level9& l) { return gui::Ref<gui::Component>(l.c->m_yu3); }},
      {"yu3", [](Level9& l) { return gui::Ref<gui::Component>(l.c->m_fireeffect2); }, "t7",
       [](Level9& l) { return gui::Ref<gui::Component>(l.c->m_kaoyu3); }},
  };
  Level9 l;
  l.f.tap(*l.c->m_book);
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t1"}) << "the book tells the face to cut on";
  l.f.seconds(kStory);
  l.cutTheRod();
  EXPECT_EQ(l.f.entriesNamed("yugan1"), 1);
  for (const Step& s : story) {
    SCOPED_TRACE(s.step);
    l.goTo(s.prop(l)->position().x < 1280 ? 0 : 2);
    EXPECT_FALSE(s.shown(l)->visible());
    ASSERT_TRUE(l.f.dragToProp(s.item, *s.prop(l)));
    EXPECT_EQ(l.playing(), std::vector<std::string>{s.step});
    l.f.seconds(kStory);
    EXPECT_FALSE(l.f.locked()) << "a story step lets go of the input";
    EXPECT_EQ(l.f.entriesNamed(s.item), 0) << "used up";
    EXPECT_TRUE(s.shown(l)->visible());
    l.f.pickUp(s.shown(l));
  }
  EXPECT_EQ(l.f.entriesNamed("kaoyu3"), 1);
  EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
}

// Thrown away, an item the story needs lies again where it was found, and can be picked up.
TEST(levelfish2, anItemThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level9&)> reach;
  };
  const std::vector<Case> cases = {
      {"jiandao1", [](Level9& l) { return gui::Ref<gui::Component>(l.c->m_jiandao1); }},
      {"yugan1",
       [](Level9& l) {
         l.f.pickUp(l.c->m_jiandao1);
         l.turnSign(2);
         l.give("jiandao1", *l.c->m_fengshenbang);
         return gui::Ref<gui::Component>(l.c->m_yugan1);
       }},
      {"vosseldiaoyu",
       [](Level9& l) {
         l.fitTheRod();
         return gui::Ref<gui::Component>(l.c->m_vosseldiaoyu);
       }},
      {"yu3",
       [](Level9& l) {
         l.catchTheFish();
         return gui::Ref<gui::Component>(l.c->m_yu3);
       }},
      {"kaoyu3",
       [](Level9& l) {
         l.grillTheFish();
         return gui::Ref<gui::Component>(l.c->m_kaoyu3);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level9 l;
    const auto found = k.reach(l);
    l.f.expectLaidBack(k.item, found, "without it no ending could be reached");
  }
}

TEST(levelfish2, eachEndingIsRecordedAndShownWithItsPictureAndEvents) {
  struct Case {
    const char* key;
    int index;
    std::function<void(Level9&)> play;
    const char* picture;
    const char* text;
    std::vector<std::string> events;  // in the order sent
  };
  const std::vector<Case> cases = {
      {"fish2_1", 1,
       [](Level9& l) {
         l.grillTheFish();
         l.f.pickUp(l.c->m_kaoyu3);
         ASSERT_TRUE(l.f.dragToProp("kaoyu3", *l.c->m_man_huangry2));
       },
       "ui://fiachv01e09w", "坐着小船钓上一条大鱼，烤得金黄酥脆，饿汉吃得泪流满面：原来我以前是个渔夫！", {}},
      {"fish2_-1", -1,
       [](Level9& l) {
         l.cutTheRod();
         l.goTo(0);
         ASSERT_TRUE(l.f.dragToProp("yugan1", *l.c->m_yuqun));
       },
       "ui://fiachv01e09a", "站在岸边就甩竿，鱼群一齐使劲，连人带竿把你拖进海里泡了个澡。",
       {"analytics event sbrs9", "analytics level event faillevel d9g"}},
      {"fish2_-2", -2,
       [](Level9& l) {
         l.f.pickUp(l.c->m_jiandao1);
         l.turnSign(1);
         ASSERT_TRUE(l.f.dragToProp("jiandao1", *l.c->m_fengshenbang));
       },
       "ui://fiachv01e09b", "木牌翻错了一面就下剪刀，绳子一断，大木牌拍下来，把你压成了一块夹心饼干。", {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.key);
    Level9 l;
    l.f.expectEndingPlays([&] { k.play(l); }, {k.key, k.index, k.picture, k.text}, k.events, {"fish2_1", "fish2_-1", "fish2_-2"}, "Level_ufo",
                          kEnding + 1.1);
  }
}

}  // namespace
}  // namespace game::test
