// Level 12, the rescue: the tugs at the tied man's rope, the coconut palm that answers once, the
// three things in the nest in any order and the knife that falls 3.5 s after the last of them,
// the pans the birds' steps make, the knife's fall that does nothing once the level has gone and
// keeps an ending's lock, items thrown into the trash lying again where they were found, and the
// three endings' records, panels and events.

#include <functional>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelhaidao.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_12::UI_contenthaidao>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
constexpr double kStory = 3.2;   // the longest story step has played out
constexpr double kEnding = 3.0;  // an ending's transition has reached its hook
constexpr double kPanel = 1.1;   // the ending's panel is up
constexpr int kLeft = 0, kMiddle = 1, kRight = 2;

struct Level12 {
  RealLevelFixture f;
  Content c;

  Level12() {
    f.openLevel(12);
    f.seconds(kIntro);
    c = f.content<levelhaidao>();
  }
  levelhaidao& script() { return f.script<levelhaidao>(); }
  // The view the level shows (the page of its view controller).
  int shown() { return script().m_UI_LevelCurrent->m_sceneChange->selectedIndex(); }
  int knownView() { return static_cast<int>(f.controller().mSceneType()); }

  void goTo(int view) { f.goTo(view); }
  void give(const std::string& item, const gui::Object& prop, double wait = kStory) {
    ASSERT_TRUE(f.dragToProp(item, prop));
    f.seconds(wait);
  }
  void tugs(int n) {
    goTo(kLeft);
    for (int i = 0; i < n; ++i) {
      f.tap(*c->m_man_bang1);
      f.seconds(0.6);
    }
  }
  // The three ways to the nest, each from wherever the player stands; each ends in the right
  // view, the view its step plays in.
  void shakeThePalm() {
    goTo(kRight);
    f.tap(*c->m_yezishu1);
  }
  void feedAHen(const gui::Ref<Level_12::UI_ciniao1>& hen) {
    goTo(kMiddle);
    f.pickUp(c->m_chongzi);
    ASSERT_TRUE(f.dragToProp("chongzi", *hen));
  }
  void bringTheCock() {
    goTo(kMiddle);
    f.pickUp(c->m_xiongniao1);
    ASSERT_TRUE(f.dragToProp("xiongniao1", *c->m_ciniao1));
  }
  // All three in the nest, the last just now.
  void fillTheNest() {
    shakeThePalm();
    f.seconds(kStory);
    feedAHen(c->m_ciniao2);
    f.seconds(kStory);
    bringTheCock();
  }
  // The knife fallen and picked up, in the right view.
  void takeTheKnife() {
    fillTheNest();
    f.seconds(levelhaidao::kKnifeDelay + kStory);
    f.pickUp(c->m_xiaodao);
  }
  std::vector<gui::Ref<gui::Transition>> steps() {
    return {c->m_t2, c->m_t3, c->m_t4, c->m_t5, c->m_t6, c->m_t7, c->m_t8, c->m_t9};
  }
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& t : steps()) {
      if (t->playing()) names.push_back(t->name());
    }
    return names;
  }
};

TEST(levelhaidao, theStartSendsItsEventsWithNothingInTheNestAndTheKnifeHidden) {
  Level12 l;
  EXPECT_TRUE(l.f.app().log().contains("analytics level event startlevel d12g"));
  EXPECT_TRUE(l.f.app().log().contains("analytics event jrrs12"));
  EXPECT_FALSE(l.script().lashi);
  EXPECT_FALSE(l.script().xiadan);
  EXPECT_FALSE(l.script().yezi);
  EXPECT_EQ(l.script().clickedTimes, 0);
  EXPECT_EQ(l.script().mStoryState, HaidaoStory::init);
  EXPECT_FALSE(l.c->m_xiaodao->visible());
  EXPECT_TRUE(l.c->m_chongzi->visible());
  EXPECT_TRUE(l.c->m_xiongniao1->visible());
}

