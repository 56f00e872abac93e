// Level 4, the coconut and the long pole: the sticks are tied on one by one and a fourth makes
// the long pole without moving the man's page past 3, the short pole counts as three sticks, the
// palm leaf is taken by no prop, the short pole snapped on the tree leaves a stick so the long
// pole can still be made, items thrown into the trash lie again where they were found, and the
// three endings' records, panels and events.

#include <functional>
#include <string>
#include <vector>

#include "game/level/UI_compTrash.h"
#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelyezi.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_4::UI_contentyezi>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
constexpr double kUnlock = 0.6;  // a released story step has let go of the input
constexpr double kStory = 3.0;   // the longest story step has played out
constexpr double kEnding = 2.2;  // an ending's transition has reached its hook

struct Level4 {
  RealLevelFixture f;
  Content c;

  Level4() {
    f.openLevel(4);
    f.seconds(kIntro);
    c = f.content<levelyezi>();
  }
  levelyezi& script() { return f.script<levelyezi>(); }
  int page() { return c->m_man_thirsty->m_c1->selectedIndex(); }
  // The pole in the man's hand shows until the long pole is laid down.
  bool holdsThePole() { return c->m_man_thirsty->getController("pole")->selectedPage() == "making"; }
  gui::Ref<gui::Component> piece() { return c->m_snappedPole->getChildAs<gui::Component>("mutiao3"); }

  void give(const std::string& item, const gui::Object& prop, double wait = kUnlock) {
    ASSERT_TRUE(f.dragToProp(item, prop));
    f.seconds(wait);
  }
  // From the middle view: the right view's stick and short pole into the backpack, and back.
  void fetchStick3AndShortPole() {
    f.panRight();
    f.pickUp(c->m_mutiao3);
    f.pickUp(c->m_mugan);
    f.panLeft();
  }
  // From the middle view: the left view's stick, and the middle view's.
  void fetchSticks1And2() {
    f.panLeft();
    f.pickUp(c->m_mutiao1);
    f.panRight();
    f.pickUp(c->m_mutiao2);
  }
  // The short pole tried on the tree, and the piece it leaves picked up.
  void snapTheShortPole() {
    give("mugan", *c->m_yezishu, kStory);
    f.pickUp(piece());
  }
  // The long pole the quick way: the short pole and one stick, then knocked against the tree.
  void knockTheCoconutDown() {
    fetchStick3AndShortPole();
    give("mugan", *c->m_man_thirsty);
    give("mutiao3", *c->m_man_thirsty, kStory);
    f.pickUp(c->m_changmugan);
    give("changmugan", *c->m_yezishu, kStory);
  }
  void throwAway(const std::string& item) {
    ASSERT_TRUE(f.dragToProp(item, *f.levelPanel()->m_comTrash));
    f.seconds(0.2);
    auto question = f.topmost<UIVeltrum::UI_UIYesNo2>();
    ASSERT_TRUE(question);
    f.tap(*question->m_btnYes);
    f.seconds(0.2);
  }
};

