// Level 10, the alien take-away: the phone's two answers holding the input block for their whole
// length and the WiFi box coming back after the order, also when the level is left or replayed
// while the phone is busy; the steps from the snake to the meal in their order; drops no rule
// takes; items thrown into the trash lying again where they were found; and the three endings'
// records and panels, with no analytics events at all.

#include <functional>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelufo.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_10::UI_contentufo>;
using Member = std::function<gui::Ref<gui::Component>(const Content&)>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
constexpr double kStory = 2.6;   // the longest released step has played out
constexpr double kEnding = 2.5;  // an ending's transition has reached its hook

struct Level10 {
  RealLevelFixture f;
  Content c;

  Level10() { open(); }
  // Opens level 10 (again, when it runs already: a replay) and waits out its intro.
  void open() {
    f.openLevel(10);
    f.seconds(kIntro);
    c = f.content<levelufo>();
  }
  levelufo& script() { return f.script<levelufo>(); }

  void goTo(int view) { f.goTo(view); }
  void give(const std::string& item, const gui::Object& prop, double wait = kStory) {
    ASSERT_TRUE(f.dragToProp(item, prop));
    f.seconds(wait);
  }
  // From the middle view: the stick drives the snake off; ends on the right view, the shovel
  // lying where the snake was.
  void driveTheSnakeOff() {
    goTo(0);
    f.pickUp(c->m_mutiao1);
    goTo(2);
    give("mutiao1", *c->m_snake1);
  }
  // Ends on the middle view with the WiFi box lying by the pit.
  void digTheWifiOut() {
    driveTheSnakeOff();
    f.pickUp(c->m_chanzi);
    goTo(1);
    give("chanzi", *c->m_tukeng);
  }
  // Ends on the middle view with the WiFi box in the backpack and the meal by the phone.
  void orderTheMeal() {
    digTheWifiOut();
    f.pickUp(c->m_wifi2);
    give("wifi2", *c->m_nokia, c->m_t7->totalDuration() + kFlight);
  }
  std::vector<gui::Ref<gui::Transition>> steps() {
    return {c->m_t1, c->m_t2, c->m_t3, c->m_t4, c->m_t5, c->m_t7, c->m_t8, c->m_t9};
  }
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& t : steps()) {
      if (t->playing()) names.push_back(t->name());
    }
    return names;
  }
};

TEST(levelufo, theStartSendsNoEventsAndHidesWhatTheStoryDigsUp) {
  Level10 l;
  EXPECT_TRUE(l.f.analyticsSince(0).empty()) << "level 10 sends no analytics events";
  EXPECT_EQ(l.script().mStoryState, UfoStory::init);
  EXPECT_TRUE(l.c->m_mutiao1->visible());
  EXPECT_TRUE(l.c->m_snake1->visible());
  for (const gui::Ref<gui::Component>& hidden : {gui::Ref<gui::Component>(l.c->m_chanzi),
                                                 gui::Ref<gui::Component>(l.c->m_wifi2),
                                                 gui::Ref<gui::Component>(l.c->m_waimai)}) {
    EXPECT_FALSE(hidden->visible()) << hidden->name();
  }
  EXPECT_FALSE(l.f.locked());
}

