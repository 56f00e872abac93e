// Level 13, the wild man: the story states from the start through the peel on the haystack to
// the wild man gone, the taps on the tree and the mound that work once, the drops that change
// nothing, items thrown into the trash lying again where they were found, the hook labels of
// this level and the chase that shows the middle view, and the three endings' records, panels
// and events.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelyeren.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_13::UI_contentyeren>;
using Prop = std::function<gui::Ref<gui::Component>(const Content&)>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
constexpr double kStory = 4.8;   // the longest story step has played out
constexpr double kEnding = 3.4;  // an ending's transition has reached its hook

struct Level13 {
  RealLevelFixture f;
  Content c;

  Level13() {
    f.openLevel(13);
    f.seconds(kIntro);
    c = f.content<levelyeren>();
  }
  levelyeren& script() { return f.script<levelyeren>(); }
  YerenStory story() { return script().mStoryState; }
  int view() { return script().m_UI_LevelCurrent->m_sceneChange->selectedIndex(); }

  void goTo(int v) { f.goTo(v); }
  void give(const std::string& item, const gui::Object& prop, double wait = kStory) {
    ASSERT_TRUE(f.dragToProp(item, prop));
    f.seconds(wait);
  }
  void tapAndWait(const gui::Ref<gui::Component>& prop) {
    f.tap(*prop);
    f.seconds(kStory);
  }
  // Each step of the story from where the one before it left off.
  void getBanana() {
    goTo(0);
    tapAndWait(c->m_xiangjiaoshu);
    f.pickUp(c->m_xiangjiao);
  }
  void getPeel() {
    getBanana();
    give("xiangjiao", *c->m_man_huangry);
    f.pickUp(c->m_xiangjiaopi);
  }
  void setTrap() {
    getPeel();
    goTo(1);
    give("xiangjiaopi", *c->m_caodui2);
  }
  void digPheasant() {
    goTo(2);
    tapAndWait(c->m_tudui);
    f.pickUp(c->m_yejishiti);
  }
  // Ending in the middle view with the roast pheasant by the fire and the wild man gone.
  void roastPheasant() {
    setTrap();
    digPheasant();
    goTo(1);
    give("yejishiti", *c->m_fireeffect);
  }
  std::vector<gui::Ref<gui::Transition>> steps() {
    return {c->m_t1, c->m_t2, c->m_t3, c->m_t5, c->m_t6, c->m_t7, c->m_t8, c->m_t9};
  }
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& t : steps()) {
      if (t->playing()) names.push_back(t->name());
    }
    return names;
  }
};

std::vector<std::string> labelsOf(const gui::Transition& t) {
  std::vector<std::string> labels;
  for (const auto& item : t.items()) {
    if (!item.label.empty()) labels.push_back(item.label);
  }
  return labels;
}

TEST(levelyeren, theStartSendsItsEventsAndHidesWhatTheStoryShowsLater) {
  Level13 l;
  EXPECT_EQ(l.f.analyticsSince(0),
            (std::vector<std::string>{"analytics level event startlevel d13g", "analytics event jrrs13"}));
  EXPECT_EQ(l.story(), YerenStory::init);
  EXPECT_FALSE(l.script().isKaoji);
  EXPECT_TRUE(l.c->m_yezhu->visible());
  EXPECT_TRUE(l.c->m_daixuedegutou->visible());
  for (const gui::Ref<gui::Component>& hidden :
       {gui::Ref<gui::Component>(l.c->m_xiangjiao), gui::Ref<gui::Component>(l.c->m_xiangjiaopi),
        gui::Ref<gui::Component>(l.c->m_yejishiti), gui::Ref<gui::Component>(l.c->m_kaoji1)}) {
    EXPECT_FALSE(hidden->visible()) << hidden->name();
  }
}

