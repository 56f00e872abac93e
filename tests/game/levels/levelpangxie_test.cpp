// Level 6, the crab dinner: the four story steps in the order the story needs them (each shows
// what the next one takes), drops no row names fly back and change nothing, an item the story
// needs that goes into the trash lies again where it was found while the useless ones stay gone,
// the stunned crab is an item and no longer the crab that pinches, and the two endings' records,
// panels and events.

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelpangxie.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_6::UI_contentpangxie>;

// The waits below are upper bounds in seconds of played time. If a transition in the level grows
// longer than its constant, the tests look too early and fail on things that have not happened
// yet.
constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
// Just past the half second for which a story step blocks the input, so a check made after this
// wait finds the lock gone; a wait under 0.5 would still find it held.
constexpr double kUnlock = 0.6;  // a released story step has let go of the input
constexpr double kStory = 3.0;   // the longest story step has played out
constexpr double kEnding = 2.5;  // an ending's transition has reached its hook

// One level opened past its intro, with the story as helper steps. Each step starts and ends in
// the middle view, so steps can be chained without knowing where the last one left off. A step
// that needs an earlier one plays it itself: roastTheCrab runs lightTheFire, which runs
// splitTheBox. Calling splitTheBox before lightTheFire would therefore look for an axe that is
// already used up.
struct Level6 {
  RealLevelFixture f;
  Content c;

  Level6() {
    f.openLevel(6);
    f.seconds(kIntro);
    // Fetched after the intro wait and kept for the life of the struct; it belongs to this one
    // opening of the level.
    c = f.content<levelpangxie>();
  }
  levelpangxie& script() { return f.script<levelpangxie>(); }
  std::string mood() { return c->m_man_huangry->getController("mood")->selectedPage(); }

  // A failed ASSERT leaves only this helper, not the test: the wait is skipped and the caller
  // carries on, so one missed drag can show up as several failures. The ASSERT macros also need a
  // function that returns void.
  void give(const std::string& item, const gui::Object& prop, double wait = kStory) {
    ASSERT_TRUE(f.dragToProp(item, prop));
    f.seconds(wait);
  }
  // From the middle view, each step of the story up to the one named, ending in the middle view.
  void splitTheBox() {
    // The axe and the box are both in the left view, so one pan covers the pick-up and the drop.
    // The default wait in give lets the glasses appear before anyone goes for them.
    f.panLeft();
    f.pickUp(c->m_axe);
    give("axe", *c->m_liekaidemuxiang);
    f.panRight();
  }
  void lightTheFire() {
    // Ends in the middle view, hence the pan back to the left for the glasses that now lie there.
    splitTheBox();
    f.panLeft();
    f.pickUp(c->m_laohuajing);
    f.panRight();
    give("laohuajing", *c->m_ximiedegouhuo);
  }
  // Needs nothing from the box or the fire, so it can be played on its own; the wood and the crab
  // are both in the right view.
  void stunTheCrab() {
    f.panRight();
    f.pickUp(c->m_mutiao);
    give("mutiao", *c->m_pangxie);
    f.panLeft();
  }
  // The drop goes to m_fireeffect, which is hidden until lightTheFire has played; by then the dead
  // campfire is hidden and no longer a target. The roasted crab ends up in the middle view, as
  // does the player.
  void roastTheCrab() {
    lightTheFire();
    stunTheCrab();
    f.panRight();
    f.pickUp(c->m_pangxieyundao);
    f.panLeft();
    give("pangxieyundao", *c->m_fireeffect);
  }
  void throwAway(const std::string& item) { ASSERT_TRUE(f.throwAway(item)); }
  // The full list the tests walk to prove that nothing else plays. A transition added to the level
  // has to be added here too, or those checks pass without looking at it.
  std::vector<gui::Ref<gui::Transition>> transitions() {
    return {c->m_t1, c->m_t2, c->m_t3, c->m_t4, c->m_t5, c->m_t6};
  }
};