// The phone's two answers: the block goes up at once and stays up, past the half second of a
// story step, until the transition completes, and goes the moment it has. The WiFi box is the
// phone's, not used up: it is back in the backpack afterwards.
TEST(levelufo, thePhoneHoldsTheLevelForTheWholeOfItsAnswer) {
  struct Case {
    const char* name;
    std::function<void(Level10&)> reach;  // up to just before the phone is touched
    std::function<void(Level10&)> touch;
    std::function<gui::Ref<gui::Transition>(Level10&)> answer;
    int wifiAfter;  // WiFi boxes in the backpack once the answer is over
  };
  const std::vector<Case> cases = {
      {"tap: no signal", [](Level10&) {}, [](Level10& l) { l.f.tap(*l.c->m_nokia); },
       [](Level10& l) { return l.c->m_t4; }, 0},
      {"the WiFi box: the order goes out",
       [](Level10& l) {
         l.digTheWifiOut();
         l.f.pickUp(l.c->m_wifi2);
       },
       [](Level10& l) { ASSERT_TRUE(l.f.dragToProp("wifi2", *l.c->m_nokia)); }, [](Level10& l) { return l.c->m_t7; },
       1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Level10 l;
    k.reach(l);
    const auto answer = k.answer(l);
    const double length = answer->totalDuration();
    ASSERT_GT(length, 1.0) << "an answer longer than a story step's half second";
    k.touch(l);
    EXPECT_EQ(l.playing(), std::vector<std::string>{answer->name()});
    EXPECT_TRUE(l.f.locked());
    EXPECT_FALSE(l.f.controller().isObj1AndObj2HaveEvent()) << "played without the controller";
    l.f.seconds(length - 0.2);
    EXPECT_TRUE(answer->playing());
    EXPECT_TRUE(l.f.locked()) << "still up while the answer plays";
    l.f.seconds(0.3);
    EXPECT_FALSE(answer->playing());
    EXPECT_FALSE(l.f.locked()) << "released when it completes";
    l.f.seconds(kFlight);
    EXPECT_EQ(l.f.entriesNamed("wifi2"), k.wifiAfter);
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  }
}

// The order's meal lies by the phone and the WiFi box is back in the backpack, as often as the
// box is given to the phone.
TEST(levelufo, theWifiBoxComesBackAfterEveryOrder) {
  Level10 l;
  l.orderTheMeal();
  EXPECT_EQ(l.f.entriesNamed("wifi2"), 1);
  EXPECT_TRUE(l.c->m_waimai->visible());
  l.f.pickUp(l.c->m_waimai);
  l.give("wifi2", *l.c->m_nokia, l.c->m_t7->totalDuration() + kFlight);
  EXPECT_EQ(l.f.entriesNamed("wifi2"), 1);
  EXPECT_EQ(l.f.entriesNamed("waimai"), 1);
  EXPECT_FALSE(l.f.locked());
}

// Leaving the level or replaying it while the phone is still busy: the old answer acts on
// nothing, and the level played next starts unlocked, its own phone holding and releasing its
// own block.
TEST(levelufo, aLevelLeftWhileThePhoneIsBusyLeavesNothingLocked) {
  struct Case {
    const char* name;
    std::function<void(Level10&)> touch;
    std::function<gui::Ref<gui::Transition>(Level10&)> answer;
  };
  const std::vector<Case> cases = {
      {"no signal", [](Level10& l) { l.f.tap(*l.c->m_nokia); }, [](Level10& l) { return l.c->m_t4; }},
      {"the order",
       [](Level10& l) {
         l.digTheWifiOut();
         l.f.pickUp(l.c->m_wifi2);
         ASSERT_TRUE(l.f.dragToProp("wifi2", *l.c->m_nokia));
       },
       [](Level10& l) { return l.c->m_t7; }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Level10 l;
    k.touch(l);
    const double length = k.answer(l)->totalDuration();
    l.f.seconds(0.5);
    ASSERT_TRUE(l.f.locked());
    l.open();  // the level played again while the answer runs
    l.f.seconds(length);
    EXPECT_FALSE(l.f.locked());
    EXPECT_TRUE(l.playing().empty());
    EXPECT_TRUE(l.c->m_snake1->visible()) << "the level starts again from the beginning";
    EXPECT_FALSE(l.c->m_chanzi->visible());
    EXPECT_TRUE(l.f.entries().empty());
    l.f.tap(*l.c->m_nokia);
    EXPECT_TRUE(l.f.locked());
    l.f.seconds(l.c->m_t4->totalDuration() + 0.1);
    EXPECT_FALSE(l.f.locked());
  }
}

// Each step plays on its own drop only, released, and shows the next item.
TEST(levelufo, theStepsFromTheSnakeToTheMealPlayInTheirOrder) {
  Level10 l;
  l.goTo(0);
  l.f.tap(*l.c->m_shibei1);
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t9"}) << "the tablet tells where to dig";
  l.f.seconds(kStory);
  EXPECT_FALSE(l.f.locked());

  l.driveTheSnakeOff();
  EXPECT_FALSE(l.c->m_snake1->visible()) << "the snake has gone";
  EXPECT_TRUE(l.c->m_chanzi->visible());
  EXPECT_EQ(l.f.entriesNamed("mutiao1"), 0) << "used up";
  EXPECT_FALSE(l.f.locked());

  l.f.pickUp(l.c->m_chanzi);
  l.goTo(1);
  EXPECT_FALSE(l.c->m_wifi2->visible());
  ASSERT_TRUE(l.f.dragToProp("chanzi", *l.c->m_tukeng));
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t2"});
  l.f.seconds(kStory);
  EXPECT_TRUE(l.c->m_wifi2->visible());
  EXPECT_EQ(l.f.entriesNamed("chanzi"), 0) << "used up";

  l.f.pickUp(l.c->m_wifi2);
  EXPECT_FALSE(l.c->m_waimai->visible());
  l.give("wifi2", *l.c->m_nokia, l.c->m_t7->totalDuration() + kFlight);
  EXPECT_TRUE(l.c->m_waimai->visible());
  EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  EXPECT_EQ(l.script().mStoryState, UfoStory::init);
}

// A drop that no rule names changes nothing: no step, no ending, the item back in the backpack.
TEST(levelufo, aDropNoRuleNamesLeavesTheLevelAsItWas) {
  struct Case {
    const char* item;
    Member prop;
  };
  const std::vector<Case> cases = {
      {"mutiao1", [](const Content& c) { return gui::Ref<gui::Component>(c->m_tukeng); }},
      {"mutiao1", [](const Content& c) { return gui::Ref<gui::Component>(c->m_nokia); }},
      {"mutiao1", [](const Content& c) { return gui::Ref<gui::Component>(c->m_man_huangry); }},
      {"chanzi", [](const Content& c) { return gui::Ref<gui::Component>(c->m_nokia); }},
      {"chanzi", [](const Content& c) { return gui::Ref<gui::Component>(c->m_man_huangry); }},
      {"wifi2", [](const Content& c) { return gui::Ref<gui::Component>(c->m_tukeng); }},
      {"wifi2", [](const Content& c) { return gui::Ref<gui::Component>(c->m_man_huangry); }},
  };
  for (const auto& k : cases) {
    Level10 l;
    SCOPED_TRACE(std::string(k.item) + " on " + k.prop(l.c)->name());
    if (std::string(k.item) == "mutiao1") {
      l.goTo(0);
      l.f.pickUp(l.c->m_mutiao1);
    } else if (std::string(k.item) == "chanzi") {
      l.driveTheSnakeOff();
      l.f.pickUp(l.c->m_chanzi);
    } else {
      l.digTheWifiOut();
      l.f.pickUp(l.c->m_wifi2);
    }
    const bool wifiShown = l.c->m_wifi2->visible();
    l.goTo(1);
    ASSERT_TRUE(l.f.dragToProp(k.item, *k.prop(l.c)));
    EXPECT_TRUE(l.playing().empty());
    l.f.seconds(kFlight);
    EXPECT_EQ(l.f.entriesNamed(k.item), 1);
    EXPECT_EQ(l.c->m_wifi2->visible(), wifiShown);
    EXPECT_FALSE(l.c->m_waimai->visible());
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    EXPECT_FALSE(l.f.locked());
  }
}

// Thrown away, an item the story needs lies again where it was found, and can be picked up.
TEST(levelufo, anItemThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level10&)> reach;
  };
  const std::vector<Case> cases = {
      {"mutiao1",
       [](Level10& l) {
         l.goTo(0);
         return gui::Ref<gui::Component>(l.c->m_mutiao1);
       }},
      {"chanzi",
       [](Level10& l) {
         l.driveTheSnakeOff();
         return gui::Ref<gui::Component>(l.c->m_chanzi);
       }},
      {"wifi2",
       [](Level10& l) {
         l.digTheWifiOut();
         return gui::Ref<gui::Component>(l.c->m_wifi2);
       }},
      {"waimai",
       [](Level10& l) {
         l.orderTheMeal();
         return gui::Ref<gui::Component>(l.c->m_waimai);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level10 l;
    const auto found = k.reach(l);
    l.f.expectLaidBack(k.item, found, "without it no ending could be reached");
  }
}

TEST(levelufo, eachEndingIsRecordedAndShownWithItsPicture) {
  struct Case {
    const char* key;
    int index;
    std::function<void(Level10&)> play;
    const char* step;
    const char* picture;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"ufo_1", 1,
       [](Level10& l) {
         l.orderTheMeal();
         l.f.pickUp(l.c->m_waimai);
         ASSERT_TRUE(l.f.dragToProp("waimai", *l.c->m_man_huangry));
       },
       "t8", "ui://fiachv01e10w", "飞碟准时送来了外卖，饿汉吃得心满意足，还给外星骑手点了个五星好评。"},
      {"ufo_-1", -1,
       [](Level10& l) {
         l.goTo(0);
         l.f.tap(*l.c->m_yeji1);
       },
       "t5", "ui://fiachv01e10a", "你扑向野鸡想抓来烤，反被它啄得满头是包，野鸡还得意地跳起了舞。"},
      {"ufo_-2", -2,
       [](Level10& l) {
         l.goTo(2);
         l.f.tap(*l.c->m_snake1);
       },
       "t3", "ui://fiachv01e10b", "你好奇地戳了戳那条蛇，它一口咬住你的手指，疼得你原地跳起了迪斯科。"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.key);
    Level10 l;
    l.f.expectEndingPlays(
        [&] {
          k.play(l);
          EXPECT_EQ(l.playing(), std::vector<std::string>{k.step});
        },
        {k.key, k.index, k.picture, k.text}, {}, {"ufo_1", "ufo_-1", "ufo_-2"}, "Level_kaoyudaren", kEnding + 1.1);
    EXPECT_TRUE(l.f.analyticsSince(0).empty()) << "level 10 sends no analytics events, not even at its start";
  }
}

}  // namespace
}  // namespace game::test
