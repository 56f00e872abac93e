// Level 14, the second night: the start events (the plain one first), the steps from the banana
// to the biscuits in their order, the bush that hides a key by the phone's light and a boar in
// the dark, the half-second pan after the boar that leaves a level already gone or replayed
// alone, items thrown into the trash lying again where they were found, drops no rule takes, and
// the three endings' records, panels and events.

#include <functional>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelsecondye.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_14::UI_contentsecondye>;
using Prop = std::function<gui::Ref<gui::Component>(const Content&)>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
constexpr double kStory = 3.8;   // the longest story step has played out
constexpr double kEnding = 2.6;  // an ending's transition has reached its hook
constexpr int kLeft = 0;
constexpr int kMiddle = 1;
constexpr int kRight = 2;

struct Level14 {
  RealLevelFixture f;
  Content c;

  Level14() { open(); }
  void open() {
    f.openLevel(14);
    f.seconds(kIntro);
    c = f.content<levelsecondye>();
  }
  levelsecondye& script() { return f.script<levelsecondye>(); }
  SecondyeStory story() { return script().mStoryState; }
  int view() { return script().m_UI_LevelCurrent->m_sceneChange->selectedIndex(); }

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
  // The monkey swaps its charger for the banana; ends in the right view, the charger on the sand.
  void tradeTheBanana() {
    pickUp(c->m_jiao);
    give("jiao", c->m_houzi);
  }
  // The phone charged: it shines like a torch (story state guntang); ends in the middle view.
  void chargeThePhone() {
    tradeTheBanana();
    pickUp(c->m_chongdianqi);
    give("chongdianqi", c->m_shouji);
  }
  // By the phone's light the key turns up beside the bush.
  void findTheKey() {
    chargeThePhone();
    f.tap(*c->m_caocong);
    f.seconds(kStory);
  }
  // The key opens the cabinet; ends in the right view, the biscuits on the sand.
  void openTheCabinet() {
    findTheKey();
    pickUp(c->m_yaoshi);
    give("yaoshi", c->m_guizi);
  }
  std::vector<gui::Ref<gui::Transition>> steps() {
    return {c->m_t1, c->m_t2, c->m_t3, c->m_t4, c->m_t6, c->m_t7, c->m_t8, c->m_t9};
  }
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& t : steps()) {
      if (t->playing()) names.push_back(t->name());
    }
    return names;
  }
};

TEST(levelsecondye, theStartSendsThePlainEventFirstAndHidesWhatTheStoryReveals) {
  Level14 l;
  std::vector<std::string> events;
  for (const auto& e : l.f.analyticsSince(0)) {
    if (e.find("14") != std::string::npos) events.push_back(e);
  }
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0], "analytics event jrrs14") << "this level names itself before the level event";
  EXPECT_EQ(events[1], "analytics level event startlevel d14g");
  EXPECT_EQ(l.story(), SecondyeStory::init);
  EXPECT_EQ(l.view(), kMiddle);
  EXPECT_TRUE(l.c->m_jiao->visible());
  for (const gui::Ref<gui::Component>& hidden : {gui::Ref<gui::Component>(l.c->m_yaoshi),
                                                 gui::Ref<gui::Component>(l.c->m_binggan),
                                                 gui::Ref<gui::Component>(l.c->m_chongdianqi)}) {
    EXPECT_FALSE(hidden->visible()) << hidden->name();
  }
}

