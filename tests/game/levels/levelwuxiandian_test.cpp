// Level 16, the radio: the start events, the steps from the statue's batteries to the biscuits in
// their order, the two walkie-talkies that each take one battery, the radio that takes none, the
// woman who throws the hero out while the radio only hisses, the pan that follows her flung key a
// second and a half later and leaves a level already gone or replayed alone, items thrown into the
// trash lying again where they were found, and the two endings' records, panels and events.

#include <functional>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelwuxiandian.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_16::UI_contentwuxiandian>;
using Prop = std::function<gui::Ref<gui::Component>(const Content&)>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
constexpr double kStory = 4.0;   // the longest story step has played out
constexpr double kEnding = 2.6;  // an ending's transition has reached its hook
constexpr int kLeft = 0;
constexpr int kMiddle = 1;
constexpr int kRight = 2;

struct Level16 {
  RealLevelFixture f;
  Content c;

  Level16() { open(); }
  void open() {
    f.openLevel(16);
    f.seconds(kIntro);
    c = f.content<levelwuxiandian>();
  }
  levelwuxiandian& script() { return f.script<levelwuxiandian>(); }
  int view() { return script().m_UI_LevelCurrent->m_sceneChange->selectedIndex(); }
  std::pair<bool, bool> batteries() { return {script().isGetOne, script().isGetTwo}; }

  void goToViewOf(const gui::Component& prop) {
    const float x = prop.position().x;
    f.goTo(x < 1280 ? kLeft : x < 2560 ? kMiddle : kRight);
  }
  void give(const std::string& item, const gui::Ref<gui::Component>& prop, double wait = kStory) {
    goToViewOf(*prop);
    ASSERT_TRUE(f.dragToProp(item, *prop));
    f.seconds(wait);
  }
  void pickUp(const gui::Ref<gui::Component>& item) {
    goToViewOf(*item);
    f.pickUp(item);
  }
  // The statue slides aside and both batteries are in the backpack.
  void takeTheBatteries() {
    goToViewOf(*c->m_diaoxiangnan);
    f.tap(*c->m_diaoxiangnan);
    f.seconds(kStory);
    pickUp(c->m_dianchi1);
    pickUp(c->m_dianchi2);
  }
  // Both walkie-talkies hold their battery: the relay carries the station.
  void powerTheRelay() {
    takeTheBatteries();
    give("dianchi1", c->m_duij);
    give("dianchi2", c->m_duij2);
  }
  // The radio plays for the woman, and the key she flings lies by the cabinet; ends in the left
  // view, where the pan after the dance has brought the player.
  void freeTheKey() {
    powerTheRelay();
    pickUp(c->m_wuxiandian1);
    give("wuxiandian1", c->m_yaoshinv);
  }
  void openTheCabinet() {
    freeTheKey();
    pickUp(c->m_yaoshi2);
    give("yaoshi2", c->m_guizi1);
  }
  std::vector<gui::Ref<gui::Transition>> steps() {
    return {c->m_t1, c->m_t2, c->m_t3, c->m_t4, c->m_t5, c->m_t6, c->m_t7, c->m_t8, c->m_t9};
  }
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& t : steps()) {
      if (t->playing()) names.push_back(t->name());
    }
    return names;
  }
};

TEST(levelwuxiandian, theStartSendsItsEventsAndHidesWhatTheStoryReveals) {
  Level16 l;
  std::vector<std::string> events;
  for (const auto& e : l.f.analyticsSince(0)) {
    if (e.find("16") != std::string::npos) events.push_back(e);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"analytics level event startlevel d16g", "analytics event jrrs16"}));
  EXPECT_EQ(l.script().mStoryState, WuxiandianStory::init);
  EXPECT_EQ(l.batteries(), std::make_pair(false, false));
  EXPECT_EQ(l.view(), kMiddle);
  EXPECT_TRUE(l.c->m_wuxiandian1->visible());
  EXPECT_TRUE(l.c->m_flower->visible());
  for (const gui::Ref<gui::Component>& hidden :
       {gui::Ref<gui::Component>(l.c->m_dianchi1), gui::Ref<gui::Component>(l.c->m_dianchi2),
        gui::Ref<gui::Component>(l.c->m_yaoshi2), gui::Ref<gui::Component>(l.c->m_binggan2)}) {
    EXPECT_FALSE(hidden->visible()) << hidden->name();
  }
}

