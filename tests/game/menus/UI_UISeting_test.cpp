// The settings panel over the real main menu: the sliders show the music and effects volumes,
// the switches mark their choice and start or pause the music or silence the effects, and every
// choice is kept in the store: a new launch has it again, and a store from before the choices
// were kept (or with a damaged entry) starts with the game's first-launch sound.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/MusicSource.h"
#include "engine/SettingsStore.h"
#include "game/core/GameBoot.h"
#include "game/menus/MainSceneController.h"
#include "game/menus/soundController.h"
#include "game/ui/UIVeltrum/UI_UISeting.h"
#include "gui/Controller.h"
#include "gui/Slider.h"
#include "gui/TextField.h"
#include "support/HeadlessApp.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::GameBoot;
using UIVeltrum::UI_UISeting;

// The page index that m_c1 shows on a switch that marks the current choice; the other switch of
// the pair then reads 0.
constexpr int kChosen = 1;

// The device folder is declared before the boot, so it is made first and removed last, and the
// store's files outlast the launch that uses them. The boot is optional so that a test can end one
// launch and start another on the same folder.
struct Settings : ::testing::Test {
  test_support::TempDir device;
  std::optional<GameBoot> boot{std::in_place, device, test::BootOptions{}};

  Settings() { boot->openMenu(); }

