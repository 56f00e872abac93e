// Level 7, the wounded fisherman: the steps of the chain (scissors, strip, bandage; stick, spear,
// fish, grilled fish) each play their transition released and use their item up; the bandage
// turns the story state to manhealth, which turns the spear on the shoal from the sharks' ending
// into the catch; drops no step names send their item back; every item thrown into the trash lies
// again where it was found; both endings' records and panels, and no analytics event at all.

#include <functional>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelbengdai.h"
#include "game/level/UI_compTrash.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_7::UI_contentbengdai>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
constexpr double kUnlock = 0.6;  // a released story step has let go of the input
constexpr double kStory = 3.6;   // the longest story step (the catch) has played out
constexpr double kEnding = 2.7;  // an ending's transition has reached its hook

enum class View { left, middle, right };

struct Level7 {
  RealLevelFixture f;
  Content c;

  Level7() {
    f.openLevel(7);
    f.seconds(kIntro);
    c = f.content<levelbengdai>();
  }
  levelbengdai& script() { return f.script<levelbengdai>(); }

  void go(View to) { f.goTo(static_cast<int>(to)); }
  void pickUp(View where, const gui::Ref<gui::Component>& item) {
    go(where);
    f.pickUp(item);
  }
  void give(const std::string& item, View where, const gui::Object& prop, double wait = kStory) {
    go(where);
    ASSERT_TRUE(f.dragToProp(item, prop));
    f.seconds(wait);
  }
  // Each leaves the next link lying in its view.
  void cutTheStrip() {
    pickUp(View::right, c->m_n173);
    give("n173", View::right, *c->m_yifu);
  }
  void makeTheBandage() {
    cutTheStrip();
    pickUp(View::right, c->m_butiao);
    give("butiao", View::right, *c->m_futejia);
  }
  void bandageTheFisherman() {
    makeTheBandage();
    pickUp(View::right, c->m_bengdai);
    give("bengdai", View::middle, *c->m_man_huangry1);
  }
  void grindTheSpear() {
    pickUp(View::left, c->m_mutiao1);
    give("mutiao1", View::left, *c->m_shitou);
  }
  // Bandaged first, so the spear brings the fish.
  void catchTheFish() {
    bandageTheFisherman();
    grindTheSpear();
    pickUp(View::left, c->m_yucha);
    give("yucha", View::left, *c->m_yuqun);
  }
  void grillTheFish() {
    catchTheFish();
    pickUp(View::left, c->m_yu);
    give("yu", View::middle, *c->m_n169);
  }
  void throwAway(const std::string& item) {
    ASSERT_TRUE(f.throwAway(item));
  }
  bool inBackpack(const std::string& name) { return f.entriesNamed(name) > 0; }
  std::vector<gui::Ref<gui::Transition>> steps() {
    return {c->m_t1, c->m_t2, c->m_t3, c->m_t4, c->m_t5, c->m_t6, c->m_t7, c->m_t9};
  }
};

TEST(levelbengdai, theStartShowsTheBleedingFishermanAndOnlyTheScissorsAndTheStick) {
  Level7 l;
  EXPECT_EQ(l.script().mStoryState, BengdaiStory::init);
  EXPECT_TRUE(l.c->m_man_huangry1->visible());
  EXPECT_FALSE(l.c->m_zhujuebang1->visible());
  EXPECT_EQ(l.c->m_man_huangry1->getController("arm")->selectedPage(), "bleeding");
  EXPECT_TRUE(l.c->m_n173->visible());
  EXPECT_TRUE(l.c->m_mutiao1->visible());
  for (const auto& hidden : {l.c->m_butiao, l.c->m_bengdai, l.c->m_yucha, l.c->m_yu, l.c->m_n171}) {
    EXPECT_FALSE(hidden->visible()) << hidden->name() << " waits for its step";
  }
}