// Each step plays on its own drop or tap only, released, uses its item up and shows what comes
// next; the flags follow the two walkie-talkies.
TEST(levelwuxiandian, theStepsFromTheStatueToTheBiscuitsPlayInTheirOrder) {
  struct Step {
    const char* item;  // dropped; null for the tap on the statue
    Prop prop;
    const char* step;
    std::vector<Prop> shown;
    std::pair<bool, bool> after;
  };
  const std::vector<Step> story = {
      {nullptr, [](const Content& c) { return gui::Ref<gui::Component>(c->m_diaoxiangnan); }, "t1",
       {[](const Content& c) { return gui::Ref<gui::Component>(c->m_dianchi1); },
        [](const Content& c) { return gui::Ref<gui::Component>(c->m_dianchi2); }},
       {false, false}},
      {"dianchi2", [](const Content& c) { return gui::Ref<gui::Component>(c->m_duij); }, "t2", {}, {true, false}},
      {"dianchi1", [](const Content& c) { return gui::Ref<gui::Component>(c->m_duij2); }, "t3",
       {[](const Content& c) { return gui::Ref<gui::Component>(c->m_wuxiandian1); }}, {true, true}},
      {"wuxiandian1", [](const Content& c) { return gui::Ref<gui::Component>(c->m_yaoshinv); }, "t6",
       {[](const Content& c) { return gui::Ref<gui::Component>(c->m_yaoshi2); }}, {true, true}},
      {"yaoshi2", [](const Content& c) { return gui::Ref<gui::Component>(c->m_guizi1); }, "t9",
       {[](const Content& c) { return gui::Ref<gui::Component>(c->m_binggan2); }}, {true, true}},
  };
  Level16 l;
  for (const Step& s : story) {
    SCOPED_TRACE(s.step);
    const auto prop = s.prop(l.c);
    l.goToViewOf(*prop);
    if (s.item) {
      ASSERT_TRUE(l.f.dragToProp(s.item, *prop));
    } else {
      l.f.tap(*prop);
    }
    EXPECT_EQ(l.playing(), std::vector<std::string>{s.step});
    EXPECT_EQ(l.batteries(), s.after);
    l.f.seconds(kStory);
    EXPECT_FALSE(l.f.locked()) << "a story step lets go of the input";
    if (s.item) {
      EXPECT_EQ(l.f.entriesNamed(s.item), 0) << "used up";
    }
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    EXPECT_EQ(l.script().mStoryState, WuxiandianStory::init) << "the flags, not the story state, count";
    for (const auto& shown : s.shown) {
      ASSERT_TRUE(shown(l.c)->visible()) << shown(l.c)->name();
      l.pickUp(shown(l.c));
    }
  }
  EXPECT_EQ(l.f.entriesNamed("binggan2"), 1);
}

// A place holds one battery, and the radio has none: every refused battery flies back and leaves
// the flags as they were, so no battery is spent on a place that shows nothing.
TEST(levelwuxiandian, aBatteryGoesOnlyIntoAWalkieTalkieThatHasNone) {
  struct Case {
    const char* placedFirst;  // the walkie-talkie already holding a battery, or null
    Prop prop;
    std::pair<bool, bool> flags;  // as they stay
  };
  const Prop duij = [](const Content& c) { return gui::Ref<gui::Component>(c->m_duij); };
  const Prop duij2 = [](const Content& c) { return gui::Ref<gui::Component>(c->m_duij2); };
  const Prop radio = [](const Content& c) { return gui::Ref<gui::Component>(c->m_wuxiandian1); };
  const std::vector<Case> cases = {
      {"duij", duij, {true, false}},
      {"duij2", duij2, {false, true}},
      {nullptr, radio, {false, false}},
      {"duij", radio, {true, false}},
  };
  for (const auto& k : cases) {
    Level16 l;
    SCOPED_TRACE(std::string(k.placedFirst ? k.placedFirst : "none") + " then " + k.prop(l.c)->name());
    l.takeTheBatteries();
    if (k.placedFirst) {
      l.give("dianchi1", std::string(k.placedFirst) == "duij" ? gui::Ref<gui::Component>(l.c->m_duij)
                                                               : gui::Ref<gui::Component>(l.c->m_duij2));
    }
    const auto prop = k.prop(l.c);
    l.goToViewOf(*prop);
    ASSERT_TRUE(l.f.dragToProp("dianchi2", *prop));
    EXPECT_TRUE(l.playing().empty());
    l.f.seconds(kFlight + 0.4);
    EXPECT_EQ(l.f.entriesNamed("dianchi2"), 1) << "the battery is back in the backpack";
    EXPECT_EQ(l.batteries(), k.flags);
  }

  // With the radio's refusal the spare battery still fits the empty walkie-talkie.
  Level16 l;
  l.takeTheBatteries();
  l.give("dianchi1", l.c->m_wuxiandian1, kFlight + 0.4);
  l.give("dianchi1", l.c->m_duij2);
  EXPECT_EQ(l.batteries(), std::make_pair(false, true));
  EXPECT_EQ(l.f.entriesNamed("dianchi1"), 0);
}

