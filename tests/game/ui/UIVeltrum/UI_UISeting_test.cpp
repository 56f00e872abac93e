/*
 * Drives the settings panel by taps and slider moves in a launched game and checks both ends: what
 * the audio and the sound owner were told, and what the panel shows. Each test calls open(), which
 * places the panel on the root and runs Init(), then acts through tap() or slide(). Sliders count
 * from 0 to 100 where the audio counts from 0 to 1, and page 1 of a button's c1 controller marks
 * the choice in force.
 */
#include "game/ui/UIVeltrum/UI_UISeting.h"

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/MusicSource.h"
#include "game/host/HostLaunch.h"
#include "game/menus/soundController.h"
#include "gui/Controller.h"
#include "gui/Event.h"
#include "gui/Root.h"
#include "gui/Slider.h"
#include "gui/TextField.h"

namespace UIVeltrum {
namespace {

// The settings panel on the root of a game that has its sound owner.
class SettingsPanel : public ::testing::Test {
 protected:
  // settings() is static because it runs while game_ is still being constructed.
  SettingsPanel() : game_(settings()) {}

  static game::test::HostLaunchSettings settings() {
    game::test::HostLaunchSettings s;
    s.withAds = false;
    return s;
  }

  // Gives null when the panel could not be made, so callers check before use. The panel is sized
  // and put on the root before Init(), and tap() relies on that place to find the buttons.
  gui::Ref<UI_UISeting> open() {
    auto panel = UI_UISeting::CreateInstance();
    if (!panel) return nullptr;
    panel->setSize(game_.toolkit().root().width(), game_.toolkit().root().height());
    game_.toolkit().root().addChild(panel);
    panel->Init();
    return panel;
  }

  void tap(const gui::Object& object) {
    // The centre is taken in the object's own coordinates and then carried to the root's, where
    // taps land; a button of 80 x 40 gives (40, 20) before the conversion.
    const gui::Vec2 centre = object.localToRoot({object.width() / 2, object.height() / 2});
    game_.ui().tap(centre.x, centre.y);
  }

  // A slider moved by the player to `value`.
  static void slide(gui::Slider& slider, float value) {
    slider.setValue(value);
    // Sent by hand after the value is set, so that a handler reading the slider sees the new
    // value.
    slider.emit(gui::EventType::Changed);
  }

  engine::MusicSource& music() { return game_.app().audio().music(0); }
  game::soundController& sound() { return game_.sound(); }

  game::test::HostLaunch game_;
};

TEST_F(SettingsPanel, showsTheMusicVolumeOnTheSlider) {
  music().setVolume(0.35f);
  auto panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->m_sliderYinLiang->value(), 35.0f);
}

TEST_F(SettingsPanel, marksTheMusicSwitchAsItStands) {
  auto on = open();
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(on->m_n83->m_c1->selectedIndex(), 1);
  // Set behind the open panel's back, so a second panel is made to see Init() read the flag:
  // m_n88, the off button, is then the marked one.
  sound().OpenSound = false;
  auto off = open();
  EXPECT_EQ(off->m_n88->m_c1->selectedIndex(), 1);
}

TEST_F(SettingsPanel, theTwoButtonsSwitchTheMusicOffAndOnAtOnce) {
  auto panel = open();
  ASSERT_NE(panel, nullptr);
  tap(*panel->m_n88);
  EXPECT_FALSE(sound().OpenSound);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(panel->m_n88->m_c1->selectedIndex(), 1);
  EXPECT_EQ(panel->m_n83->m_c1->selectedIndex(), 0);
  // Asks for the music as a scene would; the off switch has to win over that request.
  sound().PlayBGM();
  EXPECT_FALSE(music().isPlaying()) << "no scene can start it while it is off";

  tap(*panel->m_n83);
  EXPECT_TRUE(sound().OpenSound);
  EXPECT_TRUE(music().isPlaying()) << "on again plays at once, though no scene asked";
  EXPECT_EQ(panel->m_n83->m_c1->selectedIndex(), 1);
  EXPECT_EQ(panel->m_n88->m_c1->selectedIndex(), 0);
}

TEST_F(SettingsPanel, theMusicSliderSetsTheMusicAndTheEffectsSliderTheEffects) {
  auto panel = open();
  ASSERT_NE(panel, nullptr);
  slide(*panel->m_sliderYinLiang, 35);
  EXPECT_FLOAT_EQ(music().volume(), 0.35f);
  EXPECT_FLOAT_EQ(game_.app().audio().effectVolume(), 1.0f) << "the effects keep their own volume";
  slide(*panel->m_sliderYinXiao, 60);
  EXPECT_FLOAT_EQ(game_.app().audio().effectVolume(), 0.6f);
  // Looked at again after the second slider moved, to show that the two volumes are independent in
  // both directions.
  EXPECT_FLOAT_EQ(music().volume(), 0.35f);
  EXPECT_EQ(panel->m_lblEffectsVolume->text(), "音量 60");
}

TEST_F(SettingsPanel, withTheMusicOffItsSliderSetsTheVolumeItComesBackAt) {
  music().setVolume(0.5f);
  auto panel = open();
  ASSERT_NE(panel, nullptr);
  tap(*panel->m_n88);
  // The volume has to be taken in while nothing plays: 80 on the slider must come back as 0.8 once
  // the music restarts.
  slide(*panel->m_sliderYinLiang, 80);
  EXPECT_FALSE(music().isPlaying());
  tap(*panel->m_n83);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FLOAT_EQ(music().volume(), 0.8f) << "back on at the volume the player chose";
}

TEST_F(SettingsPanel, theEffectsSwitchSilencesEveryEffectButNotTheMusic) {
  auto panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_btnOpen->m_c1->selectedIndex(), 1);
  EXPECT_EQ(panel->m_btnCloseEffect->m_c1->selectedIndex(), 0);
  tap(*panel->m_btnCloseEffect);
  EXPECT_FALSE(sound().soundIsOn);
  EXPECT_FALSE(game_.app().audio().effectsOn());
  EXPECT_EQ(panel->m_btnOpen->m_c1->selectedIndex(), 0);
  EXPECT_EQ(panel->m_btnCloseEffect->m_c1->selectedIndex(), 1);
  // Empties the record, so whatever sounded during the earlier tap does not count against the
  // check below.
  game_.app().audio().clearEffectsPlayed();
  sound().PlayingSound("itemClicked");
  // The music is on already, so this tap is here for the press sound it would make; the music must
  // simply play on.
  tap(*panel->m_n83);
  EXPECT_TRUE(game_.app().audio().effectsPlayed().empty()) << "neither an item's pop nor a button's press";
  EXPECT_TRUE(music().isPlaying());

  tap(*panel->m_btnOpen);
  EXPECT_TRUE(sound().soundIsOn);
  EXPECT_TRUE(game_.app().audio().effectsOn());
  EXPECT_EQ(panel->m_btnOpen->m_c1->selectedIndex(), 1);
}

TEST_F(SettingsPanel, aClosedPanelsHandlersDoNothing) {
  auto panel = open();
  ASSERT_NE(panel, nullptr);
  // Held apart from the panel so that the slider can still send an event once the panel is
  // disposed.
  auto slider = panel->m_sliderYinLiang;
  panel->dispose();
  slider->setValue(10);
  slider->emit(gui::EventType::Changed);
  EXPECT_FLOAT_EQ(game_.app().audio().effectVolume(), 1.0f);
}

}  // namespace
}  // namespace UIVeltrum
