// The stamina stock and the one-second clock: caps and refusals of setTiLi, the running time
// saved every 30 counted seconds, regeneration at each multiple of 300, and the two slots of
// the stamina panel, which never reach a panel that has gone.
#include "game/economy/DataController.h"

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "game/core/Prefs.h"
#include "game/economy/EconomyLaunch.h"
#include "game/economy/PanelSlot.h"
#include "gui/Component.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::EconomyLaunch;

// Declaration order matters: the launch is built on the directory, and data and store are
// references into the launch. InitGame is left to the tests that need the clock.
struct Stamina : ::testing::Test {
  test_support::TempDir device;
  EconomyLaunch launch{device};
  DataController& data = launch.data();
  engine::SettingsStore& store = launch.app().store();
  int changes = 0;

  Stamina() {
    data.ActionTiLiChanged = [this] { ++changes; };
  }
};

// One call of setTiLi: the stock before it, its two arguments, the result it must return and the
// stock it must leave.
struct SetTiLiCase {
  std::int64_t stock;
  int change;
  bool huifu;
  bool stored;
  std::int64_t after;
};

TEST_F(Stamina, setTiLiCapsRefusesAndStores) {
  // The sum decides first: 3 - 5 is below zero, so nothing is stored. Otherwise the sum is cut to
  // 100, as 98 + 5 = 103 becomes 100, and 120 - 5 = 115 does too. With huifu set, a stock already
  // above 100 stays as it is. The two rows of 2 to the power 40 would go wrong if the stock were
  // narrowed to 32 bits on the way.
  const SetTiLiCase cases[] = {
      {3, -5, false, false, 3},     // a level start with too little: refused
      {5, -5, false, true, 0},      // the last five points
      {0, -1, false, false, 0},
      {98, 5, false, true, 100},    // a win's five, capped
      {100, 5, true, true, 100},    // regeneration at the cap still counts as a change
      {50, 20, false, true, 70},    // the daily reward
      {95, 10, false, true, 100},
      {120, 5, true, true, 120},    // above the cap (a damaged store): regeneration leaves it
      {120, -5, false, true, 100},  // any other change brings it under the cap
      {std::int64_t{1} << 40, -5, false, true, 100},
      {-(std::int64_t{1} << 40), 10, false, false, -(std::int64_t{1} << 40)},
  };
  for (const auto& c : cases) {
    // The stock is written straight to the store, because setTiLi itself could not produce values
    // such as 120 or a negative one.
    store.setInt("TiLiNum", c.stock);
    changes = 0;
    const std::string what = std::to_string(c.stock) + (c.change < 0 ? "" : "+") + std::to_string(c.change) +
                             (c.huifu ? " (regeneration)" : "");
    EXPECT_EQ(data.setTiLi(c.change, c.huifu), c.stored) << what;
    EXPECT_EQ(store.getInt("TiLiNum"), c.after) << what;
    // The slot must fire exactly once for a stored change, even when the number stays the same,
    // and not at all for a refusal.
    EXPECT_EQ(changes, c.stored ? 1 : 0) << what;
  }
}

// What the stamina popups on the root read, bottom to top.
std::vector<std::string> popups(EconomyLaunch& launch) {
  std::vector<std::string> texts;
  for (const auto& child : launch.toolkit().root().children()) {
    // The root may hold other children, so the cast picks out the popups by type.
    if (auto* popup = dynamic_cast<UIVeltrum::UI_UITiLiEffect*>(child.get())) texts.push_back(popup->m_ntili->text());
  }
  return texts;
}