TEST(levelpangxie, theStartSendsItsEventsInOrderAndKeepsWhatTheStoryRevealsHidden) {
  Level6 l;
  const auto sent = l.f.analyticsSince(0);
  // Searched for instead of expected at a fixed position, as other events may come before it in
  // the log.
  const auto start = std::find(sent.begin(), sent.end(), "analytics level event startlevel d6g");
  ASSERT_NE(start, sent.end());
  // Both guards must come before the dereference below: the first makes start + 1 a valid
  // iterator, the second makes sure it points at an event.
  ASSERT_NE(start + 1, sent.end());
  EXPECT_EQ(*(start + 1), "analytics event jrrs6") << "the plain event right after the level event";
  EXPECT_EQ(l.script().mStoryState, PangxieStory::init);
  EXPECT_EQ(l.mood(), "hungry");
  EXPECT_EQ(l.c->m_liekaidemuxiang->m_c1->selectedPage(), "cracked");
  for (const gui::Ref<gui::Component>& shown :
       std::initializer_list<gui::Ref<gui::Component>>{l.c->m_axe, l.c->m_mutiao, l.c->m_huochai, l.c->m_yugutou,
                                                       l.c->m_posunhuaxiang, l.c->m_pangxie, l.c->m_ximiedegouhuo}) {
    EXPECT_TRUE(shown->visible()) << shown->name();
  }
  // These are in the scene from the start and merely invisible; the story steps show them.
  for (const gui::Ref<gui::Component>& hidden :
       std::initializer_list<gui::Ref<gui::Component>>{l.c->m_laohuajing, l.c->m_pangxieyundao,
                                                       l.c->m_kaoshudepangxie, l.c->m_fireeffect}) {
    EXPECT_FALSE(hidden->visible()) << hidden->name();
  }
}

// Each step uses up its item, plays its transition released and shows what the next step takes.
TEST(levelpangxie, theStoryStepsEachUseUpTheirItemAndShowWhatTheNextOneTakes) {
  // One level runs through every row, so the order of the rows matters: each needs what the
  // earlier ones left behind.
  Level6 l;
  struct Step {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level6&)> itemIn;  // the item in the scene
    std::function<gui::Ref<gui::Component>(Level6&)> prop;
    int view;  // 0 left, 1 middle, 2 right: where the item lies; the prop is in `propView`
    int propView;
    std::function<gui::Ref<gui::Transition>(Level6&)> step;
    std::function<void(Level6&)> shows;  // checks what the step has changed
  };
  // The views follow the story: axe 0 to 0, glasses 0 to 1, wood 2 to 2, stunned crab 2 to 1. The
  // last row drops on the fire that the second row lit.
  const std::vector<Step> steps = {
      {"axe", [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_axe); },
       [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_liekaidemuxiang); }, 0, 0,
       [](Level6& l) { return l.c->m_t6; },
       [](Level6& l) {
         EXPECT_EQ(l.c->m_liekaidemuxiang->m_c1->selectedPage(), "split");
         EXPECT_TRUE(l.c->m_laohuajing->visible()) << "the glasses fall out of the box";
       }},
      {"laohuajing", [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_laohuajing); },
       [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_ximiedegouhuo); }, 0, 1,
       [](Level6& l) { return l.c->m_t3; },
       [](Level6& l) {
         // The dead campfire and the burning one are two objects that swap visibility, so the drop
         // target for the crab is a different one from here on.
         EXPECT_FALSE(l.c->m_ximiedegouhuo->visible());
         EXPECT_TRUE(l.c->m_fireeffect->visible()) << "the glasses light the campfire";
         EXPECT_EQ(l.mood(), "hopeful");
       }},
      {"mutiao", [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_mutiao); },
       [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_pangxie); }, 2, 2,
       [](Level6& l) { return l.c->m_t2; },
       [](Level6& l) {
         EXPECT_FALSE(l.c->m_pangxie->visible());
         EXPECT_TRUE(l.c->m_pangxieyundao->visible()) << "the crab lies knocked out";
       }},
      {"pangxieyundao", [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_pangxieyundao); },
       [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_fireeffect); }, 2, 1,
       [](Level6& l) { return l.c->m_t5; },
       [](Level6& l) { EXPECT_TRUE(l.c->m_kaoshudepangxie->visible()) << "the roasted crab lies by the fire"; }},
  };
  auto goTo = [&](int to) { l.f.goTo(to); };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.item);
    goTo(s.view);
    l.f.pickUp(s.itemIn(l));
    goTo(s.propView);
    // Taken right before the drop, so whatever the panning and the pick-up logged does not count
    // as sent by the step.
    const auto linesBefore = l.f.app().log().lines().size();
    ASSERT_TRUE(l.f.dragToProp(s.item, *s.prop(l)));
    EXPECT_TRUE(s.step(l)->playing());
    // Looked at before any time passes: exactly the step's own transition may be running.
    for (const auto& t : l.transitions()) {
      if (t != s.step(l)) {
        EXPECT_FALSE(t->playing()) << t->name();
      }
    }
    EXPECT_TRUE(l.f.locked()) << "a story step blocks the input for its first half second";
    EXPECT_TRUE(l.f.app().log().contains(std::string("arg1: ") + s.item + " on arg2: " + s.prop(l)->name()));
    EXPECT_EQ(l.f.analyticsSince(linesBefore), std::vector<std::string>{}) << "story steps send no events";
    l.f.seconds(kUnlock);
    EXPECT_FALSE(l.f.locked()) << "released";
    EXPECT_EQ(l.f.entriesNamed(s.item), 0) << "used up";
    // Comes on top of kUnlock, so the changes are checked 3.6 seconds after the drop.
    l.f.seconds(kStory);
    s.shows(l);
    // 0 means no ending has been reached; the good ending sets 1 and the failure -1.
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    EXPECT_EQ(l.script().mStoryState, PangxieStory::init) << "this level keeps no story state";
  }
}

