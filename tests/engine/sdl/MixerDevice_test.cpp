/*
 * Opens a real MixerDevice, normally on SDL's dummy audio driver, and drives it with short
 * synthesised clips. Clips are loaded first and then played by handle, either on a music channel
 * or as an effect. Tests skip themselves when no device can be opened. The last test goes through
 * engine::Audio instead, to check the state kept above the device.
 */
#include "engine/sdl/MixerDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Synth.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::Log;
using engine::MixerDevice;

namespace {

class MixerDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    // Never make a sound on the machine running the tests.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    log.setStderrLevel(Log::Level::Error);
  }
  // Belongs to the fixture, so it outlives the devices, which are locals of the test bodies.
  Log log;
};

AudioClip beep(int rate, int channels) {
  engine::Song song;
  song.tracks.push_back({engine::Instrument{}, {engine::Note::midi(69, 0, 1)}});
  AudioClip clip = engine::Synth::render(song);
  if (channels == 2) {
    std::vector<std::int16_t> stereo;
    // Each sample is written twice, left then right, which is the interleaved order of stereo.
    for (auto s : clip.samples) stereo.insert(stereo.end(), {s, s});
    clip.samples = std::move(stereo);
  }
  // Only the label changes; nothing is resampled, so another rate alters the pitch and length of
  // the sound.
  clip.rate = rate;
  clip.channels = channels;
  return clip;
}

}  // namespace

TEST_F(MixerDeviceTest, clips_of_any_rate_and_layout_load_and_play_on_the_music_channels) {
  auto device = MixerDevice::open(log);
  if (!device) GTEST_SKIP() << "no audio driver available";
  for (auto [rate, channels] : {std::pair{44100, 1}, std::pair{22050, 2}, std::pair{48000, 1}}) {
    AudioDevice::ClipHandle clip = device->load(beep(rate, channels));
    ASSERT_NE(clip, AudioDevice::kNoClip);
    device->playMusic(1, clip, true, 0.3f);
    EXPECT_TRUE(device->musicActive(1));
    device->pauseMusic(1);
    device->resumeMusic(1);
    device->setMusicVolume(1, 0.9f);
    device->stopMusic(1);
    EXPECT_FALSE(device->musicActive(1));
    EXPECT_FALSE(device->musicActive(0));
  }
}

TEST_F(MixerDeviceTest, effects_never_take_the_music_channels) {
  auto device = MixerDevice::open(log);
  if (!device) GTEST_SKIP() << "no audio driver available";
  AudioDevice::ClipHandle clip = device->load(beep(44100, 1));
  // Forty requests without a pause, so that many effects compete for channels while both music
  // channels must stay idle.
  for (int i = 0; i < 40; ++i) device->playEffect(clip, 1.0f);
  EXPECT_FALSE(device->musicActive(0));
  EXPECT_FALSE(device->musicActive(1));
}

TEST_F(MixerDeviceTest, bad_handles_and_empty_clips_are_ignored) {
  auto device = MixerDevice::open(log);
  if (!device) GTEST_SKIP() << "no audio driver available";
  EXPECT_EQ(device->load(AudioClip{}), AudioDevice::kNoClip);
  // No clip was loaded, so these handles name nothing. The calls must simply return and leave
  // channel 0 silent.
  device->playMusic(0, 99, true, 1);
  device->playMusic(5, 0, true, 1);
  device->playEffect(-1, 1);
  EXPECT_FALSE(device->musicActive(0));
}

TEST_F(MixerDeviceTest, audio_with_a_device_keeps_the_same_state_as_headless) {
  engine::Audio audio(false, log);
  if (!audio.hasOutput()) GTEST_SKIP() << "no audio driver available";
  audio.registerClip("bgm", beep(44100, 1));
  audio.music(0).setClip("bgm");
  audio.music(0).play();
  EXPECT_TRUE(audio.music(0).isPlaying());
  audio.playEffect("bgm");
  EXPECT_EQ(audio.effectsPlayed().size(), 1u);
}