TEST_F(Stamina, aStoredChangeShowsTheRequestedChangeAndARefusalShowsNothing) {
  using Texts = std::vector<std::string>;
  store.setInt("TiLiNum", 98);
  data.setTiLi(5, false);
  launch.seconds(0.1);
  EXPECT_EQ(popups(launch), Texts{"+5"});  // capped at 100, the popup tells what was asked
  // By 1.1 s after the change the popup has left the root by itself, so the next check starts from
  // an empty list.
  launch.seconds(1);
  EXPECT_EQ(popups(launch), Texts{});
  store.setInt("TiLiNum", 3);
  EXPECT_FALSE(data.setTiLi(-5, false));
  launch.seconds(0.1);
  EXPECT_EQ(popups(launch), Texts{});
  store.setInt("TiLiNum", 5);
  data.setTiLi(-5, false);
  launch.seconds(0.1);
  EXPECT_EQ(popups(launch), Texts{"-5"});
}

// Text under the number's key reads as 0, so -5 is refused and the text stays untouched, while +10
// counts from 0 and replaces it with 10.
TEST_F(Stamina, aStockStoredAsTextCountsAsNothing) {
  store.setString("TiLiNum", "plenty");
  EXPECT_EQ(data.getTiLi(), 0);
  EXPECT_FALSE(data.setTiLi(-5, false));
  EXPECT_EQ(store.getString("TiLiNum"), "plenty");
  EXPECT_TRUE(data.setTiLi(10, false));
  EXPECT_EQ(data.getTiLi(), 10);
}

TEST_F(Stamina, theChangeIsStoredBeforeThePanelIsTold) {
  store.setInt("TiLiNum", 40);
  // Starts at -1, which no read of the stock here gives, so a slot that never ran would show. Were
  // the panel told before the store was written, it would read 40 instead of 35.
  int seen = -1;
  data.ActionTiLiChanged = [&] { seen = data.getTiLi(); };
  data.setTiLi(-5, false);
  EXPECT_EQ(seen, 35);
}

// Both the change and the clock must cope with an empty slot. The running time goes from 1 to 2
// inside InitGame and to 4 after two seconds.
TEST_F(Stamina, noSlotSetIsFine) {
  data.ActionTiLiChanged = nullptr;
  store.setInt("TiLiNum", 40);
  EXPECT_TRUE(data.setTiLi(5, false));
  data.InitGame(false);
  launch.seconds(2);
  EXPECT_EQ(data.getLifeTime(), 4);
}

struct Clock : ::testing::Test {
  test_support::TempDir device;

  // A launch whose store already holds a first run and the given running time.
  std::unique_ptr<EconomyLaunch> launchWithLifeTime(const std::string& stored) {
    {
      // The first launch ends with this scope, so the second one opens the same directory after it
      // and finds the stored values there. The running time is kept as text, hence setString.
      EconomyLaunch first(device);
      first.data().InitGame(false);
      first.app().store().setString("LifeTime", stored);
    }
    auto launch = std::make_unique<EconomyLaunch>(device);
    // The flag comes from the store this time, so InitGame takes the path of a returning player
    // and continues from the stored running time instead of starting again.
    launch->data().InitGame(Prefs::InitState());
    return launch;
  }
};

// InitGame makes one step before any wait, so the running time is 2 and the countdown 299 at
// second zero. After that each full second adds one step: 11 seconds give 2 + 11 = 13 and 299 - 11
// = 288.
TEST_F(Clock, theFirstStepRunsInsideInitGame) {
  EconomyLaunch launch(device);
  EXPECT_EQ(launch.data().getLifeTime(), 1);
  launch.data().InitGame(false);
  EXPECT_EQ(launch.data().getLifeTime(), 2);
  EXPECT_EQ(launch.data().getAwardTime(), 299);
  launch.seconds(0.5);
  EXPECT_EQ(launch.data().getLifeTime(), 2);
  launch.seconds(0.5);
  EXPECT_EQ(launch.data().getLifeTime(), 3);
  launch.seconds(10);
  EXPECT_EQ(launch.data().getLifeTime(), 13);
  EXPECT_EQ(launch.data().getAwardTime(), 288);
}