TEST(levelpangxie, aDropNoRowNamesFliesBackAndChangesNothing) {
  struct Case {
    const char* item;
    const char* on;
    // Must leave exactly one entry of the item in the backpack and the prop visible in the current
    // view, or the drop would test nothing.
    std::function<void(Level6&)> reach;  // from the middle view: the item in the backpack, the prop in view
    std::function<gui::Ref<gui::Component>(Level6&)> prop;
  };
  const auto box = [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_liekaidemuxiang); };
  const auto campfire = [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_ximiedegouhuo); };
  const auto crab = [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_pangxie); };
  const auto man = [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_man_huangry); };
  const auto fire = [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_fireeffect); };
  const std::vector<Case> cases = {
      {"huochai", "the dead campfire: the matches are soaked", [](Level6& l) { l.f.pickUp(l.c->m_huochai); }, campfire},
      {"huochai", "the man", [](Level6& l) { l.f.pickUp(l.c->m_huochai); }, man},
      {"axe", "the crab",
       [](Level6& l) {
         l.f.panLeft();
         l.f.pickUp(l.c->m_axe);
         l.f.panRight();
         // Two pans, since the way from the left view to the right one leads through the middle.
         l.f.panRight();
       },
       crab},
      {"mutiao", "the box",
       [](Level6& l) {
         l.f.panRight();
         l.f.pickUp(l.c->m_mutiao);
         l.f.panLeft();
         l.f.panLeft();
       },
       box},
      {"yugutou", "the crab",
       [](Level6& l) {
         l.f.panRight();
         l.f.pickUp(l.c->m_yugutou);
       },
       crab},
      {"posunhuaxiang", "the man",
       [](Level6& l) {
         l.f.panLeft();
         l.f.pickUp(l.c->m_posunhuaxiang);
         l.f.panRight();
       },
       man},
      {"laohuajing", "the man",
       [](Level6& l) {
         l.splitTheBox();
         l.f.panLeft();
         l.f.pickUp(l.c->m_laohuajing);
         l.f.panRight();
       },
       man},
      {"pangxieyundao", "the man: a raw crab is no dinner",
       [](Level6& l) {
         l.stunTheCrab();
         l.f.panRight();
         l.f.pickUp(l.c->m_pangxieyundao);
         l.f.panLeft();
       },
       man},
      {"pangxieyundao", "the dead campfire",
       [](Level6& l) {
         // The fire is deliberately not lit here, so the dead campfire still shows and can be
         // dropped on.
         l.stunTheCrab();
         l.f.panRight();
         l.f.pickUp(l.c->m_pangxieyundao);
         l.f.panLeft();
       },
       campfire},
      {"mutiao", "the fire",
       [](Level6& l) {
         // Lit first, because m_fireeffect is hidden until then.
         l.lightTheFire();
         l.f.panRight();
         l.f.pickUp(l.c->m_mutiao);
         l.f.panLeft();
       },
       fire},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.item) + " on " + k.on);
    // A fresh level for each row, so no row inherits items or story steps from another.
    Level6 l;
    k.reach(l);
    // Lets everything reach has started play out; a transition still running would be blamed on
    // the drop.
    l.f.seconds(kStory);
    const auto before = l.f.entryNames();
    ASSERT_EQ(l.f.entriesNamed(k.item), 1);
    ASSERT_TRUE(l.f.dragToProp(k.item, *k.prop(l)));
    // Checked at once, while a wrongly started step would still be playing; after the flight a
    // short one could be missed.
    for (const auto& t : l.transitions()) EXPECT_FALSE(t->playing()) << t->name();
    EXPECT_FALSE(l.f.locked());
    l.f.seconds(kFlight);
    EXPECT_EQ(l.f.entryNames(), before) << "the item is back in the backpack";
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    EXPECT_EQ(l.script().mStoryState, PangxieStory::init);
  }
}