TEST(levelyezi, sticksAreTiedOnOneByOneAndAFourthMakesTheLongPoleWithThePageStayingAtThree) {
  Level4 l;
  l.fetchStick3AndShortPole();
  l.snapTheShortPole();
  l.fetchSticks1And2();
  ASSERT_EQ(l.f.entryNames().size(), 4u);
  EXPECT_EQ(l.page(), 0);
  EXPECT_FALSE(l.c->m_changmugan->visible());

  struct Drop {
    const char* stick;
    int step;
    int page;
    bool knot;      // m_t18, played directly on the second stick
    bool longPole;  // m_t19
  };
  const std::vector<Drop> drops = {
      {"mutiao3", 1, 1, false, false},
      {"mutiao1", 2, 2, true, false},
      {"mutiao2", 3, 3, false, false},
      {"mutiao3", 3, 3, false, true},  // the piece of the snapped pole
  };
  for (const auto& d : drops) {
    SCOPED_TRACE(d.step);
    const auto entries = l.f.entryNames().size();
    ASSERT_TRUE(l.f.dragToProp(d.stick, *l.c->m_man_thirsty));
    EXPECT_TRUE(l.c->m_t0->playing());
    EXPECT_EQ(l.c->m_t18->playing(), d.knot);
    EXPECT_EQ(l.c->m_t19->playing(), d.longPole);
    EXPECT_EQ(l.script().step, d.step);
    EXPECT_EQ(l.page(), d.page);
    l.f.seconds(kUnlock);
    EXPECT_FALSE(l.f.locked()) << "tying is a released step";
    EXPECT_EQ(l.f.entryNames().size(), entries - 1) << "the man keeps the stick";
    l.f.seconds(kStory);
  }
  EXPECT_EQ(l.page(), 3);
  EXPECT_TRUE(l.c->m_changmugan->visible()) << "the long pole lies at his feet";
  EXPECT_FALSE(l.holdsThePole()) << "the pieces in his hand became the long pole";
  l.f.pickUp(l.c->m_changmugan);
  EXPECT_EQ(l.f.entryNames(), std::vector<std::string>{"changmugan"});
}

TEST(levelyezi, theShortPoleCountsAsThreeSticks) {
  struct Case {
    int sticksFirst;
  };
  for (const Case k : {Case{0}, Case{2}, Case{3}}) {
    SCOPED_TRACE(k.sticksFirst);
    Level4 l;
    l.fetchStick3AndShortPole();
    l.fetchSticks1And2();
    const std::vector<std::string> sticks = {"mutiao1", "mutiao2", "mutiao3"};
    for (int i = 0; i < k.sticksFirst; ++i) l.give(sticks[i], *l.c->m_man_thirsty, kStory);

    ASSERT_TRUE(l.f.dragToProp("mugan", *l.c->m_man_thirsty));
    EXPECT_TRUE(l.c->m_t0->playing());
    EXPECT_EQ(l.c->m_t19->playing(), k.sticksFirst == 3) << "three sticks and the pole make the long pole";
    EXPECT_EQ(l.script().step, 3);
    EXPECT_EQ(l.page(), k.sticksFirst) << "the pole does not change the man's page";
    l.f.seconds(kStory);
    EXPECT_EQ(l.f.entriesNamed("mugan"), 0);
    if (k.sticksFirst < 3) {
      EXPECT_FALSE(l.c->m_changmugan->visible());
      ASSERT_TRUE(l.f.dragToProp(sticks[k.sticksFirst], *l.c->m_man_thirsty));
      EXPECT_TRUE(l.c->m_t19->playing()) << "one more stick after the pole";
      EXPECT_EQ(l.page(), 3);
      l.f.seconds(kStory);
    }
    EXPECT_TRUE(l.c->m_changmugan->visible());
  }
}

TEST(levelyezi, thePalmLeafIsTakenByNoPropAndAlwaysFliesBack) {
  struct Case {
    const char* where;
    bool leftView;
    std::function<engine::Vec2(Level4&)> at;
  };
  const std::vector<Case> cases = {
      {"the sea", true, [](Level4& l) { return RealLevelFixture::centreOf(*l.c->m_dahai); }},
      {"the tree", false, [](Level4& l) { return RealLevelFixture::centreOf(*l.c->m_yezishu); }},
      {"the man", false, [](Level4& l) { return RealLevelFixture::centreOf(*l.c->m_man_thirsty); }},
      {"the sky", false, [](Level4&) { return engine::Vec2{640, 120}; }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.where);
    Level4 l;
    l.f.panRight();
    l.f.pickUp(l.c->m_zonglvye);
    l.f.panLeft();
    if (k.leftView) l.f.panLeft();
    const auto entries = l.f.entries();
    ASSERT_EQ(entries.size(), 1u);
    l.f.drag(RealLevelFixture::centreOf(*entries.front()), k.at(l));
    for (const auto& t : {l.c->m_t0, l.c->m_t1, l.c->m_t2, l.c->m_t9, l.c->m_t10, l.c->m_t11, l.c->m_t12}) {
      EXPECT_FALSE(t->playing()) << t->name();
    }
    l.f.seconds(kFlight);
    EXPECT_EQ(l.f.entryNames(), std::vector<std::string>{"zonglvye"});
    EXPECT_EQ(l.script().step, 0);
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    EXPECT_FALSE(l.f.locked());
  }
}