TEST_F(Clock, theRunningTimeIsSavedAtEveryMultipleOfThirty) {
  EconomyLaunch launch(device);
  launch.data().InitGame(false);  // stores "1"; counting from 2
  // The half second keeps each check away from the moment of a step: 27 full seconds lead from 2
  // to 29, and the step to 30 falls at 28 s, inside the next wait.
  launch.seconds(27.5);
  EXPECT_EQ(launch.data().getLifeTime(), 29);
  EXPECT_EQ(Prefs::LifeTime(), "1");
  launch.seconds(1);
  EXPECT_EQ(Prefs::LifeTime(), "30");
  launch.seconds(29);
  EXPECT_EQ(Prefs::LifeTime(), "30");
  launch.seconds(1);
  EXPECT_EQ(Prefs::LifeTime(), "60");
}

// The running time resumes at 270 but the countdown starts anew at 300, so the two are out of
// phase. The stamina must follow the running time: it comes at 300, after only 30 steps, when the
// countdown would still show 270.
TEST_F(Clock, regenerationComesWithTheRunningTimeNotTheCountdown) {
  auto launch = launchWithLifeTime("270");
  auto& data = launch->data();
  EXPECT_EQ(data.getLifeTime(), 271);
  EXPECT_EQ(Prefs::TiLiNum(), 60);
  launch->seconds(28);  // 29 steps: 299
  EXPECT_EQ(data.getLifeTime(), 299);
  EXPECT_EQ(data.getAwardTime(), 271);
  EXPECT_EQ(Prefs::TiLiNum(), 60);
  launch->seconds(1);  // the 30th step
  EXPECT_EQ(data.getLifeTime(), 300);
  // Regeneration also puts the countdown back to 300, and from here on the two agree: 299 seconds
  // later the countdown is at 1, and the next step brings the running time to 600 and the stock to
  // 70.
  EXPECT_EQ(data.getAwardTime(), 300);
  EXPECT_EQ(Prefs::TiLiNum(), 65);
  EXPECT_EQ(Prefs::LifeTime(), "300");
  launch->seconds(299);
  EXPECT_EQ(Prefs::TiLiNum(), 65);
  EXPECT_EQ(data.getAwardTime(), 1);
  launch->seconds(1);
  EXPECT_EQ(Prefs::TiLiNum(), 70);
  EXPECT_EQ(data.getAwardTime(), 300);
}

TEST_F(Clock, regenerationAtTheCapStillTellsThePanel) {
  auto launch = launchWithLifeTime("570");
  launch->app().store().setInt("TiLiNum", 100);
  int changes = 0;
  // Set after InitGame, so it counts just the change made at 600: the resumed clock stands at 571
  // and needs 29 more steps.
  launch->data().ActionTiLiChanged = [&] { ++changes; };
  launch->seconds(29);  // 600
  EXPECT_EQ(Prefs::TiLiNum(), 100);
  EXPECT_EQ(changes, 1);
  launch->seconds(0.1);
  EXPECT_EQ(popups(*launch), std::vector<std::string>{"+5"});
  EXPECT_EQ(launch->data().getAwardTime(), 300);
}

// The step inside InitGame takes 299 to 300, so the five points on top of the 60 are there before
// a single second has passed.
TEST_F(Clock, aRunningTimeAtAMultipleOfThreeHundredRegeneratesAtOnce) {
  auto launch = launchWithLifeTime("299");
  EXPECT_EQ(launch->data().getLifeTime(), 300);
  EXPECT_EQ(Prefs::TiLiNum(), 65);
}

TEST_F(Clock, thePerSecondSlotRunsAfterEachWaitBeforeTheNextStep) {
  EconomyLaunch launch(device);
  auto& data = launch.data();
  std::vector<std::int64_t> seen;
  // The slot sees the count as it was during the wait that just ended. It misses the step inside
  // InitGame, and its third call reads 4 although the clock stands at 5 right after it.
  data.ActionOneSecondPassed = [&] { seen.push_back(data.getLifeTime()); };
  data.InitGame(false);
  EXPECT_TRUE(seen.empty());
  launch.seconds(3);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{2, 3, 4}));
}

