/*
 * Measures the sounds SoundBank makes straight from their samples, so nothing has to be played. A
 * clip is made in memory and checked with rms() for loudness over a stretch and peak() for its
 * largest swing. The four named clips go through a table that says how long each may be and
 * whether it loops; the effects are asked for by name from sfx::kAll. The remaining tests compare
 * clips with each other and check what registerAll() adds to an Audio.
 */
#include "game/menus/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "game/core/SoundEffects.h"

namespace game {
namespace {

// Loudness of the samples [from, to) on a scale where 1 is full: a stretch held at 3277 gives
// about 0.1. The squares are summed as doubles, since they would soon overflow an int, and an
// empty stretch gives 0 instead of a division by zero.
double rms(const engine::AudioClip& clip, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) / 32767.0 : 0;
}

int peak(const engine::AudioClip& clip) {
  int p = 0;
  // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
  for (std::int16_t v : clip.samples) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

struct ClipCase {
  const char* name;
  engine::AudioClip (SoundBank::*make)() const;
  double minSeconds, maxSeconds;
  bool loops;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ClipCase's namespace;
// failures then print the clip's name instead of raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class SoundBankClips : public ::testing::TestWithParam<ClipCase> {
 protected:
  static const SoundBank& bank() {
    static const SoundBank made;  // read-only after it is made
    return made;
  }
};

TEST_P(SoundBankClips, areMonoCdRateAudibleAndUnclippedOfTheirLength) {
  const engine::AudioClip clip = (bank().*GetParam().make)();
  EXPECT_EQ(clip.rate, 44100);
  EXPECT_EQ(clip.channels, 1);
  EXPECT_GE(clip.seconds(), GetParam().minSeconds);
  EXPECT_LE(clip.seconds(), GetParam().maxSeconds);
  EXPECT_GT(rms(clip, 0, clip.samples.size()), 0.01) << "heard at all";
  EXPECT_LT(peak(clip), 32767) << "never pressed flat against full scale";
}

TEST_P(SoundBankClips, loopsRunOnWithoutAGapAndOneShotsEndInSilence) {
  const engine::AudioClip clip = (bank().*GetParam().make)();
  const std::size_t n = clip.samples.size();
  const std::size_t tenth = n / 10;
  if (GetParam().loops) {
    // Music at both ends, and no click where the end meets the start.
    EXPECT_GT(rms(clip, n - tenth, n), 0.005);
    EXPECT_GT(rms(clip, 0, tenth), 0.005);
    // The step heard at the seam has to stay under 3000 of 32767, about 9% of full scale.
    EXPECT_LT(std::abs(clip.samples.front() - clip.samples.back()), 3000);
  } else {
    EXPECT_LT(std::abs(static_cast<int>(clip.samples.back())), 200);
    // The last twentieth must be under a quarter as loud as the whole clip: a clip at 0.2 needs a
    // tail below 0.05.
    EXPECT_LT(rms(clip, n - n / 20, n), rms(clip, 0, n) / 4) << "fades out";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, SoundBankClips,
    ::testing::Values(ClipCase{"islandTune", &SoundBank::islandTune, 8, 16, true},
                      ClipCase{"rainLoop", &SoundBank::rainLoop, 6, 16, true},
                      ClipCase{"itemClickedPop", &SoundBank::itemClickedPop, 0.03, 0.3, false},
                      ClipCase{"endstoryJingle", &SoundBank::endstoryJingle, 0.8, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every effect the game plays is made, is heard, stays short and ends in silence.
class SoundBankEffects : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundBankEffects, isMadeShortAudibleUnclippedAndEndsInSilence) {
  static const SoundBank bank;
  const engine::AudioClip clip = bank.effect(GetParam());
  // Stops here for an empty clip, because back() below is undefined on an empty vector.
  ASSERT_FALSE(clip.samples.empty());
  EXPECT_EQ(clip.rate, 44100);
  EXPECT_EQ(clip.channels, 1);
  EXPECT_GE(clip.seconds(), 0.03);
  EXPECT_LE(clip.seconds(), 3.0);
  EXPECT_GT(rms(clip, 0, clip.samples.size()), 0.01) << "heard at all";
  EXPECT_GT(peak(clip), 32767 / 8) << "loud enough to notice";
  EXPECT_LT(peak(clip), 32767) << "never pressed flat against full scale";
  EXPECT_LT(std::abs(static_cast<int>(clip.samples.back())), 200) << "no click at the end";
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundBankEffects, ::testing::ValuesIn(sfx::kAll),
                         [](const auto& info) { return std::string(info.param); });

TEST(SoundBank, everyEffectSoundsDifferentAndAnUnknownNameMakesNothing) {
  const SoundBank bank;
  std::vector<std::vector<std::int16_t>> made;
  for (const char* name : sfx::kAll) {
    auto samples = bank.effect(name).samples;
    for (const auto& other : made) EXPECT_NE(samples, other) << name << " sounds like an earlier effect";
    made.push_back(std::move(samples));
  }
  EXPECT_TRUE(bank.effect("thunder").samples.empty());
}

TEST(SoundBank, registerAllMakesEveryEffectTheGamePlays) {
  engine::Log log;
  log.setStderrLevel(engine::Log::Level::Error);
  engine::Audio audio(nullptr, log);
  SoundBank::registerAll(audio);
  for (const char* name : sfx::kAll) EXPECT_TRUE(audio.hasClip(name)) << name;
}

TEST(SoundBank, makesTheSameSoundsEveryTime) {
  // Two separate banks, so noise drawn from a clock or from a generator shared between banks would
  // show up as a difference.
  const SoundBank a, b;
  EXPECT_EQ(a.islandTune().samples, b.islandTune().samples);
  EXPECT_EQ(a.rainLoop().samples, b.rainLoop().samples);
  EXPECT_EQ(a.endstoryJingle().samples, b.endstoryJingle().samples);
}

TEST(SoundBank, registerAllAddsOnlyTheClipsTheAudioLacks) {
  engine::Log log;
  log.setStderrLevel(engine::Log::Level::Error);
  engine::Audio audio(nullptr, log);
  engine::AudioClip mine;
  mine.samples = {1, 2, 3};
  // Registered first, so its three samples would be lost if registerAll() replaced clips that are
  // already there.
  audio.registerClip(SoundBank::kEndstory, mine);
  SoundBank::registerAll(audio);
  for (const char* name : {SoundBank::kIslandTune, SoundBank::kRainLoop, SoundBank::kItemClicked})
    EXPECT_TRUE(audio.hasClip(name)) << name;
  EXPECT_EQ(audio.clip(SoundBank::kEndstory)->samples, mine.samples);
}

}  // namespace
}  // namespace game
