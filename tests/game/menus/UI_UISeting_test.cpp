// The settings panel over the real main menu: the slider shows the music volume, the music
// switch marks its choice and starts or pauses the music, and the slider sets the music volume
// only while the music is on (the interface sounds always follow it). Nothing of it is stored:
// a new launch has the music on again.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/MusicSource.h"
#include "game/core/GameBoot.h"
#include "game/host/soundController.h"
#include "game/menus/MainSceneController.h"
#include "game/menus/UI_UISeting.h"
#include "gui/Controller.h"
#include "gui/Slider.h"
#include "gui/TextField.h"
#include "support/HeadlessApp.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::GameBoot;
using UIVeltrum::UI_UISeting;

constexpr int kChosen = 1;

struct Settings : ::testing::Test {
  test_support::TempDir device;
  std::optional<GameBoot> boot{std::in_place, device, test::BootOptions{}};

  Settings() { boot->openMenu(); }

  engine::Audio& audio() { return boot->app().audio(); }
  engine::MusicSource& music() { return audio().music(0); }
  gui::Ref<UI_UISeting> open() {
    boot->app().scenes().find<MainSceneController>()->OnBtnSettingCallback();
    return boot->onRoot<UI_UISeting>("UISeting");
  }
  // A finger pressed and lifted on the slider's track, at `percent` of its length.
  void tapTrack(UI_UISeting& panel, float percent) {
    // The package's track: 400 pixels from x 10 of the slider, at mid-height.
    const engine::Vec2 at = panel.m_sliderYinLiang->localToRoot({10 + 400.0f * percent / 100.0f, 30});
    for (auto type : {engine::PointerEvent::Type::Down, engine::PointerEvent::Type::Up}) {
      engine::PointerEvent e;
      e.type = type;
      e.pos = at;
      boot->app().injectPointer(e);
      boot->frames(1);
    }
  }
};

TEST_F(Settings, theSliderShowsTheMusicVolume) {
  music().setVolume(0.35f);
  auto panel = open();
  ASSERT_TRUE(panel);
  EXPECT_FLOAT_EQ(panel->m_sliderYinLiang->value(), 35);
  EXPECT_EQ(panel->m_lblVolume->text(), "音量 35");
  EXPECT_EQ(panel->m_n83->m_c1->selectedIndex(), kChosen) << "the music starts on";
}

TEST_F(Settings, withTheMusicOffTheSliderSetsOnlyTheInterfaceSoundsAndTheMusicComesBackAtItsOldVolume) {
  music().setVolume(0.5f);
  auto panel = open();
  boot->tap(*panel->m_n88);
  EXPECT_FALSE(soundController::instance()->OpenSound);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(panel->m_n88->m_c1->selectedIndex(), kChosen);
  EXPECT_EQ(panel->m_n83->m_c1->selectedIndex(), 0);

  tapTrack(*panel, 80);
  EXPECT_NEAR(panel->m_sliderYinLiang->value(), 80, 1);
  EXPECT_NEAR(audio().effectVolume(), 0.8f, 0.01f);
  EXPECT_FLOAT_EQ(music().volume(), 0.5f);
  EXPECT_EQ(panel->m_lblVolume->text(), "音量 " + std::to_string(std::lround(panel->m_sliderYinLiang->value())));

  boot->tap(*panel->m_n83);
  EXPECT_TRUE(soundController::instance()->OpenSound);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FLOAT_EQ(music().volume(), 0.5f);
  tapTrack(*panel, 20);
  EXPECT_NEAR(music().volume(), 0.2f, 0.01f);
}

TEST_F(Settings, closingLeavesTheMenuAloneAndANewLaunchHasTheMusicOnAgain) {
  auto panel = open();
  boot->tap(*panel->m_n88);
  boot->tap(*panel->m_btnClose);
  EXPECT_TRUE(panel->isDisposed());
  EXPECT_FALSE(boot->onRoot("UISeting"));
  EXPECT_TRUE(boot->onRoot("UIMain"));

  boot.reset();
  boot.emplace(device, test::BootOptions{});
  boot->openMenu();
  EXPECT_TRUE(soundController::instance()->OpenSound);
  auto again = open();
  EXPECT_EQ(again->m_n83->m_c1->selectedIndex(), kChosen);
  EXPECT_EQ(again->m_n88->m_c1->selectedIndex(), 0);
}

}  // namespace
}  // namespace game