// Without the piece, a short pole knocked against the tree would leave three sticks: the man's
// step would stop at 3 and only the failure endings would be left.
TEST(levelyezi, theShortPoleSnapsOnTheTreeAndLeavesAStickSoTheLongPoleCanStillBeMade) {
  Level4 l;
  EXPECT_FALSE(l.c->m_snappedPole->visible()) << "no piece before the pole has snapped";
  l.fetchStick3AndShortPole();
  ASSERT_TRUE(l.f.dragToProp("mugan", *l.c->m_yezishu));
  EXPECT_TRUE(l.c->m_t10->playing());
  l.f.seconds(kStory);
  EXPECT_EQ(l.f.entryNames(), std::vector<std::string>{"mutiao3"}) << "the short pole is used up";
  EXPECT_TRUE(l.c->m_snappedPole->visible());
  EXPECT_FALSE(l.c->m_yezi->visible()) << "the coconuts stay up";

  l.f.pickUp(l.piece());
  l.fetchSticks1And2();
  for (const char* stick : {"mutiao1", "mutiao2", "mutiao3", "mutiao3"}) l.give(stick, *l.c->m_man_thirsty, kStory);
  EXPECT_TRUE(l.f.entryNames().empty());
  l.f.pickUp(l.c->m_changmugan);
  l.give("changmugan", *l.c->m_yezishu, kStory);
  l.f.pickUp(l.c->m_yezi);
  l.give("yezi", *l.c->m_man_thirsty, kEnding);
  EXPECT_EQ(l.f.dict("AchievementsState")["yezi_1"], 1);
}

