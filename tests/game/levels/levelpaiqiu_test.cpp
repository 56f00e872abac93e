// Level 17, the volleyball friend: the ball's tap bringing its close-up and taking it away, the
// dry brush dipped in the paint, the face's fill growing frame by frame from the good ending on
// (and never before), the brushes thrown into the trash lying again where they were found, and
// the two endings' records, panels and events.

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/Audio.h"
#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelpaiqiu.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_17::UI_contentpaiqiu>;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
constexpr double kStory = 3.2;   // the paint step has played out
constexpr double kEnding = 2.7;  // an ending's transition has reached its hook

constexpr int kLeft = 0, kMiddle = 1, kRight = 2;

struct Level17 {
  RealLevelFixture f;
  Content c;

  Level17() {
    f.openLevel(17);
    f.seconds(kIntro);
    c = f.content<levelpaiqiu>();
  }
  levelpaiqiu& script() { return f.script<levelpaiqiu>(); }
  float fill() { return c->m_paiqiuxiaoguo->m_n7->fillAmount(); }
  bool closeUpShown() { return c->m_paiqiuxiaoguo->visible(); }

  void tapBall() {
    f.goTo(kMiddle);
    f.tap(*c->m_paiqiu);
    f.seconds(0.4);
  }
  // From the start: the dry brush picked up on the tideline.
  void takeTheBrush() {
    f.goTo(kRight);
    f.pickUp(c->m_shuazi);
  }
  // From the start: the brush dipped, the red brush picked up, back in the middle view.
  void dipTheBrush() {
    takeTheBrush();
    f.goTo(kLeft);
    ASSERT_TRUE(f.dragToProp("shuazi", *c->m_youqi));
    f.seconds(kStory);
    f.pickUp(c->m_n82);
    f.goTo(kMiddle);
  }
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& t : {c->m_t3, c->m_t4, c->m_t5}) {
      if (t->playing()) names.push_back(t->name());
    }
    return names;
  }
};

TEST(levelpaiqiu, theStartSendsItsEventsAndShowsABlankBallAndOneDryBrush) {
  Level17 l;
  EXPECT_EQ(l.f.analyticsSince(0), (std::vector<std::string>{"analytics level event startlevel d17g",
                                                              "analytics event jrrs17"}));
  EXPECT_FALSE(l.script().isdrag);
  EXPECT_EQ(l.script().mStoryState, PaiqiuStory::init);
  EXPECT_TRUE(l.c->m_shuazi->visible());
  EXPECT_FALSE(l.c->m_n82->visible()) << "the red brush comes from the paint";
  EXPECT_FALSE(l.closeUpShown());
  EXPECT_FLOAT_EQ(l.fill(), 0.f) << "the face is still to be painted";
}

// Each tap on the ball shows its close-up when hidden and hides it when shown, round and round;
// the tap starts no story step and changes nothing else, and the ball's hop tells the controller
// it did something (a tap on the lonely hero, which does nothing, is answered as such).
TEST(levelpaiqiu, eachTapOnTheBallBringsTheCloseUpOrTakesItAway) {
  Level17 l;
  auto& audio = l.f.app().audio();
  for (int tap = 1; tap <= 4; ++tap) {
    SCOPED_TRACE(tap);
    audio.clearEffectsPlayed();
    l.tapBall();
    EXPECT_EQ(l.closeUpShown(), tap % 2 == 1);
    EXPECT_THAT(audio.effectsPlayed(), ::testing::Not(::testing::Contains("tapNothing")));
    EXPECT_TRUE(l.playing().empty());
    EXPECT_FALSE(l.f.locked()) << "the ball's tap takes no story step";
    EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
    EXPECT_FLOAT_EQ(l.fill(), 0.f);
  }
  audio.clearEffectsPlayed();
  l.f.tap(*l.c->getChild("hero"));
  l.f.seconds(0.4);
  EXPECT_THAT(audio.effectsPlayed(), ::testing::Contains("tapNothing"));
}

// Only the dry brush dips in the paint, as the released paint step, and the red brush lies
// beside the bucket afterwards; any other drop on the bucket or the close-up flies back.
TEST(levelpaiqiu, onlyTheDryBrushDipsAndAnyOtherDropFliesBack) {
  Level17 l;
  l.takeTheBrush();
  l.f.goTo(kLeft);
  ASSERT_TRUE(l.f.dragToProp("shuazi", *l.c->m_youqi));
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t5"});
  EXPECT_TRUE(l.f.locked()) << "a story step's first half second";
  l.f.seconds(kStory);
  EXPECT_FALSE(l.f.locked()) << "released";
  EXPECT_EQ(l.f.entriesNamed("shuazi"), 0) << "used up";
  EXPECT_TRUE(l.c->m_n82->visible());
  l.f.pickUp(l.c->m_n82);

  // The red brush on the bucket again: nothing, it flies back.
  ASSERT_TRUE(l.f.dragToProp("n82", *l.c->m_youqi));
  EXPECT_TRUE(l.playing().empty());
  l.f.seconds(kFlight + 0.4);
  EXPECT_EQ(l.f.entriesNamed("n82"), 1);
  EXPECT_EQ(l.f.game().currentAchievementIndex, 0);
  EXPECT_FALSE(l.script().isdrag);
  EXPECT_FLOAT_EQ(l.fill(), 0.f);
}