  // Fetched from the current boot on each call, as music() is, so both follow a restart. A
  // reference kept across boot.reset() would dangle.
  engine::Audio& audio() { return boot->app().audio(); }
  engine::MusicSource& music() { return audio().music(0); }
  // Goes through the menu's own callback rather than making the panel directly, so the main menu
  // scene must be open; the constructor sees to that.
  gui::Ref<UI_UISeting> open() {
    boot->app().scenes().find<MainSceneController>()->OnBtnSettingCallback();
    return boot->onRoot<UI_UISeting>("UISeting");
  }
  // A finger pressed and lifted on a slider's track, at `percent` of its length.
  void tapTrack(gui::Slider& slider, float percent) {
    // The package's track: 400 pixels from x 10 of the slider, at mid-height.
    const engine::Vec2 at = slider.localToRoot({10 + 400.0f * percent / 100.0f, 30});
    // Press and lift share one point, computed before the press: 80 percent gives x 10 + 320 = 330
    // of the slider. A frame runs after each event, so the press and the lift fall in different
    // frames.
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
  // Set before the panel opens, so the slider and label can show it only by reading the source.
  // The source holds 0 to 1 and the slider percent, hence 0.35 and 35.
  music().setVolume(0.35f);
  auto panel = open();
  ASSERT_TRUE(panel);
  EXPECT_FLOAT_EQ(panel->m_sliderYinLiang->value(), 35);
  EXPECT_EQ(panel->m_lblVolume->text(), "音量 35");
  EXPECT_EQ(panel->m_n83->m_c1->selectedIndex(), kChosen) << "the music starts on";
}

TEST_F(Settings, withTheMusicOffItsSliderSetsTheVolumeItComesBackAtAndTheEffectsKeepTheirOwn) {
  music().setVolume(0.5f);
  auto panel = open();
  boot->tap(*panel->m_n88);
  EXPECT_FALSE(soundController::instance()->OpenSound);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(panel->m_n88->m_c1->selectedIndex(), kChosen);
  EXPECT_EQ(panel->m_n83->m_c1->selectedIndex(), 0);

  tapTrack(*panel->m_sliderYinLiang, 80);
  // A tap on the track may land a little off the asked percent, so this allows one unit, and the
  // label is compared with the rounded slider value instead of a fixed 80.
  EXPECT_NEAR(panel->m_sliderYinLiang->value(), 80, 1);
  EXPECT_NEAR(music().volume(), 0.8f, 0.01f);
  EXPECT_FLOAT_EQ(audio().effectVolume(), 1.0f);
  EXPECT_EQ(panel->m_lblVolume->text(), "音量 " + std::to_string(std::lround(panel->m_sliderYinLiang->value())));

  // Switching back on must start the music without resetting the volume that was chosen while it
  // was silent.
  boot->tap(*panel->m_n83);
  EXPECT_TRUE(soundController::instance()->OpenSound);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_NEAR(music().volume(), 0.8f, 0.01f);
  tapTrack(*panel->m_sliderYinXiao, 20);
  EXPECT_NEAR(audio().effectVolume(), 0.2f, 0.01f);
  EXPECT_NEAR(music().volume(), 0.8f, 0.01f);
}

TEST_F(Settings, everyChoiceSurvivesARestartAndTheReopenedPanelShowsIt) {
  auto panel = open();
  boot->tap(*panel->m_n88);
  boot->tap(*panel->m_btnCloseEffect);
  tapTrack(*panel->m_sliderYinLiang, 30);
  tapTrack(*panel->m_sliderYinXiao, 60);
  // Rounded to whole percents because that is the form the volumes come back in after the restart,
  // where they are compared to within 0.001. They are read while the panel is still open.
  const long musicPercent = std::lround(panel->m_sliderYinLiang->value());
  const long effectsPercent = std::lround(panel->m_sliderYinXiao->value());
  boot->tap(*panel->m_btnClose);
  EXPECT_TRUE(panel->isDisposed());
  EXPECT_FALSE(boot->onRoot("UISeting"));
  EXPECT_TRUE(boot->onRoot("UIMain"));

  boot.reset();
  boot.emplace(device, test::BootOptions{});
  boot->openMenu();
  // Checked before the panel is opened again, which shows that the launch itself applies the
  // stored choices and does not wait for the panel.
  EXPECT_FALSE(soundController::instance()->OpenSound);
  EXPECT_FALSE(music().isPlaying()) << "the menu asks for music, but it is off";
  EXPECT_FALSE(soundController::instance()->soundIsOn);
  EXPECT_FALSE(audio().effectsOn());
  EXPECT_NEAR(music().volume(), musicPercent / 100.0f, 0.001f);
  EXPECT_NEAR(audio().effectVolume(), effectsPercent / 100.0f, 0.001f);
  auto again = open();
  EXPECT_EQ(again->m_n88->m_c1->selectedIndex(), kChosen);
  EXPECT_EQ(again->m_n83->m_c1->selectedIndex(), 0);
  EXPECT_EQ(again->m_btnCloseEffect->m_c1->selectedIndex(), kChosen);
  EXPECT_EQ(again->m_btnOpen->m_c1->selectedIndex(), 0);
  EXPECT_EQ(std::lround(again->m_sliderYinLiang->value()), musicPercent);
  EXPECT_EQ(std::lround(again->m_sliderYinXiao->value()), effectsPercent);
  EXPECT_EQ(again->m_lblVolume->text(), "音量 " + std::to_string(musicPercent));
}

// What a store holds before the launch, and the sound the launch starts with.
struct StoreCase {
  const char* name;
  std::vector<std::pair<const char*, std::string>> entries;  // an integer-looking text is written as an integer
  bool musicOn, effectsOn;
  float musicVolume, effectsVolume;
};

TEST(SettingsStore, aStoreWithoutSoundEntriesOrWithDamagedOnesStartsWithTheFirstLaunchSound) {
  const StoreCase cases[] = {
      {"a store from before the choices were kept", {}, true, true, 0.7f, 1.0f},
      {"damaged entries", {{"MusicOn", "yes"}, {"MusicVolume", "loud"}, {"EffectsOn", "7"}, {"EffectsVolume", ""}},
       true, true, 0.7f, 1.0f},
      {"volumes out of range are pinned", {{"MusicVolume", "250"}, {"EffectsVolume", "-4"}}, true, true, 1.0f, 0.0f},
      {"kept choices", {{"MusicOn", "0"}, {"MusicVolume", "25"}, {"EffectsOn", "0"}, {"EffectsVolume", "40"}},
       false, false, 0.25f, 0.4f},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so no entry from the previous case can leak into this one.
    test_support::TempDir device;
    {
      // The inner block destroys this first launch before the second one opens the same folder.
      // The entries are written after its menu is open, so they come after whatever that opening
      // itself does to the store.
      GameBoot first(device, test::BootOptions{});
      first.openMenu();
      for (const auto& [key, value] : c.entries) {
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        // A text counts as an integer if strtol used it up: "-4" does, while "loud" stops at its
        // first letter and is stored as a string. The empty text needs its own check, because
        // there the end pointer also stands on the terminator.
        if (!value.empty() && *end == '\0') first.app().store().setInt(key, number);
        else first.app().store().setString(key, value);
      }
    }
    GameBoot boot(device, test::BootOptions{});
    boot.openMenu();
    EXPECT_EQ(soundController::instance()->OpenSound, c.musicOn);
    EXPECT_EQ(boot.app().audio().music(0).isPlaying(), c.musicOn);
    EXPECT_EQ(soundController::instance()->soundIsOn, c.effectsOn);
    EXPECT_EQ(boot.app().audio().effectsOn(), c.effectsOn);
    EXPECT_FLOAT_EQ(boot.app().audio().music(0).volume(), c.musicVolume);
    EXPECT_FLOAT_EQ(boot.app().audio().effectVolume(), c.effectsVolume);
  }
}

}  // namespace
}  // namespace game