// The first two tugs only tighten the rope; the third brings the pirate, and the man takes no
// more taps.
TEST(levelhaidao, theThirdTugAtTheRopeIsThePirateEnding) {
  Level12 l;
  const auto linesBefore = l.f.app().log().lines().size();
  l.goTo(kLeft);
  for (int tug = 1; tug <= 2; ++tug) {
    SCOPED_TRACE(tug);
    l.f.tap(*l.c->m_man_bang1);
    EXPECT_EQ(l.script().clickedTimes, tug);
    EXPECT_EQ(l.playing(), std::vector<std::string>{"t6"});
    l.f.seconds(kStory);
    EXPECT_FALSE(l.f.locked()) << "a tug lets go of the input";
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  }
  EXPECT_TRUE(l.f.analyticsSince(linesBefore).empty());
  l.f.tap(*l.c->m_man_bang1);
  EXPECT_EQ(l.script().clickedTimes, 3);
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t7"});
  EXPECT_EQ(l.f.game().currentAchievementIndex, -1);
  EXPECT_EQ(l.f.analyticsSince(linesBefore),
            (std::vector<std::string>{"analytics event sbrs12", "analytics level event faillevel d12g"}));
  EXPECT_FALSE(l.c->m_man_bang1->hasListeners(gui::EventType::Click)) << "the man stops reacting to taps";
  l.f.seconds(0.6);
  l.f.tap(*l.c->m_man_bang1);
  EXPECT_EQ(l.script().clickedTimes, 3);
}

// The pirate ending's hook "right" shows the right view on the view controller alone; the
// controller still believes the left view is shown.
TEST(levelhaidao, thePiratesHookShowsTheRightViewWithoutThePan) {
  Level12 l;
  l.tugs(2);
  l.f.tap(*l.c->m_man_bang1);
  EXPECT_EQ(l.shown(), kLeft);
  l.f.seconds(kEnding);
  EXPECT_EQ(l.shown(), kRight);
  EXPECT_EQ(l.knownView(), kLeft);
}

TEST(levelhaidao, thePalmReactsToTheFirstTapOnly) {
  Level12 l;
  l.shakeThePalm();
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t4"});
  EXPECT_TRUE(l.script().yezi);
  l.f.seconds(kStory);
  l.f.tap(*l.c->m_yezishu1);
  EXPECT_TRUE(l.playing().empty());
  EXPECT_FALSE(l.f.locked());
  EXPECT_TRUE(l.script().yezi);
}

// Each bird drop pans on as the level has it, plays its step and sets its flag; a drop no rule
// names flies back and changes nothing.
TEST(levelhaidao, theBirdsStepsPanSetTheirFlagAndPlay) {
  using Prop = std::function<gui::Ref<gui::Component>(Level12&)>;
  struct Case {
    const char* item;
    const char* on;
    Prop prop;
    std::vector<std::string> playing;
    int view;  // the view after the drop
    bool lashi, xiadan, back;
  };
  const Prop hen1 = [](Level12& l) { return gui::Ref<gui::Component>(l.c->m_ciniao1); };
  const Prop hen2 = [](Level12& l) { return gui::Ref<gui::Component>(l.c->m_ciniao2); };
  const Prop cock = [](Level12& l) { return gui::Ref<gui::Component>(l.c->m_xiongniao1); };
  const std::vector<Case> cases = {
      {"chongzi", "ciniao1", hen1, {"t3"}, kRight, true, false, false},
      {"chongzi", "ciniao2", hen2, {"t3"}, kRight, true, false, false},
      {"xiongniao1", "ciniao1", hen1, {"t2"}, kRight, false, true, false},
      {"xiongniao1", "ciniao2", hen2, {}, kMiddle, false, false, true},
      {"chongzi", "xiongniao1", cock, {"t5"}, kLeft, false, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.item) + " on " + k.on);
    Level12 l;
    l.f.pickUp(l.c->getChildAs<gui::Component>(k.item));
    ASSERT_TRUE(l.f.dragToProp(k.item, *k.prop(l)));
    EXPECT_EQ(l.playing(), k.playing);
    EXPECT_EQ(l.knownView(), k.view);
    EXPECT_EQ(l.shown(), k.view);
    EXPECT_EQ(l.script().lashi, k.lashi);
    EXPECT_EQ(l.script().xiadan, k.xiadan);
    EXPECT_FALSE(l.script().yezi);
    l.f.seconds(kFlight);
    EXPECT_EQ(l.f.entriesNamed(k.item), k.back ? 1 : 0);
  }
}

