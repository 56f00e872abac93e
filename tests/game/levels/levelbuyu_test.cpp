// Level 8, spear fishing: the man eats every seaweed and only the second one makes him hand over
// his axe, a seaweed dropped on the other slips back where it lay, the axe stays in the sand where
// it scared the crab off, the steps from the rope to the grilled fish, items thrown into the trash
// lying again where they were found, and both endings' records, panels and events.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelbuyu.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_8::UI_contentbuyu>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
constexpr double kUnlock = 0.6;  // a released story step has let go of the input
constexpr double kStory = 3.2;   // the longest story step has played out
constexpr double kEnding = 2.5;  // an ending's transition has reached its hook

struct Level8 {
  RealLevelFixture f;
  Content c;

  Level8() {
    f.openLevel(8);
    f.seconds(kIntro);
    c = f.content<levelbuyu>();
  }
  levelbuyu& script() { return f.script<levelbuyu>(); }
  std::string mood() { return c->m_man_huangry->getController("mood")->selectedPage(); }
  gui::Ref<gui::Component> axeLeft() { return c->m_axeLeft->getChildAs<gui::Component>("axe"); }

  void goTo(int view) { f.goTo(view); }
  void give(const std::string& item, const gui::Object& prop, double wait = kUnlock) {
    ASSERT_TRUE(f.dragToProp(item, prop));
    f.seconds(wait);
  }
  // From the middle view: both seaweeds into the backpack, and back.
  void fetchSeaweeds() {
    goTo(0);
    f.pickUp(c->m_haicao1);
    goTo(2);
    f.pickUp(c->m_haicao2);
    goTo(1);
  }
  // From the middle view: two seaweeds for the man, and his axe picked up.
  void getTheAxe() {
    fetchSeaweeds();
    give("haicao1", *c->m_man_huangry);
    give("haicao2", *c->m_man_huangry, kStory);
    f.pickUp(c->m_axe);
  }
  // From the middle view, ending in the right view: the axe scares the crab off; the rope is picked up.
  void getTheRope() {
    getTheAxe();
    f.panRight();
    give("axe", *c->m_pangxie, kStory);
    f.pickUp(c->m_shengzi);
  }
  // Ending in the left view with the spear lying where the stone was.
  void makeTheSpear() {
    getTheRope();
    give("shengzi", *c->m_mutiao1, kStory);
    f.pickUp(c->m_bangshengmutiao);
    goTo(0);
    give("bangshengmutiao", *c->m_shitou, kStory);
  }
  // Ending in the middle view with the grilled fish lying by the fire.
  void grillTheFish() {
    makeTheSpear();
    f.pickUp(c->m_yucha);
    give("yucha", *c->m_yuqun, kStory);
    f.pickUp(c->m_yu);
    f.panRight();
    give("yu", *c->m_fireeffect, kStory);
  }
  void throwAway(const std::string& item) { ASSERT_TRUE(f.throwAway(item)); }
  int entriesNamed(const std::string& name) { return f.entriesNamed(name); }
  std::vector<gui::Ref<gui::Transition>> steps() {
    return {c->m_t1, c->m_t3, c->m_t4, c->m_t6, c->m_t7, c->m_t8, c->m_t9, c->m_t10, c->m_t11, c->m_t12};
  }
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& t : steps()) {
      if (t->playing()) names.push_back(t->name());
    }
    return names;
  }
};

TEST(levelbuyu, theManEatsEverySeaweedAndOnlyTheSecondMakesHimHandOverHisAxe) {
  Level8 l;
  l.fetchSeaweeds();
  EXPECT_FALSE(l.c->m_axe->visible()) << "no axe before he has had enough";

  struct Feed {
    const char* seaweed;
    int times;
    std::vector<std::string> playing;
  };
  for (const Feed& k : {Feed{"haicao2", 1, {}}, Feed{"haicao1", 2, {"t12"}}}) {
    SCOPED_TRACE(k.times);
    ASSERT_TRUE(l.f.dragToProp(k.seaweed, *l.c->m_man_huangry));
    EXPECT_EQ(l.script().haicaoTimes, k.times);
    EXPECT_EQ(l.playing(), k.playing);
    EXPECT_EQ(l.f.locked(), !k.playing.empty()) << "only the second shows the block";
    l.f.seconds(kUnlock);
    EXPECT_FALSE(l.f.locked());
    EXPECT_EQ(l.entriesNamed(k.seaweed), 0) << "eaten";
    if (k.times == 2) EXPECT_EQ(l.mood(), "fedup");
    l.f.seconds(kStory);
  }
  EXPECT_TRUE(l.c->m_axe->visible());
  EXPECT_EQ(l.mood(), "hungry") << "still hungry after his seaweed";

  // A third seaweed (none is left in this scene) is eaten without a word too.
  l.script().onDropOn_m_man_huangry("haicao1", "man_huangry");
  EXPECT_EQ(l.script().haicaoTimes, 3);
  EXPECT_TRUE(l.playing().empty());
  EXPECT_FALSE(l.f.locked());
}