// This level spells its hooks its own way, and the chase both shows the middle view and ends.
TEST(levelyeren, theEndingsCarryTheLevelsOwnHookLabels) {
  Level13 l;
  EXPECT_EQ(labelsOf(*l.c->m_t5), std::vector<std::string>{"gameOver"});
  EXPECT_EQ(labelsOf(*l.c->m_t6), (std::vector<std::string>{"mid", "gameOver"}));
  EXPECT_EQ(labelsOf(*l.c->m_t9), std::vector<std::string>{"gameWin"});
  for (const auto& t : {l.c->m_t1, l.c->m_t2, l.c->m_t3, l.c->m_t7, l.c->m_t8}) {
    EXPECT_TRUE(labelsOf(*t).empty()) << t->name() << " is a story step, not an ending";
  }
}

// The tree and the mound each give their find once: the tap stops their reactions.
TEST(levelyeren, theTreeAndTheMoundGiveTheirFindOnce) {
  struct Case {
    int view;
    Prop prop;
    const char* step;
    Prop find;
  };
  const std::vector<Case> cases = {
      {0, [](const Content& c) { return gui::Ref<gui::Component>(c->m_xiangjiaoshu); }, "t1",
       [](const Content& c) { return gui::Ref<gui::Component>(c->m_xiangjiao); }},
      {2, [](const Content& c) { return gui::Ref<gui::Component>(c->m_tudui); }, "t7",
       [](const Content& c) { return gui::Ref<gui::Component>(c->m_yejishiti); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.step);
    Level13 l;
    l.goTo(k.view);
    l.f.tap(*k.prop(l.c));
    EXPECT_EQ(l.playing(), std::vector<std::string>{k.step});
    EXPECT_FALSE(k.prop(l.c)->hasListeners(gui::EventType::Click)) << "it stops reacting to taps";
    l.f.seconds(kStory);
    EXPECT_FALSE(l.f.locked()) << "played released";
    EXPECT_TRUE(k.find(l.c)->visible());
    l.f.tap(*k.prop(l.c));
    EXPECT_TRUE(l.playing().empty()) << "a second tap does nothing";
    EXPECT_EQ(l.story(), YerenStory::init);
  }
}

// Banana, peel, pheasant: each step released on its own drop, the item used up, the story state
// moving from init to the peel on the haystack to the wild man gone.
TEST(levelyeren, theStoryMovesFromThePeelOnTheHaystackToTheWildManGone) {
  struct Step {
    int view;
    const char* item;
    Prop prop;
    const char* step;
    YerenStory after;
    Prop shown;  // what the step leaves to pick up, if anything
  };
  const std::vector<Step> story = {
      {0, "xiangjiao", [](const Content& c) { return gui::Ref<gui::Component>(c->m_man_huangry); }, "t2",
       YerenStory::init, [](const Content& c) { return gui::Ref<gui::Component>(c->m_xiangjiaopi); }},
      {1, "xiangjiaopi", [](const Content& c) { return gui::Ref<gui::Component>(c->m_caodui2); }, "t3",
       YerenStory::xiangjiaopi, nullptr},
      {1, "yejishiti", [](const Content& c) { return gui::Ref<gui::Component>(c->m_fireeffect); }, "t8",
       YerenStory::yerenisgone, [](const Content& c) { return gui::Ref<gui::Component>(c->m_kaoji1); }},
  };
  Level13 l;
  l.digPheasant();
  l.getBanana();
  for (const Step& s : story) {
    SCOPED_TRACE(s.step);
    l.goTo(s.view);
    EXPECT_FALSE(l.script().isKaoji);
    ASSERT_TRUE(l.f.dragToProp(s.item, *s.prop(l.c)));
    EXPECT_EQ(l.playing(), std::vector<std::string>{s.step});
    EXPECT_EQ(l.story(), s.after);
    l.f.seconds(kStory);
    EXPECT_FALSE(l.f.locked()) << "a story step lets go of the input";
    EXPECT_EQ(l.f.entriesNamed(s.item), 0) << "used up";
    if (s.shown) {
      EXPECT_TRUE(s.shown(l.c)->visible());
      l.f.pickUp(s.shown(l.c));
    }
  }
  EXPECT_TRUE(l.script().isKaoji);
  EXPECT_EQ(l.f.entriesNamed("kaoji1"), 1);
  EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
}

// Drops no row names fly back and change nothing: the boar nobody wants, items on the wrong prop.
TEST(levelyeren, dropsNoRuleNamesFlyBackAndChangeNothing) {
  struct Case {
    const char* item;
    int view;
    Prop prop;
  };
  const auto man = [](const Content& c) { return gui::Ref<gui::Component>(c->m_man_huangry); };
  const auto friendOf = [](const Content& c) { return gui::Ref<gui::Component>(c->m_man_meet2); };
  const auto hay = [](const Content& c) { return gui::Ref<gui::Component>(c->m_caodui2); };
  const auto fire = [](const Content& c) { return gui::Ref<gui::Component>(c->m_fireeffect); };
  const auto dog = [](const Content& c) { return gui::Ref<gui::Component>(c->m_sleepdog); };
  const std::vector<Case> cases = {
      {"yezhu", 0, man},          {"yezhu", 1, friendOf},   {"yezhu", 1, hay}, {"yezhu", 1, fire},
      {"yezhu", 2, dog},          {"xiangjiao", 1, friendOf}, {"xiangjiao", 1, hay}, {"xiangjiao", 2, dog},
      {"daixuedegutou", 1, fire}, {"daixuedegutou", 0, man},  {"yejishiti", 1, friendOf}, {"yejishiti", 1, hay},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level13 l;
    if (std::string(k.item) == "yezhu") {
      l.goTo(0);
      l.f.pickUp(l.c->m_yezhu);
    } else if (std::string(k.item) == "xiangjiao") {
      l.getBanana();
    } else if (std::string(k.item) == "daixuedegutou") {
      l.goTo(2);
      l.f.pickUp(l.c->m_daixuedegutou);
    } else {
      l.digPheasant();
    }
    l.goTo(k.view);
    ASSERT_TRUE(l.f.dragToProp(k.item, *k.prop(l.c)));
    EXPECT_TRUE(l.playing().empty()) << "on " << k.prop(l.c)->name();
    l.f.seconds(kFlight);
    EXPECT_EQ(l.f.entriesNamed(k.item), 1) << "back in the backpack";
    EXPECT_EQ(l.story(), YerenStory::init);
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  }
}

// Rows whose condition fails where no play reaches them (there is one pheasant, and the roast
// comes only once the wild man has gone): the handler does nothing, so the item would fly back.
TEST(levelyeren, aDropWhoseConditionFailsDoesNothing) {
  {
    SCOPED_TRACE("the pheasant on the fire with the wild man gone");
    Level13 l;
    l.roastPheasant();
    l.script().onDropOn_m_fireeffect("yejishiti", "fireeffect");
    EXPECT_TRUE(l.playing().empty());
    EXPECT_EQ(l.story(), YerenStory::yerenisgone);
    EXPECT_TRUE(l.script().isKaoji);
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  }
  for (const YerenStory state : {YerenStory::init, YerenStory::xiangjiaopi}) {
    SCOPED_TRACE(static_cast<int>(state));
    Level13 l;
    l.script().mStoryState = state;
    l.script().onDropOn_m_man_meet2("kaoji1", "man_meet2");
    EXPECT_TRUE(l.playing().empty()) << "the roast on the friend before the wild man has gone";
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  }
}

// Thrown away, an item the story needs lies again where it was found; the boar and the bone,
// which it does not need, stay thrown away.
TEST(levelyeren, anItemTheStoryNeedsLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level13&)> reach;
    bool comesBack;
  };
  const std::vector<Case> cases = {
      {"xiangjiao",
       [](Level13& l) {
         l.goTo(0);
         l.tapAndWait(l.c->m_xiangjiaoshu);
         return gui::Ref<gui::Component>(l.c->m_xiangjiao);
       },
       true},
      {"xiangjiaopi",
       [](Level13& l) {
         l.getBanana();
         l.give("xiangjiao", *l.c->m_man_huangry);
         return gui::Ref<gui::Component>(l.c->m_xiangjiaopi);
       },
       true},
      {"yejishiti",
       [](Level13& l) {
         l.goTo(2);
         l.tapAndWait(l.c->m_tudui);
         return gui::Ref<gui::Component>(l.c->m_yejishiti);
       },
       true},
      {"kaoji1",
       [](Level13& l) {
         l.roastPheasant();
         return gui::Ref<gui::Component>(l.c->m_kaoji1);
       },
       true},
      {"yezhu",
       [](Level13& l) {
         l.goTo(0);
         return gui::Ref<gui::Component>(l.c->m_yezhu);
       },
       false},
      {"daixuedegutou",
       [](Level13& l) {
         l.goTo(2);
         return gui::Ref<gui::Component>(l.c->m_daixuedegutou);
       },
       false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level13 l;
    const auto found = k.reach(l);
    if (k.comesBack) {
      l.f.expectLaidBack(k.item, found, "without it the good ending could not be reached");
      continue;
    }
    ASSERT_TRUE(found && found->parent() && found->visible());
    const gui::Component* parent = found->parent();
    l.f.pickUp(found);
    ASSERT_TRUE(l.f.throwAway(k.item));
    EXPECT_EQ(l.f.entriesNamed(k.item), 0);
    EXPECT_FALSE(RealLevelFixture::liveChild(*parent, k.item)) << "nothing needs it";
  }
}