// Each step plays on its own drop or tap only, released, uses its item up and shows the next one;
// the charger on the phone is the only step that moves the story state on.
TEST(levelsecondye, theStepsFromTheBananaToTheBiscuitsPlayInTheirOrder) {
  struct Step {
    const char* item;  // dropped; null for the tap on the bush
    Prop prop;
    const char* step;
    Prop shown;
    SecondyeStory after;
  };
  const std::vector<Step> story = {
      {"jiao", [](const Content& c) { return gui::Ref<gui::Component>(c->m_houzi); }, "t8",
       [](const Content& c) { return gui::Ref<gui::Component>(c->m_chongdianqi); }, SecondyeStory::init},
      {"chongdianqi", [](const Content& c) { return gui::Ref<gui::Component>(c->m_shouji); }, "t4", nullptr,
       SecondyeStory::guntang},
      {nullptr, [](const Content& c) { return gui::Ref<gui::Component>(c->m_caocong); }, "t6",
       [](const Content& c) { return gui::Ref<gui::Component>(c->m_yaoshi); }, SecondyeStory::guntang},
      {"yaoshi", [](const Content& c) { return gui::Ref<gui::Component>(c->m_guizi); }, "t9",
       [](const Content& c) { return gui::Ref<gui::Component>(c->m_binggan); }, SecondyeStory::guntang},
  };
  Level14 l;
  l.pickUp(l.c->m_jiao);
  for (const Step& s : story) {
    SCOPED_TRACE(s.step);
    const auto prop = s.prop(l.c);
    l.goToViewOf(*prop);
    if (s.shown) {
      EXPECT_FALSE(s.shown(l.c)->visible());
    }
    if (s.item) {
      ASSERT_TRUE(l.f.dragToProp(s.item, *prop));
    } else {
      l.f.tap(*prop);
    }
    EXPECT_EQ(l.playing(), std::vector<std::string>{s.step});
    EXPECT_EQ(l.story(), s.after);
    l.f.seconds(kStory);
    EXPECT_FALSE(l.f.locked()) << "a story step lets go of the input";
    if (s.item) {
      EXPECT_EQ(l.f.entriesNamed(s.item), 0) << "used up";
    }
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    if (s.shown) {
      ASSERT_TRUE(s.shown(l.c)->visible());
      l.pickUp(s.shown(l.c));
    }
  }
  EXPECT_EQ(l.f.entriesNamed("binggan"), 1);
}

// The bush by the phone's light plays its step again at every tap and never ends the level.
TEST(levelsecondye, theLitBushCanBeSearchedAgainWithoutEndingTheLevel) {
  Level14 l;
  l.findTheKey();
  for (int i = 0; i < 2; ++i) {
    l.f.tap(*l.c->m_caocong);
    EXPECT_EQ(l.playing(), std::vector<std::string>{"t6"});
    l.f.seconds(kStory);
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    EXPECT_EQ(l.story(), SecondyeStory::guntang);
    EXPECT_EQ(l.view(), kMiddle);
  }
}

// Groping in the dark bush is the boar's ending, and half a second later the view follows the
// fleeing hero one step to the left.
TEST(levelsecondye, theDarkBushEndsTheLevelAndHalfASecondLaterPansLeft) {
  Level14 l;
  const auto linesBefore = l.f.app().log().lines().size();
  l.f.tap(*l.c->m_caocong);
  EXPECT_EQ(l.f.game().currentAchievementIndex, -1);
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t7"});
  EXPECT_EQ(l.f.analyticsSince(linesBefore),
            (std::vector<std::string>{"analytics level event faillevel d14g", "analytics event sbrs14"}));
  l.f.seconds(0.4);
  EXPECT_EQ(l.view(), kMiddle) << "not before its half second";
  l.f.seconds(0.2);
  EXPECT_EQ(l.view(), kLeft);
  EXPECT_TRUE(l.f.locked()) << "the pan does not let go of the ending's block";
  l.f.seconds(1.0);
  EXPECT_EQ(l.view(), kLeft) << "one step only";
}

// The pan belongs to the level that started it: a level replayed, or left for another, within the
// half second is not panned, and nothing runs on the level that has gone.
TEST(levelsecondye, theDelayedPanDoesNothingOnceItsLevelIsGoneOrReplayed) {
  for (const int next : {14, 9}) {
    SCOPED_TRACE(next);
    Level14 l;
    l.f.tap(*l.c->m_caocong);
    l.f.seconds(0.2);
    l.f.openLevel(next);
    l.f.seconds(1.0);
    const auto& view = l.f.controller().m_sceneChange().lock();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->selectedIndex(), kMiddle) << "the new level opens on its middle view and stays there";
    EXPECT_EQ(l.f.controller().mSceneType(), SceneType::onMiddle);
  }
}

