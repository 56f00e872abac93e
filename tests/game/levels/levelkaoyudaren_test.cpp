// Level 11, the grill master: the frame's count of things put on it and what the first piece of
// fish does with it, the fire read at every tap on a piece, each piece answering one tap only,
// what the master does with each item, items thrown into the trash lying again where they were
// found, and the three endings' records, panels and events.

#include <functional>
#include <string>
#include <vector>

#include "game/levels/RealLevelFixture.h"
#include "game/levels/levelkaoyudaren.h"

namespace game::test {
namespace {

using Content = gui::Ref<Level_11::UI_contentkaoyudaren>;
using Story = KaoyudarenStory;

constexpr double kIntro = 2.5;   // the level-intro panel has gone
constexpr double kFlight = 0.6;  // an item has flown back into the backpack
constexpr double kStory = 4.3;   // the longest story step has played out
constexpr double kEnding = 2.5;  // an ending's transition has reached its hook

struct Level11 {
  RealLevelFixture f;
  Content c;

  Level11() {
    f.openLevel(11);
    f.seconds(kIntro);
    c = f.content<levelkaoyudaren>();
  }
  levelkaoyudaren& script() { return f.script<levelkaoyudaren>(); }

  void give(const std::string& item, const gui::Object& prop, double wait = kStory) {
    ASSERT_TRUE(f.dragToProp(item, prop));
    f.seconds(wait);
  }
  void tapPiece(const gui::Object& piece, double wait = kStory) {
    f.tap(piece);
    f.seconds(wait);
  }
  // Ends in the left view with the scarecrow standing: head, clothes and hat on the cross.
  void buildTheScarecrow() {
    f.goTo(2);
    f.pickUp(c->m_paiqiu);
    f.goTo(0);
    f.pickUp(c->m_caomao);
    f.pickUp(c->m_zangyifu);
    give("paiqiu", *c->m_shizijia);
    give("zangyifu", *c->m_shizijia);
    give("caomao", *c->m_shizijia);
  }
  // Ends in the middle view with the fire roaring.
  void feedTheFire() {
    f.goTo(2);
    f.pickUp(c->m_n106);
    f.goTo(1);
    give("n106", *c->m_n84);
  }
  std::vector<gui::Ref<gui::Transition>> steps() {
    return {c->m_t1,  c->m_t2,  c->m_t3,  c->m_t4,  c->m_t5,  c->m_t6,  c->m_t7,  c->m_t8, c->m_t9,
            c->m_t10, c->m_t11, c->m_t12, c->m_t13, c->m_t14, c->m_t15, c->m_t16, c->m_t17};
  }
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& t : steps()) {
      if (t->playing()) names.push_back(t->name());
    }
    return names;
  }
  gui::Ref<gui::Component> piece(int n) {
    switch (n) {
      case 1: return c->m_yurou1;
      case 2: return c->m_yurou2;
      case 3: return c->m_yurou3;
      case 4: return c->m_yurou4;
      default: return c->m_yurou5;
    }
  }
  void tapHandler(int n) {
    auto& s = script();
    switch (n) {
      case 1: s.onClicked_m_yurou1(); break;
      case 2: s.onClicked_m_yurou2(); break;
      case 3: s.onClicked_m_yurou3(); break;
      case 4: s.onClicked_m_yurou4(); break;
      default: s.onClicked_m_yurou5(); break;
    }
  }
};