// The chain in its order: each drop plays its step released, uses its item up and shows the next.
TEST(levelbengdai, eachStepOfTheChainPlaysReleasedUsesItsItemAndShowsTheNext) {
  struct Step {
    const char* item;
    View where;  // the view of the prop
    std::function<gui::Ref<gui::Component>(Level7&)> prop;
    std::function<gui::Ref<gui::Transition>(Level7&)> step;
    std::function<gui::Ref<gui::Component>(Level7&)> next;  // what the step shows
    View nextWhere;
    bool pickNext;  // the next link is an item (the bandaged fisherman is not)
  };
  const std::vector<Step> chain = {
      {"n173", View::right, [](Level7& l) { return gui::Ref<gui::Component>(l.c->m_yifu); },
       [](Level7& l) { return l.c->m_t2; }, [](Level7& l) { return l.c->m_butiao; }, View::right, true},
      {"butiao", View::right, [](Level7& l) { return gui::Ref<gui::Component>(l.c->m_futejia); },
       [](Level7& l) { return l.c->m_t3; }, [](Level7& l) { return l.c->m_bengdai; }, View::right, true},
      {"bengdai", View::middle, [](Level7& l) { return gui::Ref<gui::Component>(l.c->m_man_huangry1); },
       [](Level7& l) { return l.c->m_t4; }, [](Level7& l) { return gui::Ref<gui::Component>(l.c->m_zhujuebang1); },
       View::middle, false},
      {"mutiao1", View::left, [](Level7& l) { return l.c->m_shitou; }, [](Level7& l) { return l.c->m_t5; },
       [](Level7& l) { return l.c->m_yucha; }, View::left, true},
      {"yucha", View::left, [](Level7& l) { return l.c->m_yuqun; }, [](Level7& l) { return l.c->m_t6; },
       [](Level7& l) { return l.c->m_yu; }, View::left, true},
      {"yu", View::middle, [](Level7& l) { return l.c->m_n169; }, [](Level7& l) { return l.c->m_t9; },
       [](Level7& l) { return l.c->m_n171; }, View::middle, true},
  };
  Level7 l;
  l.pickUp(View::right, l.c->m_n173);
  l.pickUp(View::left, l.c->m_mutiao1);
  for (const auto& s : chain) {
    SCOPED_TRACE(s.item);
    ASSERT_TRUE(l.inBackpack(s.item)) << "the previous step left nothing to pick up";
    const auto next = s.next(l);
    EXPECT_FALSE(next->visible());
    l.go(s.where);
    ASSERT_TRUE(l.f.dragToProp(s.item, *s.prop(l)));
    for (const auto& t : l.steps()) EXPECT_EQ(t->playing(), t == s.step(l)) << t->name();
    EXPECT_TRUE(l.f.locked());
    l.f.seconds(kUnlock);
    EXPECT_FALSE(l.f.locked()) << "a story step, not an ending";
    EXPECT_FALSE(l.inBackpack(s.item)) << "the step uses its item up";
    l.f.seconds(kStory);
    EXPECT_TRUE(next->visible());
    if (s.pickNext) l.pickUp(s.nextWhere, next);
  }
  EXPECT_EQ(l.f.entryNames(), std::vector<std::string>{"n171"});
  EXPECT_EQ(l.f.game().currentAchievementIndex, 0) << "no step is an ending";
}

TEST(levelbengdai, theBandageTurnsTheFishermanBandagedAndTheStoryToManhealth) {
  Level7 l;
  l.bandageTheFisherman();
  EXPECT_EQ(l.script().mStoryState, BengdaiStory::manhealth);
  EXPECT_FALSE(l.c->m_man_huangry1->visible());
  ASSERT_TRUE(l.c->m_zhujuebang1->visible());
  EXPECT_EQ(l.c->m_zhujuebang1->getController("arm")->selectedPage(), "bandaged");
  EXPECT_EQ(l.c->m_zhujuebang1->getController("mood")->selectedPage(), "better");
}

// The spear on the shoal: the sharks' ending before the bandage, the catch after it.
TEST(levelbengdai, theSpearOnTheShoalEndsBadlyBeforeTheBandageAndCatchesAFishAfterIt) {
  struct Case {
    bool bandaged;
    int ending;
    BengdaiStory state;
  };
  for (const Case k : {Case{false, -1, BengdaiStory::init}, Case{true, 0, BengdaiStory::manhealth}}) {
    SCOPED_TRACE(k.bandaged);
    Level7 l;
    if (k.bandaged) l.bandageTheFisherman();
    l.grindTheSpear();
    l.pickUp(View::left, l.c->m_yucha);
    ASSERT_TRUE(l.f.dragToProp("yucha", *l.c->m_yuqun));
    EXPECT_EQ(l.c->m_t7->playing(), !k.bandaged);
    EXPECT_EQ(l.c->m_t6->playing(), k.bandaged);
    EXPECT_EQ(l.f.game().currentAchievementIndex, k.ending);
    EXPECT_EQ(l.script().mStoryState, k.state);
    l.f.seconds(kUnlock);
    EXPECT_EQ(l.f.locked(), !k.bandaged) << "the ending keeps the level locked, the catch lets go";
    EXPECT_FALSE(l.inBackpack("yucha"));
    l.f.seconds(kStory);
    EXPECT_EQ(l.c->m_yu->visible(), k.bandaged);
    EXPECT_EQ(l.c->m_zhujuebang1->visible(), k.bandaged) << "back by the fire with his catch, or in the sea";
  }
}

