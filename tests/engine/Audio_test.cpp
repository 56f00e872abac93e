/*
 * Checks how engine::Audio keeps track of clips, two music sources and effects, first without
 * output and then against a fake device. A name has to be registered, as a clip or as a maker that
 * builds it on demand, before a source or an effect can play it. Positions move only when a test
 * calls advance(), so no test waits for real time. With a device, each test copies the shared
 * state pointer before the device is moved into Audio, and afterwards reads the recorded events
 * through that copy.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"

using engine::Audio;
using engine::AudioClip;
using engine::AudioDevice;
using engine::Log;

namespace {

AudioClip tone(double seconds, int rate = 44100, int channels = 1) {
  AudioClip clip;
  clip.rate = rate;
  clip.channels = channels;
  // Rounds down to whole frames before multiplying by the channels, so the clip always holds
  // complete frames: 0.1 s in stereo gives 4410 * 2 = 8820 samples.
  clip.samples.assign(static_cast<std::size_t>(seconds * rate) * channels, 1000);
  return clip;
}

// Records what the game asked of the sound output.
struct FakeDevice : AudioDevice {
  struct State {
    std::vector<std::string> events;
    // Whether each music source is sounding, which Audio asks through musicActive(). A test may
    // set an entry to false to act out a channel that has run out.
    bool active[2] = {false, false};
    int loaded = 0;
  };
  std::shared_ptr<State> state = std::make_shared<State>();

  // The handle is the number of clips loaded so far, so the first one loaded shows up as clip0 in
  // the events.
  ClipHandle load(const AudioClip&) override { return state->loaded++; }
  void playMusic(int s, ClipHandle c, bool loop, float v) override {
    state->active[s] = true;
    // Reads for example "play 1 clip0 loop 50": source, clip, loop or once, volume in percent.
    log("play " + std::to_string(s) + " clip" + std::to_string(c) + (loop ? " loop " : " once ") + num(v));
  }
  void pauseMusic(int s) override { log("pause " + std::to_string(s)); }
  void resumeMusic(int s) override { log("resume " + std::to_string(s)); }
  void stopMusic(int s) override {
    state->active[s] = false;
    log("stop " + std::to_string(s));
  }
  void setMusicVolume(int s, float v) override { log("volume " + std::to_string(s) + " " + num(v)); }
  bool musicActive(int s) const override { return state->active[s]; }
  void playEffect(ClipHandle c, float v) override { log("effect clip" + std::to_string(c) + " " + num(v)); }

  // Gives whole percent, rounded by adding one half before the cut, so that float noise in a
  // product such as 0.5 * 0.8 still reads as 40.
  static std::string num(float v) { return std::to_string(static_cast<int>(v * 100 + 0.5f)); }
  void log(std::string e) { state->events.push_back(std::move(e)); }
};

class AudioTest : public testing::Test {
 protected:
  // Keeps the expected warnings off the test output; the log still stores them, and the tests look
  // for them there.
  AudioTest() { log.setStderrLevel(Log::Level::Error); }
  Log log;
};

}  // namespace

TEST_F(AudioTest, headless_audio_tracks_clips_and_effects_without_output) {
  Audio audio(true, log);
  EXPECT_FALSE(audio.hasOutput());
  audio.registerClip("itemClicked", tone(0.1));
  audio.registerClip("Endstory", tone(0.2));
  EXPECT_TRUE(audio.hasClip("itemClicked"));
  // Names are matched with their case.
  EXPECT_FALSE(audio.hasClip("itemclicked"));
  audio.playEffect("itemClicked");
  audio.playEffect("Endstory", 0.5f);
  audio.playEffect("itemClicked");
  EXPECT_EQ(audio.effectsPlayed(), (std::vector<std::string>{"itemClicked", "Endstory", "itemClicked"}));
}

TEST_F(AudioTest, an_unknown_clip_warns_once_and_plays_nothing) {
  Audio audio(true, log);
  audio.playEffect("missing");
  audio.playEffect("missing");
  audio.music(0).setClip("missing");
  audio.music(0).play();
  EXPECT_FALSE(audio.music(0).isPlaying());
  EXPECT_TRUE(audio.effectsPlayed().empty());
  long warnings = 0;
  // Adds one for each line that names the clip. Two effects and a music source ask for it, yet one
  // warning is expected.
  for (const auto& line : log.lines()) warnings += line.find("missing") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(log.contains("[WARNING] unknown sound clip \"missing\""));
}

TEST_F(AudioTest, a_malformed_clip_is_refused) {
  Audio audio(true, log);
  AudioClip odd = tone(0.1, 44100, 2);
  // Leaves 8819 samples, which cannot be split into whole stereo frames.
  odd.samples.pop_back();
  AudioClip noRate = tone(0.1);
  noRate.rate = 0;
  audio.registerClip("odd", odd);
  audio.registerClip("noRate", noRate);
  EXPECT_FALSE(audio.hasClip("odd"));
  EXPECT_FALSE(audio.hasClip("noRate"));
}

TEST_F(AudioTest, a_music_source_plays_pauses_resumes_and_stops) {
  Audio audio(true, log);
  audio.registerClip("bgm", tone(2));
  auto& bgm = audio.music(0);
  bgm.setClip("bgm");
  EXPECT_FALSE(bgm.isPlaying());
  bgm.play();
  EXPECT_TRUE(bgm.isPlaying());
  audio.advance(0.5);
  bgm.pause();
  EXPECT_FALSE(bgm.isPlaying());
  EXPECT_TRUE(bgm.isPaused());
  // On a paused source play() resumes, on a playing one it does nothing, and only after stop()
  // does it start from zero. The position checks below tell these cases apart.
  bgm.play();
  EXPECT_TRUE(bgm.isPlaying());
  EXPECT_DOUBLE_EQ(bgm.position(), 0.5) << "resuming keeps the place";
  bgm.play();
  EXPECT_DOUBLE_EQ(bgm.position(), 0.5) << "playing again while playing does not restart";
  bgm.stop();
  EXPECT_FALSE(bgm.isPlaying());
  bgm.play();
  EXPECT_DOUBLE_EQ(bgm.position(), 0.0) << "after a stop it starts from the beginning";
  EXPECT_FALSE(audio.music(1).isPlaying()) << "the two sources are independent";
}

TEST_F(AudioTest, a_looping_source_keeps_playing_and_a_single_play_ends_with_its_clip) {
  Audio audio(true, log);
  audio.registerClip("loop", tone(1));
  audio.music(0).setClip("loop");
  audio.music(1).setClip("loop");
  // Source 0 is left as it is, since looping is the default.
  audio.music(1).setLoop(false);
  audio.music(0).play();
  audio.music(1).play();
  audio.advance(0.75);
  EXPECT_TRUE(audio.music(1).isPlaying());
  // Now 1.25 s have passed on a clip of 1 s: the looping source wraps round to 0.25, and the
  // single play is over.
  audio.advance(0.5);
  EXPECT_TRUE(audio.music(0).isPlaying());
  EXPECT_NEAR(audio.music(0).position(), 0.25, 1e-9);
  EXPECT_FALSE(audio.music(1).isPlaying());
}

TEST_F(AudioTest, volumes_are_clamped_to_the_unit_range) {
  Audio audio(true, log);
  struct Case { float set, expected; };
  for (Case c : {Case{0.35f, 0.35f}, Case{-1, 0}, Case{7, 1}, Case{0, 0}, Case{1, 1}}) {
    audio.music(1).setVolume(c.set);
    audio.setEffectVolume(c.set);
    EXPECT_FLOAT_EQ(audio.music(1).volume(), c.expected);
    EXPECT_FLOAT_EQ(audio.effectVolume(), c.expected);
  }
}

TEST_F(AudioTest, a_source_index_out_of_range_gives_source_zero_with_a_warning) {
  Audio audio(true, log);
  // Compares addresses, so an index outside 0 and 1 must give the very same source object and not
  // a copy of it.
  EXPECT_EQ(&audio.music(2), &audio.music(0));
  EXPECT_EQ(&audio.music(-1), &audio.music(0));
  EXPECT_TRUE(log.contains("no music source 2"));
}

TEST_F(AudioTest, changing_the_clip_stops_the_source_and_the_same_clip_keeps_it_going) {
  Audio audio(true, log);
  audio.registerClip("a", tone(1));
  audio.registerClip("b", tone(1));
  auto& m = audio.music(0);
  m.setClip("a");
  m.play();
  // Setting the name it already has must not interrupt the music; only a different name stops it.
  m.setClip("a");
  EXPECT_TRUE(m.isPlaying());
  m.setClip("b");
  EXPECT_FALSE(m.isPlaying());
  EXPECT_EQ(m.clip(), "b");
}

TEST_F(AudioTest, the_device_hears_music_and_effects_at_the_tracked_volumes) {
  auto device = std::make_unique<FakeDevice>();
  auto state = device->state;
  Audio audio(std::move(device), log);
  EXPECT_TRUE(audio.hasOutput());
  audio.registerClip("bgm", tone(1));
  audio.registerClip("click", tone(0.1));
  audio.music(1).setVolume(0.5f);
  audio.music(1).setClip("bgm");
  audio.music(1).play();
  audio.music(1).pause();
  audio.music(1).play();
  audio.setEffectVolume(0.8f);
  audio.playEffect("click", 0.5f);
  audio.playEffect("nothing");
  audio.setEffectVolume(0);
  audio.playEffect("click");
  audio.music(1).stop();
  // Setting a clip sends nothing, and play() after pause() is sent as a resume. The effect's own
  // volume is multiplied by the general one, 0.5 * 0.8 = 0.4, hence 40. The unknown clip and the
  // muted click leave no event.
  EXPECT_EQ(state->events, (std::vector<std::string>{"volume 1 50", "play 1 clip0 loop 50", "pause 1", "resume 1",
                                                     "effect clip1 40", "stop 1"}));
  EXPECT_EQ(audio.effectsPlayed().size(), 2u) << "a muted effect still counts as played";
}

TEST_F(AudioTest, effects_switched_off_reach_no_device_and_are_not_listed_while_music_goes_on) {
  auto device = std::make_unique<FakeDevice>();
  auto state = device->state;
  Audio audio(std::move(device), log);
  audio.registerClip("bgm", tone(1));
  audio.registerClip("click", tone(0.1));
  audio.setEffectsOn(false);
  audio.playEffect("click");
  audio.music(0).setClip("bgm");
  audio.music(0).play();
  EXPECT_TRUE(audio.music(0).isPlaying());
  EXPECT_TRUE(audio.effectsPlayed().empty());
  audio.setEffectsOn(true);
  audio.playEffect("click");
  EXPECT_EQ(audio.effectsPlayed(), (std::vector<std::string>{"click"}));
  // rfind with position 0 matches only at the start of the string, so this counts the events that
  // begin with "effect ".
  EXPECT_EQ(std::count_if(state->events.begin(), state->events.end(),
                          [](const std::string& e) { return e.rfind("effect ", 0) == 0; }),
            1);
}

TEST_F(AudioTest, a_single_play_on_a_device_ends_when_the_device_says_so) {
  auto device = std::make_unique<FakeDevice>();
  auto state = device->state;
  Audio audio(std::move(device), log);
  audio.registerClip("jingle", tone(5));
  auto& m = audio.music(0);
  m.setLoop(false);
  m.setClip("jingle");
  m.play();
  EXPECT_TRUE(m.isPlaying());
  // advance() is never called here, so it is the device's answer alone that ends the 5 s clip.
  state->active[0] = false;  // the channel ran out
  EXPECT_FALSE(m.isPlaying());
  m.play();
  EXPECT_TRUE(m.isPlaying()) << "playing an ended source starts it again";
  // A fresh "play" and not a "resume", at the full volume a source starts with.
  EXPECT_EQ(state->events.back(), "play 0 clip0 once 100");
}

// A clip registered by its maker is made once, at the first moment it is needed, and not before.
TEST_F(AudioTest, a_clip_maker_runs_once_at_the_first_need) {
  auto device = std::make_unique<FakeDevice>();
  auto state = device->state;
  Audio audio(std::move(device), log);
  int made = 0;
  audio.registerClipMaker("pop", [&made] {
    ++made;
    return tone(0.1);
  });
  audio.registerClipMaker("bgm", [&made] {
    ++made;
    return tone(2);
  });
  // A registered maker is enough for the name to count as known, though no samples exist yet.
  EXPECT_TRUE(audio.hasClip("pop"));
  EXPECT_FALSE(audio.isMade("pop"));
  EXPECT_EQ(made, 0);
  EXPECT_EQ(state->loaded, 0) << "nothing reaches the device before it is made";

  audio.playEffect("pop");
  audio.playEffect("pop");
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(audio.isMade("pop"));
  EXPECT_EQ(audio.effectsPlayed(), (std::vector<std::string>{"pop", "pop"}));
  // Both plays use clip0, so the made clip was loaded onto the device once and its handle kept.
  EXPECT_EQ(state->events, (std::vector<std::string>{"effect clip0 100", "effect clip0 100"}));

  audio.music(0).setClip("bgm");
  audio.music(0).play();
  EXPECT_EQ(made, 2);
  EXPECT_TRUE(audio.music(0).isPlaying());
  // The source loops over a clip of 2 s, so 2.5 s leaves it at 0.5. That length is known only
  // because play() had the clip made.
  audio.advance(2.5);
  EXPECT_NEAR(audio.music(0).position(), 0.5, 1e-9) << "the made clip's length is the source's";
}

TEST_F(AudioTest, a_prepared_clip_is_made_before_it_plays) {
  Audio audio(true, log);
  int made = 0;
  audio.registerClipMaker("chime", [&made] {
    ++made;
    return tone(0.2);
  });
  EXPECT_TRUE(audio.prepare("chime"));
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(audio.isMade("chime"));
  // 0.2 s at 44100 samples a second in one channel.
  EXPECT_EQ(audio.clip("chime")->samples.size(), 8820u);
  audio.playEffect("chime");
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(audio.prepare("nothing"));
}

TEST_F(AudioTest, a_made_clip_that_is_malformed_is_refused_then_and_warns_as_unknown_later) {
  Audio audio(true, log);
  audio.registerClipMaker("bad", [] {
    AudioClip clip = tone(0.1);
    clip.rate = 0;
    return clip;
  });
  // The fault cannot be known yet, as the maker has not run. The first effect runs it, the zero
  // rate gets the clip refused and the name is forgotten, so the second effect meets an unknown
  // clip.
  EXPECT_TRUE(audio.hasClip("bad"));
  audio.playEffect("bad");
  EXPECT_TRUE(log.contains("[WARNING] sound clip bad refused"));
  EXPECT_FALSE(audio.hasClip("bad"));
  EXPECT_TRUE(audio.effectsPlayed().empty());
  audio.playEffect("bad");
  EXPECT_TRUE(log.contains("[WARNING] unknown sound clip \"bad\""));
}