TEST(levelkaoyudaren, theStartSendsItsEventsAndLaysOutTheBeach) {
  Level11 l;
  EXPECT_TRUE(l.f.app().log().contains("analytics level event startlevel d11g"));
  EXPECT_TRUE(l.f.app().log().contains("analytics event jrrs11"));
  EXPECT_EQ(l.script().index, 0);
  EXPECT_EQ(l.script().mStoryState, Story::init);
  EXPECT_TRUE(l.c->m_n84->visible()) << "the fire smoulders at the start";
  for (const gui::Ref<gui::Component>& shown : {gui::Ref<gui::Component>(l.c->m_n106), gui::Ref<gui::Component>(l.c->m_caomao),
                                                gui::Ref<gui::Component>(l.c->m_zangyifu), gui::Ref<gui::Component>(l.c->m_paiqiu)}) {
    EXPECT_TRUE(shown->visible()) << shown->name();
  }
  for (const gui::Ref<gui::Component>& hidden : {gui::Ref<gui::Component>(l.c->m_yu1), gui::Ref<gui::Component>(l.c->m_yu2),
                                                 gui::Ref<gui::Component>(l.c->m_yu3), gui::Ref<gui::Component>(l.c->m_yu4),
                                                 gui::Ref<gui::Component>(l.c->m_yu5)}) {
    EXPECT_FALSE(hidden->visible()) << hidden->name();
  }
  EXPECT_EQ(l.script().storyState(), "index 0 pieces 11111");
}

// Each of the three things goes on the frame with its own step and counts one; anything else
// flies back and counts nothing. The order they come in does not matter.
TEST(levelkaoyudaren, theFrameCountsTheThreeThingsPutOnIt) {
  struct Put {
    const char* item;
    const char* step;
  };
  const std::vector<std::vector<Put>> orders = {
      {{"paiqiu", "t6"}, {"zangyifu", "t7"}, {"caomao", "t8"}},
      {{"caomao", "t8"}, {"paiqiu", "t6"}, {"zangyifu", "t7"}},
  };
  for (const auto& order : orders) {
    Level11 l;
    l.f.goTo(2);
    l.f.pickUp(l.c->m_paiqiu);
    l.f.pickUp(l.c->m_n106);
    l.f.goTo(0);
    l.f.pickUp(l.c->m_caomao);
    l.f.pickUp(l.c->m_zangyifu);
    ASSERT_TRUE(l.f.dragToProp("n106", *l.c->m_shizijia));
    EXPECT_TRUE(l.playing().empty());
    l.f.seconds(kFlight);
    EXPECT_EQ(l.f.entriesNamed("n106"), 1) << "the firewood is no part of a scarecrow";
    EXPECT_EQ(l.script().index, 0);
    int count = 0;
    for (const Put& p : order) {
      SCOPED_TRACE(p.item);
      ASSERT_TRUE(l.f.dragToProp(p.item, *l.c->m_shizijia));
      EXPECT_EQ(l.playing(), std::vector<std::string>{p.step});
      EXPECT_EQ(l.script().index, ++count);
      l.f.seconds(kStory);
      EXPECT_EQ(l.f.entriesNamed(p.item), 0) << "used up";
      EXPECT_FALSE(l.f.locked());
    }
    EXPECT_EQ(l.script().mStoryState, Story::init) << "the frame sets no story state";
  }
}