// The statue shows its batteries again while neither is placed, and stands still after.
TEST(levelwuxiandian, theStatueMovesOnlyWhileNoBatteryIsPlaced) {
  Level16 l;
  l.takeTheBatteries();
  l.f.tap(*l.c->m_diaoxiangnan);
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t1"});
  l.f.seconds(kStory);
  l.give("dianchi1", l.c->m_duij);
  l.goToViewOf(*l.c->m_diaoxiangnan);
  l.f.tap(*l.c->m_diaoxiangnan);
  EXPECT_TRUE(l.playing().empty());
  EXPECT_FALSE(l.f.locked());
}

// The second walkie-talkie crackles at every tap, powered or not, and ends nothing; the flower
// in the woman's hair pleases her and changes nothing of the radio's story.
TEST(levelwuxiandian, theCracklingWalkieTalkieAndTheFlowerAreSideSteps) {
  Level16 l;
  for (int i = 0; i < 2; ++i) {
    l.goToViewOf(*l.c->m_duij2);
    l.f.tap(*l.c->m_duij2);
    EXPECT_EQ(l.playing(), std::vector<std::string>{"t4"});
    l.f.seconds(kStory);
    if (i == 0) l.powerTheRelay();
  }
  l.pickUp(l.c->m_flower);
  l.give("flower", l.c->m_yaoshinv);
  EXPECT_EQ(l.f.entriesNamed("flower"), 0);
  EXPECT_EQ(l.batteries(), std::make_pair(true, true));
  EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
}

// A second and a half into the dance the view follows the key two steps left, to the cabinet.
TEST(levelwuxiandian, theKeyIsFollowedToTheCabinetASecondAndAHalfLater) {
  Level16 l;
  l.powerTheRelay();
  l.pickUp(l.c->m_wuxiandian1);
  l.goToViewOf(*l.c->m_yaoshinv);
  ASSERT_TRUE(l.f.dragToProp("wuxiandian1", *l.c->m_yaoshinv));
  l.f.seconds(1.3);
  EXPECT_EQ(l.view(), kRight) << "not before its second and a half";
  l.f.seconds(0.3);
  EXPECT_EQ(l.view(), kLeft);
  EXPECT_EQ(l.f.controller().mSceneType(), SceneType::onLeft);
  l.f.seconds(kStory);
  EXPECT_TRUE(l.c->m_yaoshi2->visible());
  EXPECT_FALSE(l.f.locked());
}

// The pan belongs to the level that started it: a level replayed, or left for another, within the
// second and a half is not panned.
TEST(levelwuxiandian, theDelayedPanDoesNothingOnceItsLevelIsGoneOrReplayed) {
  for (const int next : {16, 9}) {
    SCOPED_TRACE(next);
    Level16 l;
    l.powerTheRelay();
    l.pickUp(l.c->m_wuxiandian1);
    l.goToViewOf(*l.c->m_yaoshinv);
    ASSERT_TRUE(l.f.dragToProp("wuxiandian1", *l.c->m_yaoshinv));
    l.f.seconds(0.5);
    l.f.openLevel(next);
    l.f.seconds(2.0);
    const auto& view = l.f.controller().m_sceneChange().lock();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->selectedIndex(), kMiddle) << "the new level opens on its middle view and stays there";
    EXPECT_EQ(l.f.controller().mSceneType(), SceneType::onMiddle);
  }
}

// Drops that no rule names leave everything as it was and the item back in the backpack.
TEST(levelwuxiandian, dropsNoRuleNamesFlyBackAndChangeNothing) {
  struct Case {
    const char* item;
    Prop prop;
  };
  const std::vector<Case> cases = {
      {"flower", [](const Content& c) { return gui::Ref<gui::Component>(c->m_duij); }},
      {"flower", [](const Content& c) { return gui::Ref<gui::Component>(c->m_man_huangry3); }},
      {"flower", [](const Content& c) { return gui::Ref<gui::Component>(c->m_guizi1); }},
      {"flower", [](const Content& c) { return gui::Ref<gui::Component>(c->m_wuxiandian1); }},
      {"wuxiandian1", [](const Content& c) { return gui::Ref<gui::Component>(c->m_man_huangry3); }},
      {"wuxiandian1", [](const Content& c) { return gui::Ref<gui::Component>(c->m_duij2); }},
  };
  for (const auto& k : cases) {
    Level16 l;
    const auto prop = k.prop(l.c);
    SCOPED_TRACE(std::string(k.item) + " on " + prop->name());
    l.pickUp(std::string(k.item) == "flower" ? gui::Ref<gui::Component>(l.c->m_flower)
                                             : gui::Ref<gui::Component>(l.c->m_wuxiandian1));
    l.goToViewOf(*prop);
    ASSERT_TRUE(l.f.dragToProp(k.item, *prop));
    EXPECT_TRUE(l.playing().empty());
    l.f.seconds(kFlight + 0.4);
    EXPECT_EQ(l.f.entriesNamed(k.item), 1);
    EXPECT_EQ(l.batteries(), std::make_pair(false, false));
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  }
}