// Whatever the order, the knife falls 3.5 s after the last of the three, and not before.
TEST(levelhaidao, theKnifeFallsThreeAndAHalfSecondsAfterTheLastOfTheThree) {
  using Way = std::function<void(Level12&)>;
  const Way palm = [](Level12& l) { l.shakeThePalm(); };
  // The hen who dreams of worms: the cock's sweetheart has moved into the nest once he came.
  const Way hen = [](Level12& l) { l.feedAHen(l.c->m_ciniao2); };
  const Way cock = [](Level12& l) { l.bringTheCock(); };
  struct Case {
    const char* order;
    std::vector<Way> ways;
  };
  const std::vector<Case> cases = {
      {"palm, hen, cock", {palm, hen, cock}}, {"palm, cock, hen", {palm, cock, hen}},
      {"hen, palm, cock", {hen, palm, cock}}, {"hen, cock, palm", {hen, cock, palm}},
      {"cock, palm, hen", {cock, palm, hen}}, {"cock, hen, palm", {cock, hen, palm}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.order);
    Level12 l;
    for (std::size_t i = 0; i + 1 < k.ways.size(); ++i) {
      k.ways[i](l);
      l.f.seconds(levelhaidao::kKnifeDelay + kStory);
      EXPECT_FALSE(l.c->m_t9->playing());
      EXPECT_FALSE(l.c->m_xiaodao->visible()) << "two of the three hold the branch up";
    }
    k.ways.back()(l);
    EXPECT_TRUE(l.script().lashi && l.script().xiadan && l.script().yezi);
    l.f.seconds(levelhaidao::kKnifeDelay - 0.1);
    EXPECT_FALSE(l.c->m_t9->playing());
    l.f.seconds(0.2);
    EXPECT_TRUE(l.c->m_t9->playing());
    EXPECT_TRUE(l.f.locked()) << "played as a story step";
    l.f.seconds(kStory);
    EXPECT_FALSE(l.f.locked());
    EXPECT_TRUE(l.c->m_xiaodao->visible());
    l.goTo(kRight);
    l.f.pickUp(l.c->m_xiaodao);
    EXPECT_EQ(l.f.entriesNamed("xiaodao"), 1);
  }
}

// Left, replayed or with its scene changed before the delay is over, the level sees no knife
// fall: neither the old level (gone, or disposed while its scene lingers behind the loading
// panel) nor the one that comes after.
TEST(levelhaidao, theKnifesFallDoesNothingOnceTheLevelHasGone) {
  struct Case {
    const char* way;
    std::function<void(Level12&)> leave;
    bool sameLevelAgain;
  };
  const auto pauseThen = [](Level12& l, auto button) {
    l.f.controller().onBtnPauseClicked();
    auto pause = l.f.onRoot<UIVeltrum::UI_UIPause>("m_UI_UIPause");
    ASSERT_TRUE(pause);
    l.f.tap(*((*pause).*button));
  };
  const std::vector<Case> cases = {
      {"the pause panel's menu button", [=](Level12& l) { pauseThen(l, &UIVeltrum::UI_UIPause::m_btnBack); }, false},
      {"the pause panel's restart", [=](Level12& l) { pauseThen(l, &UIVeltrum::UI_UIPause::m_btnRestart); }, true},
      {"another scene loaded without the level's exits", [](Level12& l) { l.f.app().scenes().load("Main"); }, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.way);
    Level12 l;
    l.fillTheNest();
    // Left just before the knife falls: it comes due while the old scene lingers behind the
    // loading panel (half a second for the menu, two for a level), its level disposed.
    l.f.seconds(levelhaidao::kKnifeDelay - 0.3);
    const gui::Ref<gui::Transition> fall = l.c->m_t9;
    k.leave(l);
    l.f.seconds(0.4);
    EXPECT_FALSE(fall->playing()) << "nothing falls on a level that has gone";
    if (l.f.app().scenes().find<LevelController>()) {
      EXPECT_FALSE(l.f.controller().isObj1AndObj2HaveEvent()) << "no story step started";
      EXPECT_FALSE(l.f.locked());
    }
    l.f.seconds(kIntro + levelhaidao::kKnifeDelay);
    if (!k.sameLevelAgain) continue;
    ASSERT_EQ(l.f.scene(), "Level_haidao");
    const auto again = l.f.content<levelhaidao>();
    EXPECT_FALSE(again->m_t9->playing());
    EXPECT_FALSE(again->m_xiaodao->visible());
    EXPECT_FALSE(l.f.locked());
    EXPECT_FALSE(l.f.script<levelhaidao>().yezi) << "replayed from the start";
  }
}