// The step uses the dragged seaweed up; without it coming back the man could never have his
// second one, and no ending could be reached without his axe.
TEST(levelbuyu, aSeaweedDroppedOnTheOtherSlipsBackWhereItLay) {
  struct Case {
    const char* dragged;
    bool onTheLeft;  // the target lies in the left view (haicao1), else the right (haicao2)
    const char* step;
  };
  for (const Case& k : {Case{"haicao2", true, "t4"}, Case{"haicao1", false, "t11"}}) {
    SCOPED_TRACE(k.dragged);
    Level8 l;
    const std::string dragged = k.dragged;
    auto seaweed = [&](const std::string& name) {
      return name == "haicao1" ? gui::Ref<gui::Component>(l.c->m_haicao1) : gui::Ref<gui::Component>(l.c->m_haicao2);
    };
    const std::string other = dragged == "haicao1" ? "haicao2" : "haicao1";
    const int draggedView = k.onTheLeft ? 2 : 0;
    const int otherView = 2 - draggedView;
    const auto found = seaweed(dragged);
    const auto at = found->position();
    l.goTo(draggedView);
    l.f.pickUp(found);
    l.goTo(otherView);
    ASSERT_TRUE(l.f.dragToProp(k.dragged, *seaweed(other)));
    EXPECT_EQ(l.playing(), std::vector<std::string>{k.step});
    l.f.seconds(kStory);
    EXPECT_EQ(l.entriesNamed(k.dragged), 0);
    EXPECT_EQ(l.script().haicaoTimes, 0);

    const auto back = seaweed(dragged);
    ASSERT_TRUE(back && !back->isDisposed() && back->visible()) << "it lies again";
    EXPECT_NE(back, found);
    EXPECT_NEAR(back->position().x, at.x, 0.5);
    EXPECT_NEAR(back->position().y, at.y, 0.5);

    // ... and takes the other seaweed's drop as the first one did.
    l.f.pickUp(seaweed(other));
    l.goTo(draggedView);
    ASSERT_TRUE(l.f.dragToProp(other, *back));
    EXPECT_EQ(l.playing().size(), 1u);
    l.f.seconds(kStory);

    // Both can still go to the man, and the second brings the axe.
    l.f.pickUp(seaweed(dragged));
    l.goTo(otherView);
    l.f.pickUp(seaweed(other));
    l.goTo(1);
    l.give("haicao1", *l.c->m_man_huangry);
    l.give("haicao2", *l.c->m_man_huangry, kStory);
    EXPECT_TRUE(l.c->m_axe->visible());
  }
}