TEST(levelpangxie, anItemTheStoryNeedsThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    // Plays until the item lies in view, and returns it.
    std::function<gui::Ref<gui::Component>(Level6&)> reach;
  };
  const std::vector<Case> cases = {
      {"axe",
       [](Level6& l) {
         l.f.panLeft();
         return gui::Ref<gui::Component>(l.c->m_axe);
       }},
      {"mutiao",
       [](Level6& l) {
         l.f.panRight();
         return gui::Ref<gui::Component>(l.c->m_mutiao);
       }},
      {"laohuajing",
       [](Level6& l) {
         l.splitTheBox();
         l.f.panLeft();
         return gui::Ref<gui::Component>(l.c->m_laohuajing);
       }},
      {"pangxieyundao",
       [](Level6& l) {
         l.stunTheCrab();
         l.f.panRight();
         return gui::Ref<gui::Component>(l.c->m_pangxieyundao);
       }},
      {"kaoshudepangxie",
       [](Level6& l) {
         l.roastTheCrab();
         return gui::Ref<gui::Component>(l.c->m_kaoshudepangxie);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level6 l;
    // The item is returned still lying in the scene, not picked up, and in view.
    const auto found = k.reach(l);
    l.f.expectLaidBack(k.item, found, "without it the crab dinner would be out of reach");
  }
}

TEST(levelpangxie, whatNothingTakesThrownAwayStaysGone) {
  struct Case {
    const char* item;
    int view;  // 0 left, 1 middle, 2 right
    std::function<gui::Ref<gui::Component>(Level6&)> in;
  };
  const std::vector<Case> cases = {
      {"huochai", 1, [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_huochai); }},
      {"yugutou", 2, [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_yugutou); }},
      {"posunhuaxiang", 0, [](Level6& l) { return gui::Ref<gui::Component>(l.c->m_posunhuaxiang); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level6 l;
    // Rows with view 1 need no pan, as the level opens on the middle view.
    if (k.view == 2) l.f.panRight();
    if (k.view == 0) l.f.panLeft();
    l.f.pickUp(k.in(l));
    l.throwAway(k.item);
    EXPECT_TRUE(l.f.entryNames().empty());
    // Passes for a child with another name or one already disposed, so it fails only if a live
    // object with the item's name is still in the scene.
    for (const auto& child : l.c->children()) EXPECT_TRUE(child->name() != k.item || child->isDisposed());
  }
}

// Once knocked out the crab is an item like any other: tapping it picks it up and does not end
// the level the way a tap on the live crab does.
TEST(levelpangxie, theStunnedCrabIsPickedUpNotAGrabThatEndsTheLevel) {
  Level6 l;
  l.stunTheCrab();
  l.f.panRight();
  // The same gesture that loses the level on the live crab, which is why the index, the transition
  // and the lock are all checked after it.
  l.f.tap(*l.c->m_pangxieyundao);
  l.f.seconds(kFlight);
  EXPECT_EQ(l.f.entryNames(), std::vector<std::string>{"pangxieyundao"});
  EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  EXPECT_FALSE(l.c->m_t4->playing());
  EXPECT_FALSE(l.f.locked());
}

TEST(levelpangxie, eachEndingIsRecordedAndShownWithItsPictureAndEvents) {
  struct Case {
    const char* key;
    int index;
    // Stops right at the drop or tap that triggers the ending, without waiting, because the index,
    // the lock and the events are checked immediately after it.
    std::function<void(Level6&)> play;
    const char* picture;
    const char* text;
    std::vector<std::string> events;  // in the order sent
  };
  const std::vector<Case> cases = {
      {"pangxie_1", 1,
       [](Level6& l) {
         l.roastTheCrab();
         l.f.pickUp(l.c->m_kaoshudepangxie);
         ASSERT_TRUE(l.f.dragToProp("kaoshudepangxie", *l.c->m_man_huangry));
       },
       "ui://fiachv01e06w", "螃蟹烤得通红喷香，饿汉一边啃一边感叹：原来老花镜还能当打火机用。", {}},
      {"pangxie_-1", -1,
       [](Level6& l) {
         l.f.panRight();
         l.f.tap(*l.c->m_pangxie);
       },
       "ui://fiachv01e06a", "你伸手去抓螃蟹，它一钳子夹住你的鼻子，横着把你拖过了半个沙滩。",
       {"analytics level event faillevel d6g", "analytics event sbrs6"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.key);
    Level6 l;
    const auto levelsBefore = l.f.dict("LevelsState");
    const int staminaBefore = l.f.stamina();
    // Taken before the whole play, so for pangxie_1 the empty list also covers the four story
    // steps that lead up to the ending.
    const auto linesBefore = l.f.app().log().lines().size();
    k.play(l);
    EXPECT_EQ(l.f.game().currentAchievementIndex, k.index);
    EXPECT_TRUE(l.f.locked()) << "an ending keeps the level locked";
    EXPECT_EQ(l.f.analyticsSince(linesBefore), k.events);

    l.f.seconds(1.0);
    EXPECT_TRUE(l.f.locked()) << "still locked while the ending plays";
    // The default of 0 makes a missing record count as not yet recorded.
    EXPECT_EQ(l.f.dict("AchievementsState").value(k.key, 0), 0) << "recorded when the punchline lands";
    // 2.5 - 1.0 + 1.1 = 2.6 seconds on top of the 1.0 above, 3.6 in all: the hook at up to 2.5,
    // then 1.1 for the ending's panel to come up.
    l.f.seconds(kEnding - 1.0 + 1.1);
    l.f.expectEndingShown({k.key, k.index, k.picture, k.text}, {"pangxie_1", "pangxie_-1"}, "Level_bengdai",
                          levelsBefore, staminaBefore);
  }
}

}  // namespace
}  // namespace game::test