TEST_F(Clock, theClockRunsOnAcrossSceneLoadsAndStartsOnce) {
  EconomyLaunch launch(device);
  launch.app().scenes().registerScene("Elsewhere", [](engine::SceneManager&) {});
  launch.data().InitGame(false);
  // Further calls must not start a second loop: each would add a step at once, and the running
  // time would then grow by more than one a second.
  launch.data().updateTimeAsync();
  launch.data().updateTimeAsync();
  EXPECT_EQ(launch.data().getLifeTime(), 2);
  // The data controller has to outlive the scene it was made in, or the count would stop at 2 and
  // Instance() would no longer give the same object.
  launch.app().scenes().load("Elsewhere");
  launch.seconds(5);
  EXPECT_EQ(launch.data().getLifeTime(), 7);
  EXPECT_EQ(DataController::Instance(), &launch.data());
}

TEST_F(Clock, aCallbackMayReplaceItsOwnSlot) {
  EconomyLaunch launch(device);
  auto& data = launch.data();
  int first = 0, second = 0;
  // Assigning the slot from inside its own callback destroys the stored callable, so the clock has
  // to keep the running one alive by other means. The 64-character string is too long for the
  // usual in-place buffer of std::string, so a freed capture is likely to be noticed.
  data.ActionOneSecondPassed = [&, big = std::string(64, 'x')] {
    ++first;
    data.ActionOneSecondPassed = [&] { ++second; };
    EXPECT_EQ(big.size(), 64u);  // the running callback's captures are still there
  };
  data.InitGame(false);
  launch.seconds(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

// A stand-in for the stamina panel: a component whose text the slots would set.
struct PanelSlots : ::testing::Test {
  test_support::TempDir device;
  EconomyLaunch launch{device};
  DataController& data = launch.data();
  gui::Ref<gui::Component> panel = std::make_shared<gui::Component>();
  int seconds = 0, stockShown = -1;

  // The slots hold the panel weakly, so the only owners are the fixture and the root. Both slots
  // are in place before InitGame starts the clock, so no tick is missed.
  PanelSlots() {
    launch.toolkit().root().addChild(panel);
    data.ActionOneSecondPassed = panelSlot(gui::WeakRef<gui::Component>(panel), [this](gui::Component& p) {
      ++seconds;
      p.setName("countdown " + std::to_string(data.getAwardTime()));
    });
    data.ActionTiLiChanged = panelSlot(gui::WeakRef<gui::Component>(panel), [this](gui::Component& p) {
      stockShown = data.getTiLi();
      p.setName("stock " + std::to_string(stockShown));
    });
    data.InitGame(false);
  }
};

TEST_F(PanelSlots, aLivePanelIsToldEverySecondAndEveryChange) {
  launch.seconds(2);
  EXPECT_EQ(seconds, 2);
  EXPECT_EQ(panel->name(), "countdown 298");  // told before the step that follows
  data.setTiLi(-5, false);
  EXPECT_EQ(stockShown, 55);
  EXPECT_EQ(panel->name(), "stock 55");
}

// The fixture still owns the disposed panel, so its weak reference can be locked. The slot must
// therefore look at the disposed state and not just at whether the object exists; the stock still
// changes from 60 to 55.
TEST_F(PanelSlots, aDisposedPanelIsNeverTouchedAgain) {
  launch.seconds(1);
  panel->dispose();
  launch.seconds(3);
  data.setTiLi(-5, false);
  EXPECT_EQ(seconds, 1);
  EXPECT_EQ(stockShown, -1);
  EXPECT_EQ(Prefs::TiLiNum(), 55);
}

TEST_F(PanelSlots, aPanelThatWasFreedLeavesTheClockRunning) {
  panel->dispose();
  // Gives up the fixture's own reference after the disposal, so here the weak reference finds
  // nothing to lock. The clock still gets from 2 to 5.
  panel.reset();
  launch.seconds(3);
  EXPECT_TRUE(data.setTiLi(5, false));
  EXPECT_EQ(seconds, 0);
  EXPECT_EQ(data.getLifeTime(), 5);
}

}  // namespace
}  // namespace game