TEST(levelbuyu, eachStepUsesItsItemUpAndShowsTheNext) {
  struct Step {
    const char* item;
    std::function<const gui::Object&(Level8&)> prop;
    const char* step;
    std::function<gui::Ref<gui::Component>(Level8&)> shows;
    std::function<void(Level8&)> reach;  // from a fresh level, the item in the backpack and the prop in view
  };
  const std::vector<Step> steps = {
      {"axe", [](Level8& l) -> const gui::Object& { return *l.c->m_pangxie; }, "t7",
       [](Level8& l) { return gui::Ref<gui::Component>(l.c->m_shengzi); },
       [](Level8& l) {
         l.getTheAxe();
         l.f.panRight();
       }},
      {"shengzi", [](Level8& l) -> const gui::Object& { return *l.c->m_mutiao1; }, "t9",
       [](Level8& l) { return gui::Ref<gui::Component>(l.c->m_bangshengmutiao); }, [](Level8& l) { l.getTheRope(); }},
      {"yucha", [](Level8& l) -> const gui::Object& { return *l.c->m_yuqun; }, "t3",
       [](Level8& l) { return gui::Ref<gui::Component>(l.c->m_yu); },
       [](Level8& l) {
         l.makeTheSpear();
         l.f.pickUp(l.c->m_yucha);
       }},
      {"yu", [](Level8& l) -> const gui::Object& { return *l.c->m_fireeffect; }, "t6",
       [](Level8& l) { return gui::Ref<gui::Component>(l.c->m_kaoyu); },
       [](Level8& l) {
         l.makeTheSpear();
         l.f.pickUp(l.c->m_yucha);
         l.give("yucha", *l.c->m_yuqun, kStory);
         l.f.pickUp(l.c->m_yu);
         l.f.panRight();
       }},
  };
  for (const auto& k : steps) {
    SCOPED_TRACE(k.item);
    Level8 l;
    k.reach(l);
    ASSERT_FALSE(k.shows(l)->visible());
    ASSERT_TRUE(l.f.dragToProp(k.item, k.prop(l)));
    EXPECT_EQ(l.playing(), std::vector<std::string>{k.step});
    l.f.seconds(kUnlock);
    EXPECT_FALSE(l.f.locked()) << "a released step";
    EXPECT_EQ(l.entriesNamed(k.item), 0) << "used up";
    l.f.seconds(kStory);
    EXPECT_TRUE(k.shows(l)->visible());
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  }
}

TEST(levelbuyu, theAxeStaysInTheSandWhereItScaredTheCrabOff) {
  Level8 l;
  EXPECT_FALSE(l.c->m_axeLeft->visible());
  l.getTheRope();
  EXPECT_FALSE(l.c->m_pangxie->visible()) << "the crab has run off";
  ASSERT_TRUE(l.c->m_axeLeft->visible());
  l.f.pickUp(l.axeLeft());
  EXPECT_EQ(l.entriesNamed("axe"), 1);
  // ... so the shoal can still be chopped at.
  l.goTo(0);
  ASSERT_TRUE(l.f.dragToProp("axe", *l.c->m_yuqun));
  EXPECT_EQ(l.f.game().currentAchievementIndex, -1);
  EXPECT_TRUE(l.c->m_t8->playing());
}

TEST(levelbuyu, dropsNoRowNamesFlyBackAndChangeNothing) {
  struct Case {
    const char* item;
    std::function<const gui::Object&(Level8&)> prop;
  };
  const std::vector<Case> cases = {
      {"haicao1", [](Level8& l) -> const gui::Object& { return *l.c->m_fireeffect; }},
      {"haicao2", [](Level8& l) -> const gui::Object& { return *l.c->m_pangxie; }},
      {"axe", [](Level8& l) -> const gui::Object& { return *l.c->m_man_huangry; }},
      {"axe", [](Level8& l) -> const gui::Object& { return *l.c->m_fireeffect; }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level8 l;
    if (std::string(k.item) == "axe") l.getTheAxe(); else l.fetchSeaweeds();
    if (&k.prop(l) == l.c->m_pangxie.get()) l.goTo(2);
    auto entries = l.f.entryNames();
    std::sort(entries.begin(), entries.end());
    const int times = l.script().haicaoTimes;
    ASSERT_TRUE(l.f.dragToProp(k.item, k.prop(l)));
    EXPECT_TRUE(l.playing().empty());
    l.f.seconds(kFlight);
    auto back = l.f.entryNames();  // a returned entry goes to the end of the backpack
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, entries);
    EXPECT_EQ(l.script().haicaoTimes, times);
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    EXPECT_FALSE(l.f.locked());
  }
}