// Drops that no rule names leave the story where it was and the item back in the backpack; the
// charger's own rule takes only a phone, which plays the charging step without moving the story.
TEST(levelsecondye, dropsNoRuleNamesFlyBackAndChangeNothing) {
  struct Case {
    const char* item;
    Prop prop;
  };
  const std::vector<Case> cases = {
      {"jiao", [](const Content& c) { return gui::Ref<gui::Component>(c->m_shouji); }},
      {"jiao", [](const Content& c) { return gui::Ref<gui::Component>(c->m_man_huangry2); }},
      {"jiao", [](const Content& c) { return gui::Ref<gui::Component>(c->m_guizi); }},
  };
  for (const auto& k : cases) {
    Level14 l;
    const auto prop = k.prop(l.c);
    SCOPED_TRACE(prop->name());
    l.pickUp(l.c->m_jiao);
    l.goToViewOf(*prop);
    ASSERT_TRUE(l.f.dragToProp(k.item, *prop));
    EXPECT_TRUE(l.playing().empty());
    l.f.seconds(kFlight + 0.4);
    EXPECT_EQ(l.f.entriesNamed(k.item), 1);
    EXPECT_EQ(l.story(), SecondyeStory::init);
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  }

  Level14 l;
  l.tradeTheBanana();
  l.script().onDropOn_m_chongdianqi("shouji", "chongdianqi");
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t4"});
  EXPECT_EQ(l.story(), SecondyeStory::init) << "only the charger on the phone moves the story on";
  l.script().onDropOn_m_chongdianqi("jiao", "chongdianqi");
  l.f.seconds(kStory);
  l.script().onDropOn_m_chongdianqi("jiao", "chongdianqi");
  EXPECT_TRUE(l.playing().empty());
}

// Thrown away, an item the story needs lies again where it was found, and can be picked up.
TEST(levelsecondye, anItemThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level14&)> reach;
  };
  const std::vector<Case> cases = {
      {"jiao", [](Level14& l) { return gui::Ref<gui::Component>(l.c->m_jiao); }},
      {"chongdianqi",
       [](Level14& l) {
         l.tradeTheBanana();
         return gui::Ref<gui::Component>(l.c->m_chongdianqi);
       }},
      {"yaoshi",
       [](Level14& l) {
         l.findTheKey();
         return gui::Ref<gui::Component>(l.c->m_yaoshi);
       }},
      {"binggan",
       [](Level14& l) {
         l.openTheCabinet();
         return gui::Ref<gui::Component>(l.c->m_binggan);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level14 l;
    const auto found = k.reach(l);
    if (found) l.goToViewOf(*found);
    l.f.expectLaidBack(k.item, found, "without it no good ending could be reached");
  }
}

TEST(levelsecondye, eachEndingIsRecordedAndShownWithItsPictureAndEvents) {
  struct Case {
    const char* key;
    int index;
    std::function<void(Level14&)> play;
    const char* picture;
    const char* text;
    std::vector<std::string> events;  // in the order sent; none for the good ending in this level
  };
  const std::vector<Case> cases = {
      {"secondye_1", 1,
       [](Level14& l) {
         l.openTheCabinet();
         l.pickUp(l.c->m_binggan);
         l.goToViewOf(*l.c->m_man_huangry2);
         ASSERT_TRUE(l.f.dragToProp("binggan", *l.c->m_man_huangry2));
       },
       "ui://fiachv01e14w", "饿汉啃着柜子里的饼干，手机照亮了漫漫长夜，连猴子都凑过来蹭光。", {}},
      {"secondye_-1", -1, [](Level14& l) { l.f.tap(*l.c->m_caocong); }, "ui://fiachv01e14a",
       "黑灯瞎火里伸手摸草丛，摸醒了一头野猪，它一路追着你跑回了营地。",
       {"analytics level event faillevel d14g", "analytics event sbrs14"}},
      {"secondye_-2", -2,
       [](Level14& l) {
         l.goToViewOf(*l.c->m_diannao);
         l.f.tap(*l.c->m_diannao);
       },
       "ui://fiachv01e14b", "深夜打开电脑，屏幕一亮，全岛的蚊子都赶来开会，你被叮成了一颗菠萝。",
       {"analytics event sbrs14", "analytics level event faillevel d14g"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.key);
    Level14 l;
    l.f.expectEndingPlays([&] { k.play(l); }, {k.key, k.index, k.picture, k.text}, k.events,
                          {"secondye_1", "secondye_-1", "secondye_-2"}, "Level_maya", kEnding + 1.1);
  }
}

}  // namespace
}  // namespace game::test