TEST(levelbengdai, aDropNoStepNamesSendsTheItemBackAndChangesNothing) {
  struct Case {
    const char* item;
    View where;
    std::function<gui::Ref<gui::Component>(Level7&)> prop;
    const char* what;
  };
  const auto shirt = [](Level7& l) { return gui::Ref<gui::Component>(l.c->m_yifu); };
  const auto vodka = [](Level7& l) { return gui::Ref<gui::Component>(l.c->m_futejia); };
  const auto man = [](Level7& l) { return gui::Ref<gui::Component>(l.c->m_man_huangry1); };
  const auto fire = [](Level7& l) { return l.c->m_n169; };
  const auto stone = [](Level7& l) { return l.c->m_shitou; };
  const auto shoal = [](Level7& l) { return l.c->m_yuqun; };
  const std::vector<Case> cases = {
      {"n173", View::right, vodka, "the scissors on the vodka"},
      {"n173", View::middle, man, "the scissors on the fisherman"},
      {"n173", View::middle, fire, "the scissors on the fire"},
      {"n173", View::left, stone, "the scissors on the stone"},
      {"n173", View::left, shoal, "the scissors on the shoal"},
      {"mutiao1", View::right, shirt, "the stick on the shirt"},
      {"mutiao1", View::middle, man, "the stick on the fisherman"},
      {"mutiao1", View::middle, fire, "the stick on the fire"},
      {"mutiao1", View::left, shoal, "the stick on the shoal"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Level7 l;
    l.pickUp(View::right, l.c->m_n173);
    l.pickUp(View::left, l.c->m_mutiao1);
    l.go(k.where);
    ASSERT_TRUE(l.f.dragToProp(k.item, *k.prop(l)));
    for (const auto& t : l.steps()) EXPECT_FALSE(t->playing()) << t->name();
    l.f.seconds(kFlight);
    EXPECT_TRUE(l.inBackpack(k.item));
    EXPECT_EQ(l.f.entryNames().size(), 2u);
    EXPECT_EQ(l.script().mStoryState, BengdaiStory::init);
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    EXPECT_FALSE(l.f.locked());
  }
}

// Every item is a link no other source repeats: thrown away, it would leave only the sharks.
TEST(levelbengdai, anItemThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    View where;
    // Plays until the item lies in view, and returns it.
    std::function<gui::Ref<gui::Component>(Level7&)> reach;
  };
  const std::vector<Case> cases = {
      {"n173", View::right, [](Level7& l) { return l.c->m_n173; }},
      {"butiao", View::right,
       [](Level7& l) {
         l.cutTheStrip();
         return l.c->m_butiao;
       }},
      {"bengdai", View::right,
       [](Level7& l) {
         l.makeTheBandage();
         return l.c->m_bengdai;
       }},
      {"mutiao1", View::left, [](Level7& l) { return l.c->m_mutiao1; }},
      {"yucha", View::left,
       [](Level7& l) {
         l.grindTheSpear();
         return l.c->m_yucha;
       }},
      {"yu", View::left,
       [](Level7& l) {
         l.catchTheFish();
         return l.c->m_yu;
       }},
      {"n171", View::middle,
       [](Level7& l) {
         l.grillTheFish();
         return l.c->m_n171;
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level7 l;
    const auto found = k.reach(l);
    l.go(k.where);
    l.f.expectLaidBack(k.item, found, "without it the fisherman could not be fed");
  }
}

TEST(levelbengdai, aBandageLaidBackAfterTheTrashStillBandagesTheFisherman) {
  Level7 l;
  l.makeTheBandage();
  l.pickUp(View::right, l.c->m_bengdai);
  l.throwAway("bengdai");
  ASSERT_TRUE(l.c->m_bengdai && !l.c->m_bengdai->isDisposed()) << "the member names the bandage laid back";
  l.pickUp(View::right, l.c->m_bengdai);
  l.give("bengdai", View::middle, *l.c->m_man_huangry1);
  EXPECT_EQ(l.script().mStoryState, BengdaiStory::manhealth);
}

TEST(levelbengdai, eachEndingIsRecordedAndShownWithItsPictureAndSendsNoEvent) {
  struct Case {
    const char* key;
    int index;
    std::function<void(Level7&)> play;
    const char* picture;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"bengdai_1", 1,
       [](Level7& l) {
         l.grillTheFish();
         l.pickUp(View::middle, l.c->m_n171);
         ASSERT_TRUE(l.f.dragToProp("n171", *l.c->m_zhujuebang1));
         EXPECT_TRUE(l.c->m_t1->playing());
       },
       "ui://fiachv01e07w", "伤口包好了，热乎乎的烤鱼也下了肚，他精神百倍，决定明天去叉一条鲸鱼。"},
      {"bengdai_-1", -1,
       [](Level7& l) {
         l.grindTheSpear();
         l.pickUp(View::left, l.c->m_yucha);
         ASSERT_TRUE(l.f.dragToProp("yucha", *l.c->m_yuqun));
         EXPECT_TRUE(l.c->m_t7->playing());
       },
       "ui://fiachv01e07a", "伤口还没包扎就下海叉鱼，血腥味引来一圈鲨鱼围观，吓得他连鱼叉都扔了。"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.key);
    Level7 l;
    // Level 7 reports nothing, not even its endings.
    l.f.expectEndingPlays([&] { k.play(l); }, {k.key, k.index, k.picture, k.text}, {}, {"bengdai_1", "bengdai_-1"},
                          "Level_buyu", kUnlock + kEnding + 1.1);
  }
}

}  // namespace
}  // namespace game::test