TEST(levelbuyu, anItemThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    // Plays until the item lies in view, and returns it.
    std::function<gui::Ref<gui::Component>(Level8&)> reach;
  };
  const std::vector<Case> cases = {
      {"haicao1",
       [](Level8& l) {
         l.goTo(0);
         return gui::Ref<gui::Component>(l.c->m_haicao1);
       }},
      {"axe",  // the man's, by his feet
       [](Level8& l) {
         l.fetchSeaweeds();
         l.give("haicao1", *l.c->m_man_huangry);
         l.give("haicao2", *l.c->m_man_huangry, kStory);
         return gui::Ref<gui::Component>(l.c->m_axe);
       }},
      {"axe",  // the one in the sand where the crab sat
       [](Level8& l) {
         l.getTheRope();
         return l.axeLeft();
       }},
      {"shengzi",
       [](Level8& l) {
         l.getTheAxe();
         l.f.panRight();
         l.give("axe", *l.c->m_pangxie, kStory);
         return gui::Ref<gui::Component>(l.c->m_shengzi);
       }},
      {"bangshengmutiao",
       [](Level8& l) {
         l.getTheRope();
         l.give("shengzi", *l.c->m_mutiao1, kStory);
         return gui::Ref<gui::Component>(l.c->m_bangshengmutiao);
       }},
      {"yucha",
       [](Level8& l) {
         l.makeTheSpear();
         return gui::Ref<gui::Component>(l.c->m_yucha);
       }},
      {"kaoyu",
       [](Level8& l) {
         l.grillTheFish();
         return gui::Ref<gui::Component>(l.c->m_kaoyu);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level8 l;
    const auto found = k.reach(l);
    l.f.expectLaidBack(k.item, found, "without it no ending could be reached");
  }
}

TEST(levelbuyu, aSeaweedThrownAwayAfterTheManHadHisTwoStaysGone) {
  Level8 l;
  l.script().haicaoTimes = 2;
  l.goTo(0);
  l.f.pickUp(l.c->m_haicao1);
  l.throwAway("haicao1");
  EXPECT_TRUE(l.f.entryNames().empty());
  for (const auto& child : l.c->children()) {
    if (child->name() == "haicao1") EXPECT_TRUE(child->isDisposed());
  }
}

TEST(levelbuyu, eachEndingIsRecordedAndShownWithItsPictureAndEvents) {
  struct Case {
    const char* key;
    int index;
    std::function<void(Level8&)> play;
    const char* picture;
    const char* text;
    std::vector<std::string> events;  // in the order sent
  };
  const std::vector<Case> cases = {
      {"buyu_1", 1,
       [](Level8& l) {
         l.grillTheFish();
         l.f.pickUp(l.c->m_kaoyu);
         ASSERT_TRUE(l.f.dragToProp("kaoyu", *l.c->m_man_huangry));
       },
       "ui://fiachv01e08w", "自制鱼叉一击即中，烤鱼香飘十里，饿汉吃完当场宣布要拜你为师。", {}},
      {"buyu_-1", -1,
       [](Level8& l) {
         l.getTheAxe();
         l.goTo(0);
         ASSERT_TRUE(l.f.dragToProp("axe", *l.c->m_yuqun));
       },
       "ui://fiachv01e08a", "你抡起斧头砍向鱼群，鱼一条没砍着，斧头倒沉进了海底，被螃蟹捡去当了门板。",
       {"analytics event sbrs8", "analytics level event faillevel d8g"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.key);
    Level8 l;
    l.f.expectEndingPlays([&] { k.play(l); }, {k.key, k.index, k.picture, k.text}, k.events, {"buyu_1", "buyu_-1"}, "Level_fish2",
                          kEnding + 1.1);
  }
}

TEST(levelbuyu, theStartSendsNoEventsAndShowsOnlyTheSeaweedsToPickUp) {
  Level8 l;
  EXPECT_FALSE(l.f.app().log().contains("d8g"));
  EXPECT_FALSE(l.f.app().log().contains("jrrs8"));
  EXPECT_EQ(l.script().haicaoTimes, 0);
  EXPECT_EQ(l.mood(), "hungry");
  EXPECT_TRUE(l.c->m_haicao1->visible());
  EXPECT_TRUE(l.c->m_haicao2->visible());
  for (const gui::Ref<gui::Component>& hidden :
       {gui::Ref<gui::Component>(l.c->m_axe), gui::Ref<gui::Component>(l.c->m_shengzi),
        gui::Ref<gui::Component>(l.c->m_bangshengmutiao), gui::Ref<gui::Component>(l.c->m_yucha),
        gui::Ref<gui::Component>(l.c->m_yu), gui::Ref<gui::Component>(l.c->m_kaoyu), gui::Ref<gui::Component>(l.c->m_axeLeft)}) {
    EXPECT_FALSE(hidden->visible()) << hidden->name();
  }
}

}  // namespace
}  // namespace game::test