// The bone is dropped on the dog in the right view; the chase's hook "mid" brings the middle
// view up before the level ends.
TEST(levelyeren, theDogsChaseShowsTheMiddleView) {
  Level13 l;
  l.goTo(2);
  l.f.pickUp(l.c->m_daixuedegutou);
  ASSERT_TRUE(l.f.dragToProp("daixuedegutou", *l.c->m_sleepdog));
  l.f.seconds(0.5);
  EXPECT_EQ(l.view(), 2) << "before the hook";
  l.f.seconds(0.6);
  EXPECT_EQ(l.view(), 1) << "the hook shows the middle view";
  EXPECT_TRUE(l.f.locked());
  EXPECT_EQ(l.f.dict("AchievementsState").value("yeren_-2", 0), 0) << "the level has not ended yet";
}

TEST(levelyeren, eachEndingIsRecordedAndShownWithItsPictureAndEvents) {
  struct Case {
    const char* key;
    int index;
    std::function<void(Level13&)> play;
    const char* picture;
    const char* text;
    std::vector<std::string> events;  // in the order sent
  };
  const std::vector<Case> cases = {
      {"yeren_1", 1,
       [](Level13& l) {
         l.roastPheasant();
         l.f.pickUp(l.c->m_kaoji1);
         ASSERT_TRUE(l.f.dragToProp("kaoji1", *l.c->m_man_meet2));
       },
       "ui://fiachv01e13w", "野人踩着香蕉皮一路滑下了山，你和朋友安心地分享了香喷喷的烤野鸡。", {}},
      {"yeren_-1", -1,
       [](Level13& l) {
         l.getPeel();
         l.digPheasant();
         l.goTo(1);
         ASSERT_TRUE(l.f.dragToProp("yejishiti", *l.c->m_fireeffect));
       },
       "ui://fiachv01e13a", "烤鸡的香味引来了野人，他一把抢走野鸡，还把你当成调料瓶拎起来摇了摇。",
       {"analytics event sbrs13", "analytics level event faillevel d13g"}},
      {"yeren_-2", -2,
       [](Level13& l) {
         l.goTo(2);
         l.f.pickUp(l.c->m_daixuedegutou);
         ASSERT_TRUE(l.f.dragToProp("daixuedegutou", *l.c->m_sleepdog));
       },
       "ui://fiachv01e13b", "你把带血的骨头丢给睡着的狗，它一下惊醒，追着你绕岛跑了整整三圈。", {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.key);
    Level13 l;
    l.f.expectEndingPlays([&] { k.play(l); }, {k.key, k.index, k.picture, k.text}, k.events,
                          {"yeren_1", "yeren_-1", "yeren_-2"}, "Level_secondye", kEnding + 1.1);
  }
}

}  // namespace
}  // namespace game::test