// What a tap on each piece plays, by the fire at the moment of the tap (the smouldering one still
// there or not) and, for the first piece, by the frame's count; the story states the second and
// third pieces set over the smouldering fire. Every piece answers this one tap only.
TEST(levelkaoyudaren, eachPieceAnswersOneTapByTheFireAndTheFrame) {
  struct Case {
    int piece;
    bool roaring;   // the firewood was put on the fire first
    bool scarecrow; // the three things are on the frame
    const char* step;
    Story story;
    int ending;
    const char* shown;  // the item the step lays where the piece lay; "" for none
  };
  const std::vector<Case> cases = {
      {5, false, false, "t11", Story::init, 0, "yu5"},
      {5, true, false, "t11", Story::init, 0, "yu5"},
      {4, false, false, "t4", Story::kaoyu2, 0, ""},
      {4, true, false, "t10", Story::init, 0, "yu4"},
      {3, false, false, "t3", Story::kaoyu1, 0, "yu3"},
      {3, true, false, "t17", Story::init, 0, "yu3"},
      {2, false, false, "t2", Story::init, 0, "yu2"},
      {2, true, false, "t16", Story::init, 0, "yu2"},
      {1, false, true, "t1", Story::init, 0, "yu1"},
      {1, true, true, "t9", Story::init, 0, "yu1"},
      {1, false, false, "t5", Story::init, -2, ""},
      {1, true, false, "t5", Story::init, -2, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("piece " + std::to_string(k.piece) + (k.roaring ? " roaring" : " smouldering") +
                 (k.scarecrow ? " scarecrow" : ""));
    Level11 l;
    if (k.scarecrow) l.buildTheScarecrow();
    if (k.roaring) l.feedTheFire();
    l.f.goTo(1);
    EXPECT_EQ(l.c->m_n84->visible(), !k.roaring);
    const auto piece = l.piece(k.piece);
    // Over the smouldering fire its smoke covers the middle piece: a finger cannot reach it,
    // so its rule is called as the tap would.
    if (k.piece == 4 && !k.roaring) {
      l.f.tap(*piece);
      EXPECT_TRUE(l.playing().empty()) << "the smoke takes the tap";
      l.tapHandler(4);
    } else {
      l.f.tap(*piece);
    }
    EXPECT_EQ(l.playing(), std::vector<std::string>{k.step});
    EXPECT_EQ(l.script().mStoryState, k.story);
    EXPECT_EQ(l.f.game().currentAchievementIndex, k.ending);
    EXPECT_FALSE(piece->hasListeners(gui::EventType::Click)) << "the piece stops reacting to taps";
    if (k.ending != 0) {
      EXPECT_TRUE(l.f.locked()) << "an ending keeps the level locked";
      continue;
    }
    l.f.seconds(kStory);
    EXPECT_FALSE(l.f.locked());
    EXPECT_FALSE(piece->visible()) << "the piece has come off the grill";
    if (*k.shown) {
      const auto item = RealLevelFixture::liveChild(*l.c, k.shown);
      ASSERT_TRUE(item);
      EXPECT_TRUE(item->visible());
    }
    l.f.tap(*piece);  // a second tap where the piece lay: no step of the piece's
    EXPECT_TRUE(l.playing().empty());
    EXPECT_EQ(l.script().mStoryState, k.story);
  }
}

// The first piece's rule counts the frame exactly: two things on it bring the gulls down.
TEST(levelkaoyudaren, theFirstPieceWithTwoThingsOnTheFrameBringsTheGulls) {
  Level11 l;
  l.f.goTo(0);
  l.f.pickUp(l.c->m_caomao);
  l.f.pickUp(l.c->m_zangyifu);
  l.give("caomao", *l.c->m_shizijia);
  l.give("zangyifu", *l.c->m_shizijia);
  EXPECT_EQ(l.script().index, 2);
  EXPECT_EQ(l.script().storyState(), "index 2 pieces 11111");
  l.f.goTo(1);
  l.f.tap(*l.c->m_yurou1);
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t5"});
  EXPECT_EQ(l.f.game().currentAchievementIndex, -2);
  EXPECT_EQ(l.script().storyState(), "index 2 pieces 01111");
}

// The master takes the golden fish, spits out any other fish, and lets everything else fly back.
TEST(levelkaoyudaren, theMasterTakesOnlyTheGoldenFish) {
  struct Case {
    const char* item;
    std::function<void(Level11&)> reach;  // ends in the middle view with the item in the backpack
    const char* step;                     // "" when it flies back
    int ending;
  };
  const auto offPiece = [](int n, bool roaring) {
    return [n, roaring](Level11& l) {
      if (n == 1) l.buildTheScarecrow();
      if (roaring) l.feedTheFire();
      l.f.goTo(1);
      l.tapPiece(*l.piece(n));
    };
  };
  const std::vector<Case> cases = {
      {"n106", [](Level11& l) { l.f.goTo(2); l.f.pickUp(l.c->m_n106); l.f.goTo(1); }, "", 0},
      {"caomao", [](Level11& l) { l.f.goTo(0); l.f.pickUp(l.c->m_caomao); l.f.goTo(1); }, "", 0},
      {"zangyifu", [](Level11& l) { l.f.goTo(0); l.f.pickUp(l.c->m_zangyifu); l.f.goTo(1); }, "", 0},
      {"paiqiu", [](Level11& l) { l.f.goTo(2); l.f.pickUp(l.c->m_paiqiu); l.f.goTo(1); }, "", 0},
      {"yu1", offPiece(1, false), "t13", -1},
      {"yu2", offPiece(2, true), "t13", -1},
      {"yu3", offPiece(3, false), "t13", -1},
      {"yu5", offPiece(5, false), "t13", -1},
      {"yu4", offPiece(4, true), "t12", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.item);
    Level11 l;
    k.reach(l);
    if (std::string(k.item).rfind("yu", 0) == 0) {
      const auto item = RealLevelFixture::liveChild(*l.c, k.item);
      ASSERT_TRUE(item);
      l.f.pickUp(item);
    }
    ASSERT_EQ(l.f.entriesNamed(k.item), 1);
    const int indexBefore = l.script().index;
    const Story storyBefore = l.script().mStoryState;
    ASSERT_TRUE(l.f.dragToProp(k.item, *l.c->m_n105));
    EXPECT_TRUE(l.f.app().log().contains(std::string("arg1: ") + k.item + " on arg2: n105"));
    EXPECT_EQ(l.f.game().currentAchievementIndex, k.ending);
    if (*k.step) {
      EXPECT_EQ(l.playing(), std::vector<std::string>{k.step});
      EXPECT_TRUE(l.f.locked());
    } else {
      EXPECT_TRUE(l.playing().empty());
      l.f.seconds(kFlight);
      EXPECT_EQ(l.f.entriesNamed(k.item), 1) << "flies back";
    }
    EXPECT_EQ(l.script().index, indexBefore);
    EXPECT_EQ(l.script().mStoryState, storyBefore);
  }
}

// A name the master has never been offered is the second failure ending, through the same step.
TEST(levelkaoyudaren, anythingElseOnTheMasterIsTheSecondFailure) {
  Level11 l;
  l.script().onDropOn_m_man123("yu6", "n105");
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t13"});
  EXPECT_EQ(l.f.game().currentAchievementIndex, -2);
}

// The firewood wakes the fire; anything else on it does nothing, and the drop writes no log line.
TEST(levelkaoyudaren, onlyTheFirewoodWakesTheFire) {
  Level11 l;
  l.f.goTo(2);
  l.f.pickUp(l.c->m_paiqiu);
  l.f.pickUp(l.c->m_n106);
  l.f.goTo(1);
  ASSERT_TRUE(l.f.dragToProp("paiqiu", *l.c->m_n84));
  EXPECT_TRUE(l.playing().empty());
  l.f.seconds(kFlight);
  EXPECT_TRUE(l.c->m_n84->visible());
  EXPECT_EQ(l.f.entriesNamed("paiqiu"), 1);
  ASSERT_TRUE(l.f.dragToProp("n106", *l.c->m_n84));
  EXPECT_EQ(l.playing(), std::vector<std::string>{"t15"});
  l.f.seconds(kStory);
  EXPECT_FALSE(l.c->m_n84->visible()) << "the smouldering fire has gone; the roaring one burns";
  EXPECT_EQ(l.f.entriesNamed("n106"), 0);
  EXPECT_FALSE(l.f.app().log().contains("on arg2: n84"));
}

// Thrown away, an item lies again where it was found, and can be picked up.
TEST(levelkaoyudaren, anItemThrownAwayLiesAgainWhereItWasFound) {
  struct Case {
    const char* item;
    std::function<gui::Ref<gui::Component>(Level11&)> reach;
  };
  const std::vector<Case> cases = {
      {"n106", [](Level11& l) { l.f.goTo(2); return gui::Ref<gui::Component>(l.c->m_n106); }},
      {"paiqiu", [](Level11& l) { l.f.goTo(2); return gui::Ref<gui::Component>(l.c->m_paiqiu); }},
      {"caomao", [](Level11& l) { l.f.goTo(0); return gui::Ref<gui::Component>(l.c->m_caomao); }},
      {"zangyifu", [](Level11& l) { l.f.goTo(0); return gui::Ref<gui::Component>(l.c->m_zangyifu); }},
      {"yu4",
       [](Level11& l) {
         l.feedTheFire();
         l.tapPiece(*l.c->m_yurou4);
         return gui::Ref<gui::Component>(l.c->m_yu4);
       }},
      {"yu5",
       [](Level11& l) {
         l.f.goTo(1);
         l.tapPiece(*l.c->m_yurou5);
         return gui::Ref<gui::Component>(l.c->m_yu5);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    Level11 l;
    const auto found = k.reach(l);
    l.f.expectLaidBack(k.item, found, "it lies again where it was found");
  }
}

// Items thrown away in another order than they were picked up lie again in the drawing order
// they had: the scene looks, and reads, as it did.
TEST(levelkaoyudaren, itemsLaidBackKeepTheirDrawingOrder) {
  Level11 l;
  const auto names = [&] {
    std::vector<std::string> order;
    for (const auto& child : l.c->children()) order.push_back(child->name());
    return order;
  };
  const auto before = names();
  l.f.goTo(2);
  l.f.pickUp(l.c->m_paiqiu);
  l.f.pickUp(l.c->m_n106);
  l.f.goTo(0);
  l.f.pickUp(l.c->m_zangyifu);
  l.f.pickUp(l.c->m_caomao);
  for (const char* item : {"caomao", "n106", "zangyifu", "paiqiu"}) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(l.f.throwAway(item));
  }
  EXPECT_EQ(names(), before);
}

TEST(levelkaoyudaren, eachEndingIsRecordedAndShownWithItsPicture) {
  struct Case {
    const char* key;
    int index;
    std::function<void(Level11&)> play;
    const char* picture;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"kaoyudaren_1", 1,
       [](Level11& l) {
         l.feedTheFire();
         l.tapPiece(*l.c->m_yurou4);
         l.f.pickUp(l.c->m_yu4);
         ASSERT_TRUE(l.f.dragToProp("yu4", *l.c->m_n105));
       },
       "ui://fiachv01e11w", "这条鱼火候刚刚好，烤鱼达人尝了一口，当场把“达人”的称号让给了你。"},
      {"kaoyudaren_-1", -1,
       [](Level11& l) {
         l.f.goTo(1);
         l.tapPiece(*l.c->m_yurou2);
         l.f.pickUp(l.c->m_yu2);
         ASSERT_TRUE(l.f.dragToProp("yu2", *l.c->m_n105));
       },
       "ui://fiachv01e11a", "烤鱼达人咬了一口就吐了出来：“火候不对！”然后罚你对着海浪反省了一下午。"},
      {"kaoyudaren_-2", -2,
       [](Level11& l) {
         l.f.goTo(1);
         l.f.tap(*l.c->m_yurou1);
       },
       "ui://fiachv01e11b", "稻草人还没扎好你就去拿鱼肉，一群海鸥俯冲下来，鱼没了，你的头发也被叼走一撮。"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.key);
    Level11 l;
    // The level sends no events for its endings.
    l.f.expectEndingPlays([&] { k.play(l); }, {k.key, k.index, k.picture, k.text}, {},
                          {"kaoyudaren_1", "kaoyudaren_-1", "kaoyudaren_-2"}, "Level_haidao", kEnding + 1.1);
  }
}

// Playing again starts with an empty frame, a smouldering fire and every piece answering.
TEST(levelkaoyudaren, replayingStartsAfresh) {
  Level11 l;
  l.f.goTo(0);
  l.f.pickUp(l.c->m_caomao);
  l.give("caomao", *l.c->m_shizijia);
  l.f.goTo(1);
  l.tapPiece(*l.c->m_yurou5);
  EXPECT_EQ(l.script().storyState(), "index 1 pieces 11110");
  l.f.openLevel(11);
  l.f.seconds(kIntro);
  l.c = l.f.content<levelkaoyudaren>();
  EXPECT_EQ(l.script().storyState(), "index 0 pieces 11111");
  EXPECT_TRUE(l.c->m_yurou5->visible());
  EXPECT_TRUE(l.c->m_n84->visible());
}

}  // namespace
}  // namespace game::test
