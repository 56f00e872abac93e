/*
 * Checks the stamina panel at three depths: the countdown text made by the static GetTime(), the
 * text fields filled by direct calls on a panel built through makeVeltrum, and a panel that
 * follows the game's data after Init(). The clock tests share a LevelFixture: shown() puts a panel
 * on its root, the test calls Init(), and then the data changes or time passes. The texts are read
 * back straight after each step, so they also pin when an update has to arrive.
 */
#include "game/flow/UI_TiliPanel.h"

#include <ostream>

#include <gtest/gtest.h>

#include "game/core/Prefs.h"
#include "game/level/LevelFixture.h"
#include "game/ui/UIVeltrum/VeltrumPanel.h"
#include "gui/PackageRegistry.h"
#include "gui/TextField.h"
#include "support/GuiFixture.h"

namespace UIVeltrum {
namespace {

struct Countdown {
  int secondsLeft;
  const char* shown;
};

void PrintTo(const Countdown& c, std::ostream* os) { *os << c.secondsLeft << " s"; }

class TiliCountdown : public ::testing::TestWithParam<Countdown> {};

TEST_P(TiliCountdown, showsMinutesAndSecondsOfOneSecondLess) {
  EXPECT_EQ(UI_TiliPanel::GetTime(GetParam().secondsLeft), GetParam().shown);
}

// GetTime() takes one second off before it splits the value: 300 becomes 299, which is 4 * 60 +
// 59, and 121 becomes 120, exactly two minutes. 6001 becomes 6000 s or 100 minutes, so the minutes
// may grow to three digits and are not turned into hours.
INSTANTIATE_TEST_SUITE_P(Values, TiliCountdown,
                         ::testing::Values(Countdown{300, "04:59"}, Countdown{121, "02:00"}, Countdown{61, "01:00"},
                                           Countdown{60, "00:59"}, Countdown{1, "00:00"}, Countdown{0, "-01:59"},
                                           Countdown{6001, "100:00"}));

// The panel as the manifest lays it out, for builds without the game's package.
constexpr const char* kStandIn = R"({"name": "StandIn", "id": "standin1", "items": [
  {"id": "a", "name": "TiliComp", "type": "component", "size": [40, 40],
   "children": [{"name": "n15", "kind": "image", "emoji": "⚡"}]},
  {"id": "b", "name": "ntiliTimeComp", "type": "component", "size": [80, 30],
   "children": [{"name": "ntiliTime", "kind": "text", "text": "05:00"}]},
  {"id": "c", "name": "TiliPanel", "type": "component", "size": [200, 60], "children": [
    {"name": "n108", "kind": "image", "emoji": "🟫"}, {"name": "n104", "kind": "component", "src": "TiliComp"},
    {"name": "ntili", "kind": "text", "text": "100"}, {"name": "n107", "kind": "component", "src": "ntiliTimeComp"},
    {"name": "n109", "kind": "image", "emoji": "➕"}]}]})";

TEST(TiliPanel, showsTheStaminaAndTheCountdownInItsTextFields) {
  test_support::GuiFixture ui;
  using test_support::standIn;
  auto panel = test_support::makeVeltrum<UI_TiliPanel>(
      ui.toolkit(), kStandIn,
      {standIn<UI_TiliComp>("TiliComp"), standIn<UI_ntiliTimeComp>("ntiliTimeComp"), standIn<UI_TiliPanel>("TiliPanel")});
  ASSERT_NE(panel, nullptr);
  panel->showTiLi(37);
  panel->showAwardTime(121);
  EXPECT_EQ(panel->m_ntili->text(), "37");
  EXPECT_EQ(panel->m_n107->m_ntiliTime->text(), "02:00");
}

// ---- following the stamina clock ------------------------------------------------------------------

struct TiliPanelOnTheClock : ::testing::Test {
  game::test::LevelFixture f;  // the game's clock and dialogs; no level needed
  // Leaves Init() to the test, so that data can be set, or a second panel made, before the panel
  // starts to follow the clock.
  gui::Ref<UI_TiliPanel> shown() {
    auto panel = UI_TiliPanel::CreateInstance();
    f.root().addChild(panel);
    return panel;
  }
};

TEST_F(TiliPanelOnTheClock, showsTheStaminaAtOnceAndTheCountdownEverySecond) {
  game::Prefs::setTiLiNum(37);
  auto panel = shown();
  panel->Init();
  EXPECT_EQ(panel->m_ntili->text(), "37");
  f.data().awardTime = 121;
  // Just over a second lets the one-second tick happen once but not twice.
  f.seconds(1.05);
  EXPECT_EQ(panel->m_n107->m_ntiliTime->text(), "02:00");
  // The argument is a change, not a new value: 37 - 7 = 30, and it shows without any time passing.
  f.data().setTiLi(-7, false);
  EXPECT_EQ(panel->m_ntili->text(), "30");
}

TEST_F(TiliPanelOnTheClock, showsTheCountdownAtOnceNotThePackagesPlaceholder) {
  f.data().awardTime = 121;
  auto panel = shown();
  // No time passes between Init() and the check, so the text has to come from Init() itself and
  // not from a tick.
  panel->Init();
  EXPECT_EQ(panel->m_n107->m_ntiliTime->text(), "02:00");
}

TEST_F(TiliPanelOnTheClock, onlyThePanelInitialisedLastFollowsTheClock) {
  auto menu = shown();
  menu->Init();
  f.openLevel(1);  // the level panel's stamina panel takes the clock over
  auto level = f.controller().levelPanel()->m_n20;
  f.data().setTiLi(-10, false);
  // Both panels began at 60. The change takes this one to 50, while the menu's panel lost its
  // place when the later Init() ran and stays at 60.
  EXPECT_EQ(level->m_ntili->text(), "50");
  EXPECT_EQ(menu->m_ntili->text(), "60");
}

TEST_F(TiliPanelOnTheClock, aDisposedPanelGetsNoFurtherUpdates) {
  auto panel = shown();
  panel->Init();
  // The test's own reference keeps the object alive, so its text can still be read after disposal.
  panel->dispose();
  f.data().setTiLi(-10, false);
  f.seconds(1.05);
  EXPECT_EQ(panel->m_ntili->text(), "60");
  // A filled slot shows that the text stayed at 60 because the callback did nothing, not because
  // there was no callback to call.
  ASSERT_TRUE(f.data().ActionTiLiChanged) << "the slot still holds the disposed panel's callback";
}

TEST_F(TiliPanelOnTheClock, aTapOpensTheStaminaDialog) {
  auto panel = shown();
  panel->Init();
  f.tap(*panel);
  EXPECT_TRUE(f.onRoot<gui::Component>("m_UI_UITiLi"));
}

}  // namespace
}  // namespace UIVeltrum