TEST(levelyezi, anItemThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    // Plays until the item lies in view, and returns it.
    std::function<gui::Ref<gui::Component>(Level4&)> reach;
  };
  const std::vector<Case> cases = {
      {"mugan",
       [](Level4& l) {
         l.f.panRight();
         return gui::Ref<gui::Component>(l.c->m_mugan);
       }},
      {"changmugan",
       [](Level4& l) {
         l.fetchStick3AndShortPole();
         l.give("mugan", *l.c->m_man_thirsty);
         l.give("mutiao3", *l.c->m_man_thirsty, kStory);
         return gui::Ref<gui::Component>(l.c->m_changmugan);
       }},
      {"yezi",
       [](Level4& l) {
         l.knockTheCoconutDown();
         return l.c->m_yezi;
       }},
      {"mutiao3",  // the snapped pole's piece, while the other stick of that name still lies
       [](Level4& l) {
         l.f.panRight();
         l.f.pickUp(l.c->m_mugan);
         l.f.panLeft();
         l.give("mugan", *l.c->m_yezishu, kStory);
         return l.piece();
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level4 l;
    const auto found = k.reach(l);
    l.f.expectLaidBack(k.item, found, "without it the long pole or the coconut would be out of reach");
  }
}

TEST(levelyezi, thePalmLeafThrownAwayStaysGone) {
  Level4 l;
  l.f.panRight();
  l.f.pickUp(l.c->m_zonglvye);
  l.throwAway("zonglvye");
  EXPECT_TRUE(l.f.entryNames().empty());
  for (const auto& child : l.c->children()) EXPECT_NE(child->name(), "zonglvye");
}

TEST(levelyezi, eachEndingIsRecordedAndShownWithItsPictureAndEvents) {
  struct Case {
    const char* key;
    int index;
    std::function<void(Level4&)> play;
    const char* picture;
    std::vector<std::string> events;  // in the order sent
  };
  const std::vector<Case> cases = {
      {"yezi_1", 1,
       [](Level4& l) {
         l.knockTheCoconutDown();
         l.f.pickUp(l.c->m_yezi);
         ASSERT_TRUE(l.f.dragToProp("yezi", *l.c->m_man_thirsty));
       },
       "ui://fiachv01e04w", {"analytics event tgrs4", "analytics level event sucesslevel d4g"}},
      {"yezi_-1", -1,
       [](Level4& l) {
         l.f.panLeft();
         l.f.pickUp(l.c->m_kongshuiping);
         l.give("kongshuiping", *l.c->m_dahai, kStory);
         l.f.pickUp(l.c->m_shuiping);
         l.f.panRight();
         ASSERT_TRUE(l.f.dragToProp("shuiping", *l.c->m_man_thirsty));
       },
       "ui://fiachv01e04a", {"analytics event sbrs4", "analytics level event faillevel d4g"}},
      {"yezi_-2", -2, [](Level4& l) { l.f.tap(*l.c->m_yezishu); }, "ui://fiachv01e04b",
       {"analytics level event faillevel d4g", "analytics event sbrs4"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.key);
    Level4 l;
    const auto levelsBefore = l.f.dict("LevelsState");
    const int staminaBefore = l.f.stamina();
    const auto linesBefore = l.f.app().log().lines().size();
    k.play(l);
    EXPECT_EQ(l.f.game().currentAchievementIndex, k.index);
    EXPECT_TRUE(l.f.locked()) << "an ending keeps the level locked";

    std::vector<std::string> events;
    const auto& lines = l.f.app().log().lines();
    for (auto i = linesBefore; i < lines.size(); ++i) {
      if (lines[i].find("analytics") == std::string::npos) continue;
      if (lines[i].find("tgrs4") != std::string::npos || lines[i].find("sbrs4") != std::string::npos ||
          lines[i].find("d4g") != std::string::npos) {
        events.push_back(lines[i].substr(lines[i].find("analytics")));
      }
    }
    EXPECT_EQ(events, k.events);

    l.f.seconds(kEnding);
    EXPECT_EQ(l.f.dict("AchievementsState")[k.key], 1);
    EXPECT_EQ(l.f.dict("AchievementsIsNew")[k.key], k.index > 0 ? 1 : -1);
    for (const char* other : {"yezi_1", "yezi_-1", "yezi_-2"}) {
      if (std::string(other) == k.key) continue;
      EXPECT_EQ(l.f.dict("AchievementsState").value(other, 0), 0) << other;
    }
    l.f.seconds(1.1);
    if (k.index > 0) {
      auto levels = levelsBefore;
      levels["Level_leiyutian"] = 1;
      EXPECT_EQ(l.f.dict("LevelsState"), levels) << "level 5 opens";
      auto win = l.f.onRoot<UIVeltrum::UI_UIWin>("m_UI_UIWin");
      ASSERT_TRUE(win);
      EXPECT_EQ(win->m_imgWinContent->url(), k.picture);
      EXPECT_EQ(l.f.stamina(), staminaBefore + 5);
    } else {
      EXPECT_EQ(l.f.dict("LevelsState"), levelsBefore) << "a failure opens nothing";
      auto lose = l.f.topmost<UIVeltrum::UI_UILose>();
      ASSERT_TRUE(lose);
      EXPECT_EQ(lose->m_imgLoseContent->url(), k.picture);
      EXPECT_EQ(l.f.stamina(), staminaBefore);
    }
  }
}

TEST(levelyezi, theStartSendsItsEventsAndShowsTheManEmptyHanded) {
  Level4 l;
  EXPECT_TRUE(l.f.app().log().contains("analytics level event startlevel d4g"));
  EXPECT_TRUE(l.f.app().log().contains("analytics event jrrs4"));
  EXPECT_EQ(l.page(), 0);
  EXPECT_EQ(l.script().step, 0);
  EXPECT_TRUE(l.holdsThePole());
  EXPECT_FALSE(l.c->m_changmugan->visible());
  EXPECT_FALSE(l.c->m_shuiping->visible());
  EXPECT_FALSE(l.c->m_yezi->visible());
}

}  // namespace
}  // namespace game::test