// An ending that starts while the delay runs does not stop the knife's fall, but the fall keeps
// the ending's lock: nothing more can be done on the level, and only that ending is recorded.
TEST(levelhaidao, anEndingThatStartsMeanwhileKeepsItsLockThroughTheKnifesFall) {
  Level12 l;
  l.tugs(2);
  l.f.seconds(kStory);
  l.fillTheNest();
  // The delay starts now; back to the man and the third tug take 0.6 + 2 * 0.6 s.
  l.f.seconds(0.6);
  l.goTo(kLeft);
  l.f.tap(*l.c->m_man_bang1);
  EXPECT_EQ(l.f.game().currentAchievementIndex, -1);
  l.f.seconds(1);
  EXPECT_FALSE(l.c->m_t9->playing());
  l.f.seconds(0.8);
  EXPECT_TRUE(l.c->m_t9->playing()) << "the knife still falls";
  l.f.seconds(1);
  EXPECT_TRUE(l.f.locked()) << "the ending keeps the level locked";
  l.f.seconds(kEnding + kPanel);
  EXPECT_TRUE(l.f.locked());
  EXPECT_EQ(l.f.dict("AchievementsState").value("haidao_-1", 0), 1);
  EXPECT_EQ(l.f.dict("AchievementsState").value("haidao_1", 0), 0);
}

// Thrown away, an item the story needs lies again where it was found, and can be picked up.
TEST(levelhaidao, anItemThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level12&)> reach;
  };
  const std::vector<Case> cases = {
      {"chongzi", [](Level12& l) { return gui::Ref<gui::Component>(l.c->m_chongzi); }},
      {"xiongniao1", [](Level12& l) { return gui::Ref<gui::Component>(l.c->m_xiongniao1); }},
      {"xiaodao",
       [](Level12& l) {
         l.fillTheNest();
         l.f.seconds(levelhaidao::kKnifeDelay + kStory);
         return gui::Ref<gui::Component>(l.c->m_xiaodao);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level12 l;
    const auto found = k.reach(l);
    l.f.expectLaidBack(k.item, found, "without it the good ending could not be reached");
  }
}

TEST(levelhaidao, theCockBirdLaidBackStillTakesTheWorm) {
  Level12 l;
  l.f.pickUp(l.c->m_xiongniao1);
  ASSERT_TRUE(l.f.throwAway("xiongniao1"));
  l.f.pickUp(l.c->m_chongzi);
  const auto cock = RealLevelFixture::liveChild(*l.c, "xiongniao1");
  ASSERT_TRUE(cock);
  EXPECT_EQ(cock, l.c->m_xiongniao1) << "the member names the bird laid back";
  ASSERT_TRUE(l.f.dragToProp("chongzi", *cock));
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t5"});
  EXPECT_EQ(l.f.game().currentAchievementIndex, -2);
}

TEST(levelhaidao, eachEndingIsRecordedAndShownWithItsPictureAndEvents) {
  struct Case {
    const char* key;
    int index;
    std::function<void(Level12&)> play;
    const char* picture;
    const char* text;
    std::vector<std::string> events;  // in the order sent
  };
  const std::vector<Case> cases = {
      {"haidao_1", 1,
       [](Level12& l) {
         l.takeTheKnife();
         l.goTo(kLeft);
         ASSERT_TRUE(l.f.dragToProp("xiaodao", *l.c->m_man_bang1));
       },
       "ui://fiachv01e12w", "小刀割断了绳子，被绑的人重获自由，激动地抱着你转了十圈，然后忘了你是谁。",
       {"analytics level event sucesslevel d12g", "analytics event tgrs12"}},
      {"haidao_-1", -1, [](Level12& l) { l.tugs(3); }, "ui://fiachv01e12a",
       "你连拽了三下绳子，结果越勒越紧，动静还引来了海盗，你俩被绑成了一串粽子。",
       {"analytics event sbrs12", "analytics level event faillevel d12g"}},
      {"haidao_-2", -2,
       [](Level12& l) {
         l.f.pickUp(l.c->m_chongzi);
         ASSERT_TRUE(l.f.dragToProp("chongzi", *l.c->m_xiongniao1));
       },
       "ui://fiachv01e12b", "你把虫子喂给了雄鸟，它吃撑了扑腾乱飞，一头把你撞翻，还在你头上安了家。",
       {"analytics level event faillevel d12g", "analytics event sbrs12"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.key);
    Level12 l;
    l.f.expectEndingPlays([&] { k.play(l); }, {k.key, k.index, k.picture, k.text}, k.events,
                          {"haidao_1", "haidao_-1", "haidao_-2"}, "Level_yeren", kEnding + kPanel);
  }
}

TEST(levelhaidao, theStoryTheExplorerSeesNamesTheFlagsAndTheTugs) {
  Level12 l;
  EXPECT_EQ(l.script().storyState(), "0 lashi 0 xiadan 0 yezi 0 tugs 0");
  l.shakeThePalm();
  l.f.seconds(kStory);
  l.tugs(2);
  EXPECT_EQ(l.script().storyState(), "0 lashi 0 xiadan 0 yezi 1 tugs 2");
}

}  // namespace
}  // namespace game::test