// Thrown away, an item the story needs lies again where it was found, and can be picked up.
TEST(levelwuxiandian, anItemThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level16&)> reach;
  };
  const std::vector<Case> cases = {
      {"dianchi1",
       [](Level16& l) {
         l.goToViewOf(*l.c->m_diaoxiangnan);
         l.f.tap(*l.c->m_diaoxiangnan);
         l.f.seconds(kStory);
         return gui::Ref<gui::Component>(l.c->m_dianchi1);
       }},
      {"dianchi2",
       [](Level16& l) {
         l.goToViewOf(*l.c->m_diaoxiangnan);
         l.f.tap(*l.c->m_diaoxiangnan);
         l.f.seconds(kStory);
         return gui::Ref<gui::Component>(l.c->m_dianchi2);
       }},
      {"wuxiandian1", [](Level16& l) { return gui::Ref<gui::Component>(l.c->m_wuxiandian1); }},
      {"yaoshi2",
       [](Level16& l) {
         l.freeTheKey();
         return gui::Ref<gui::Component>(l.c->m_yaoshi2);
       }},
      {"binggan2",
       [](Level16& l) {
         l.openTheCabinet();
         return gui::Ref<gui::Component>(l.c->m_binggan2);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level16 l;
    const auto found = k.reach(l);
    if (found) l.goToViewOf(*found);
    l.f.expectLaidBack(k.item, found, "without it no good ending could be reached");
  }
}

TEST(levelwuxiandian, eachEndingIsRecordedAndShownWithItsPictureAndEvents) {
  const char* const kWin = "饿汉嚼着饼干听电台，钥匙姐姐跟着音乐跳起了舞，小岛第一次有了周末的味道。";
  const char* const kLose = "对讲机没装好电池，收音机只有沙沙声，钥匙姐姐嫌吵，把你连人带收音机请出了门。";
  const std::vector<std::string> failEvents = {"analytics level event faillevel d16g", "analytics event sbrs16"};
  struct Case {
    const char* name;
    const char* key;
    int index;
    std::function<void(Level16&)> before;  // how far the relay gets before the radio is given
    const char* picture;
    const char* text;
    std::vector<std::string> events;  // in the order sent; none for the good ending in this level
  };
  const std::vector<Case> cases = {
      {"the biscuits for the man", "wuxiandian_1", 1, [](Level16& l) { l.openTheCabinet(); }, "ui://fiachv01e16w",
       kWin, {}},
      {"the radio with no battery placed", "wuxiandian_-1", -1, [](Level16&) {}, "ui://fiachv01e16a", kLose,
       failEvents},
      {"only the first walkie-talkie powered", "wuxiandian_-1", -1,
       [](Level16& l) {
         l.takeTheBatteries();
         l.give("dianchi1", l.c->m_duij);
       },
       "ui://fiachv01e16a", kLose, failEvents},
      {"only the second walkie-talkie powered", "wuxiandian_-1", -1,
       [](Level16& l) {
         l.takeTheBatteries();
         l.give("dianchi1", l.c->m_duij2);
       },
       "ui://fiachv01e16a", kLose, failEvents},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Level16 l;
    k.before(l);
    if (k.index > 0) {
      l.pickUp(l.c->m_binggan2);
    } else {
      l.pickUp(l.c->m_wuxiandian1);
    }
    l.f.expectEndingPlays(
        [&] {
          if (k.index > 0) {
            l.goToViewOf(*l.c->m_man_huangry3);
            ASSERT_TRUE(l.f.dragToProp("binggan2", *l.c->m_man_huangry3));
          } else {
            l.goToViewOf(*l.c->m_yaoshinv);
            ASSERT_TRUE(l.f.dragToProp("wuxiandian1", *l.c->m_yaoshinv));
          }
        },
        {k.key, k.index, k.picture, k.text}, k.events, {"wuxiandian_1", "wuxiandian_-1"}, "Level_paiqiu",
        kEnding + 1.1);
  }
}

}  // namespace
}  // namespace game::test
