/*
 * Drives the sound controller in a launch without ads and reads the outcome from the app's audio:
 * two music sources and the list of effects played. Each test makes its own launch, so switches
 * and volumes changed in one do not reach the next. The first source obeys OpenSound, the second
 * plays regardless of it, and effects obey soundIsOn. Stopping music pauses it, so a later start
 * goes on from the same position. Tests that read the effects list clear it first, so sounds from
 * the launch are not counted.
 */
#include "game/menus/soundController.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/MusicSource.h"
#include "game/host/HostLaunch.h"
#include "game/menus/SoundBank.h"

namespace game {
namespace {

// The result is built directly in the caller's variable, with no copy or move, so the launch stays
// at one address for the whole test.
test::HostLaunch soundOnly() {
  test::HostLaunchSettings settings;
  settings.withAds = false;
  return test::HostLaunch(settings);
}

TEST(SoundController, makesItsMusicAndEffectsWhenCreated) {
  test::HostLaunch game = soundOnly();
  soundController& sound = game.sound();
  engine::Audio& audio = game.app().audio();
  EXPECT_TRUE(sound.OpenSound);
  EXPECT_TRUE(sound.soundIsOn);
  ASSERT_EQ(sound.sound_List.size(), 2u);
  EXPECT_EQ(sound.sound_List[0].soundName, "itemClicked");
  EXPECT_EQ(sound.sound_List[1].soundName, "Endstory");
  for (const SoundGroup& group : sound.sound_List) EXPECT_TRUE(audio.hasClip(group.audioClip)) << group.soundName;
  EXPECT_TRUE(audio.hasClip("buttonPress")) << "the clip the packages' buttons play on a click";
  EXPECT_EQ(audio.music(0).clip(), SoundBank::kIslandTune);
  EXPECT_EQ(audio.music(1).clip(), SoundBank::kRainLoop);
  EXPECT_TRUE(audio.hasClip(SoundBank::kIslandTune));
  EXPECT_TRUE(audio.hasClip(SoundBank::kRainLoop));
  EXPECT_FALSE(audio.music(0).isPlaying()) << "music waits until a scene asks for it";
}

TEST(SoundController, playBgmWhilePlayingDoesNotStartTheMusicAgain) {
  test::HostLaunch game = soundOnly();
  engine::MusicSource& bgm = game.app().audio().music(0);
  game.sound().PlayBGM();
  game.seconds(1);
  const double position = bgm.position();
  // Makes sure the music has really advanced; at position 0 a restart would look the same as no
  // restart.
  ASSERT_GT(position, 0.9);
  game.sound().PlayBGM();
  EXPECT_TRUE(bgm.isPlaying());
  EXPECT_DOUBLE_EQ(bgm.position(), position);
}

TEST(SoundController, stopBgmPausesAndPlayBgmGoesOnFromThere) {
  test::HostLaunch game = soundOnly();
  engine::MusicSource& bgm = game.app().audio().music(0);
  game.sound().PlayBGM();
  game.seconds(1);
  game.sound().StopBGM();
  EXPECT_TRUE(bgm.isPaused());
  const double position = bgm.position();
  // Time passes while the music is paused. The position was noted before this second, so the
  // equality below fails both if the pause lets it run on and if resuming starts from the
  // beginning.
  game.seconds(1);
  game.sound().togglePlayBGM();
  EXPECT_TRUE(bgm.isPlaying());
  EXPECT_DOUBLE_EQ(bgm.position(), position);
  game.sound().toggleStopBGM();
  EXPECT_TRUE(bgm.isPaused());
}

TEST(SoundController, withTheMusicSwitchedOffPlayBgmDoesNothing) {
  test::HostLaunch game = soundOnly();
  game.sound().OpenSound = false;
  game.sound().PlayBGM();
  EXPECT_FALSE(game.app().audio().music(0).isPlaying());
}

TEST(SoundController, theSecondLoopPlaysWhateverTheSwitchSays) {
  test::HostLaunch game = soundOnly();
  engine::MusicSource& bgm2 = game.app().audio().music(1);
  game.sound().OpenSound = false;
  game.sound().PlayBGM2();
  EXPECT_TRUE(bgm2.isPlaying());
  game.seconds(0.5);
  const double position = bgm2.position();
  game.sound().PlayBGM2();
  EXPECT_DOUBLE_EQ(bgm2.position(), position) << "not started again";
  game.sound().StopBGM2();
  EXPECT_TRUE(bgm2.isPaused());
  // Starting and pausing the second loop must leave the first source silent.
  EXPECT_FALSE(game.app().audio().music(0).isPlaying());
}

struct FindCase {
  const char* name;
  // The index of the matching group, or the size of the list when no name matches.
  int found;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failed case instead
// of the struct's raw bytes.
void PrintTo(const FindCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class FindSound : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindSound, givesTheFirstGroupWithTheNameOrTheNumberOfGroups) {
  test::HostLaunch game = soundOnly();
  // Makes three groups with "itemClicked" at 0 and 2. The expected 0 shows that the first match
  // wins, and a miss gives 3, the new size. "endstory" misses because case counts.
  game.sound().sound_List.push_back({"itemClicked", "effect.second"});
  EXPECT_EQ(game.sound().FindSound(GetParam().name), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Names, FindSound,
                         ::testing::Values(FindCase{"itemClicked", 0}, FindCase{"Endstory", 1}, FindCase{"endstory", 3},
                                           FindCase{"missing", 3}, FindCase{"", 3}));

TEST(SoundController, playingSoundPlaysTheGroupsClipOnce) {
  test::HostLaunch game = soundOnly();
  game.app().audio().clearEffectsPlayed();
  game.sound().PlayingSound("itemClicked");
  game.sound().PlayingSound("Endstory");
  EXPECT_EQ(game.app().audio().effectsPlayed(),
            (std::vector<std::string>{SoundBank::kItemClicked, SoundBank::kEndstory}));
}

TEST(SoundController, aNameNotInTheListPlaysNothingAndSaysNothing) {
  test::HostLaunch game = soundOnly();
  game.app().audio().clearEffectsPlayed();
  // An unknown name must be ignored quietly, so the number of log lines is compared as well as the
  // effects.
  const std::size_t lines = game.app().log().lines().size();
  game.sound().PlayingSound("thunder");
  EXPECT_TRUE(game.app().audio().effectsPlayed().empty());
  EXPECT_EQ(game.app().log().lines().size(), lines);
}

TEST(SoundController, effectsPlayOnlyWhileSoundIsOn) {
  test::HostLaunch game = soundOnly();
  game.app().audio().clearEffectsPlayed();
  game.sound().soundIsOn = false;
  game.sound().PlayingSound("itemClicked");
  EXPECT_TRUE(game.app().audio().effectsPlayed().empty());
}

TEST(SoundController, aSecondOwnerDestroysItselfAndLeavesTheFirstsSettings) {
  test::HostLaunch game = soundOnly();
  // A volume set by hand, so that a second controller applying its own start-up settings to the
  // shared source would show.
  game.app().audio().music(0).setVolume(0.35f);
  auto second = game.spawn<soundController>();
  EXPECT_TRUE(second->isDestroyed());
  EXPECT_EQ(soundController::instance(), &game.sound());
  EXPECT_FLOAT_EQ(game.app().audio().music(0).volume(), 0.35f);
}

}  // namespace
}  // namespace game