// The face shows 0.02 more every frame from the good ending's drop on, whatever the time a frame
// takes, until it is whole; a failure paints nothing, however long it runs.
TEST(levelpaiqiu, theFaceFillsByAFiftiethAFrameFromTheGoodEndingOnOnly) {
  {
    Level17 l;
    l.dipTheBrush();
    l.tapBall();
    l.f.seconds(1);
    EXPECT_FLOAT_EQ(l.fill(), 0.f) << "the red brush waiting in the backpack paints nothing";
    ASSERT_TRUE(l.f.dragToProp("n82", *l.c->m_paiqiuxiaoguo));
    EXPECT_TRUE(l.script().isdrag);
    const float atDrop = l.fill();
    EXPECT_GT(atDrop, 0.f);
    EXPECT_LE(atDrop, 0.1f) << "only the frames since the drop count";
    for (int frame = 1; frame <= 10; ++frame) {
      l.f.frames(1);
      EXPECT_NEAR(l.fill(), atDrop + frame * levelpaiqiu::kFillPerFrame, 1e-4) << frame;
    }
    l.f.frames(50);
    EXPECT_FLOAT_EQ(l.fill(), 1.f) << "the whole face, and no more";
    l.f.seconds(kEnding);
    EXPECT_FLOAT_EQ(l.fill(), 1.f);
  }
  {
    Level17 l;
    l.takeTheBrush();
    l.tapBall();
    ASSERT_TRUE(l.f.dragToProp("shuazi", *l.c->m_paiqiuxiaoguo));
    l.f.seconds(kEnding + 1.5);
    EXPECT_FALSE(l.script().isdrag);
    EXPECT_FLOAT_EQ(l.fill(), 0.f) << "the dry brush draws nothing";
  }
}

// Played again from the win panel while the old face still fills behind the loading panel, the
// level starts over with a blank ball and a dry brush, and its face does not grow.
TEST(levelpaiqiu, playedAgainTheBallIsBlankAndItsFaceStaysUnpainted) {
  Level17 l;
  l.dipTheBrush();
  l.tapBall();
  ASSERT_TRUE(l.f.dragToProp("n82", *l.c->m_paiqiuxiaoguo));
  l.f.seconds(kEnding + 1.1);
  auto win = l.f.onRoot<UIVeltrum::UI_UIWin>("m_UI_UIWin");
  ASSERT_TRUE(win);
  const auto oldFace = l.c->m_paiqiuxiaoguo->m_n7;
  l.f.tap(*win->m_btnReplay1);
  l.f.seconds(0.5);
  EXPECT_TRUE(oldFace->isDisposed()) << "the level that was left is gone from the screen";
  l.f.seconds(kIntro + 1);
  ASSERT_EQ(l.f.scene(), "Level_paiqiu");
  const auto again = l.f.content<levelpaiqiu>();
  ASSERT_NE(again, l.c);
  EXPECT_FALSE(l.f.script<levelpaiqiu>().isdrag) << "replayed from the start";
  l.f.seconds(1);
  EXPECT_FLOAT_EQ(again->m_paiqiuxiaoguo->m_n7->fillAmount(), 0.f);
  EXPECT_FALSE(again->m_n82->visible());
  EXPECT_TRUE(again->m_shuazi->visible());
}

// Thrown away, either brush lies again where it was found, and can be picked up.
TEST(levelpaiqiu, aBrushThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level17&)> reach;
  };
  const std::vector<Case> cases = {
      {"shuazi",
       [](Level17& l) {
         l.f.goTo(kRight);
         return gui::Ref<gui::Component>(l.c->m_shuazi);
       }},
      {"n82",
       [](Level17& l) {
         l.takeTheBrush();
         l.f.goTo(kLeft);
         EXPECT_TRUE(l.f.dragToProp("shuazi", *l.c->m_youqi));
         l.f.seconds(kStory);
         return gui::Ref<gui::Component>(l.c->m_n82);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level17 l;
    const auto found = k.reach(l);
    l.f.expectLaidBack(k.item, found, "without it no ending could be reached");
  }
}

TEST(levelpaiqiu, eachEndingIsRecordedAndShownWithItsPictureAndEvents) {
  struct Case {
    const char* key;
    int index;
    std::function<void(Level17&)> play;
    const char* picture;
    const char* text;
    std::vector<std::string> events;  // in the order sent
  };
  const std::vector<Case> cases = {
      {"paiqiu_1", 1,
       [](Level17& l) {
         l.dipTheBrush();
         l.tapBall();
         ASSERT_TRUE(l.f.dragToProp("n82", *l.c->m_paiqiuxiaoguo));
       },
       "ui://fiachv01e17w", "排球有了一张笑脸，你终于有了可以聊天的朋友。它从不插嘴，也从不忘事。",
       {"analytics event tgrs17", "analytics level event sucesslevel d17g"}},
      {"paiqiu_-1", -1,
       [](Level17& l) {
         l.takeTheBrush();
         l.tapBall();
         ASSERT_TRUE(l.f.dragToProp("shuazi", *l.c->m_paiqiuxiaoguo));
       },
       "ui://fiachv01e17a", "你拿干刷子在排球上蹭了半天，什么也没画上，排球虽然没有脸，却好像很嫌弃你。",
       {"analytics event sbrs17", "analytics level event faillevel d17g"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.key);
    Level17 l;
    l.f.expectEndingPlays([&] { k.play(l); }, {k.key, k.index, k.picture, k.text}, k.events,
                          {"paiqiu_1", "paiqiu_-1"}, "Level_tuzhizhadan", kEnding + 1.1);
  }
}

}  // namespace
}  // namespace game::test
