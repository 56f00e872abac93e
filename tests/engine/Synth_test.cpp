/*
 * Renders small songs with the synthesizer and measures the samples instead of comparing them with
 * stored audio. Loudness is taken as the peak in a time window, pitch as the number of upward zero
 * crossings, and length as the sample count. Note starts and lengths are in beats, which last half
 * a second at the usual tempo of 120, while envelope times are in seconds. The clips are mono, so
 * seconds times the rate gives a sample index directly.
 */
#include "engine/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using engine::AudioClip;
using engine::Instrument;
using engine::Note;
using engine::Song;
using engine::Synth;
using engine::Track;
using engine::Waveform;

namespace {

constexpr int kRate = Synth::kRate;

// The end is exclusive and cut to the clip's length. An empty range gives 0, so silence and a
// missing clip look alike here.
int peak(const AudioClip& clip, std::size_t from = 0, std::size_t to = std::numeric_limits<std::size_t>::max()) {
  int p = 0;
  to = std::min(to, clip.samples.size());
  for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(clip.samples[i])));
  return p;
}

std::size_t at(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// Gain and envelope keep the instrument's defaults; tests that need particular values set them on
// the result.
Song oneNote(Waveform wave, Note note, double tempo = 120) {
  Instrument inst;
  inst.wave = wave;
  Song song;
  song.tempo = tempo;
  song.tracks.push_back(Track{inst, {note}});
  return song;
}

// A plain periodic wave crosses upward once per cycle, so the count divided by the window's length
// in seconds is its frequency.
int risingZeroCrossings(const AudioClip& clip, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to && i < clip.samples.size(); ++i)
    n += clip.samples[i - 1] < 0 && clip.samples[i] >= 0;
  return n;
}

}  // namespace

TEST(Synth, midi_numbers_map_to_equal_tempered_frequencies) {
  EXPECT_DOUBLE_EQ(Synth::midiToFrequency(69), 440);
  EXPECT_DOUBLE_EQ(Synth::midiToFrequency(81), 880);
  // Note 60 lies nine semitones below 69, and 440 times 2 to the power of -9/12 is 261.6256.
  EXPECT_NEAR(Synth::midiToFrequency(60), 261.6256, 1e-3);
  EXPECT_DOUBLE_EQ(Note::midi(57, 1, 2).frequency, 220);
  EXPECT_DOUBLE_EQ(Synth::beatsToSeconds(4, 120), 2);
}

TEST(Synth, a_clip_lasts_its_set_length_or_until_the_last_release_fades) {
  Song song = oneNote(Waveform::Sine, Note::midi(69, 1, 2), 120);
  song.tracks[0].instrument.envelope.release = 0.25;
  AudioClip natural = Synth::render(song);
  EXPECT_EQ(natural.rate, kRate);
  EXPECT_EQ(natural.channels, 1);
  // The note ends at beat 3, which is 1.5 s at 120, and its release adds 0.25 s.
  EXPECT_EQ(natural.samples.size(), at(1.5 + 0.25));

  song.lengthBeats = 8;
  // A set length wins over the notes: 8 beats last 4 s at 120 and 8 s at 60, with no release
  // added.
  EXPECT_EQ(Synth::render(song).samples.size(), at(4.0));
  song.tempo = 60;
  EXPECT_EQ(Synth::render(song).samples.size(), at(8.0));
}

TEST(Synth, a_note_sounds_only_between_its_start_and_the_end_of_its_release) {
  // At 120 bpm: starts at 0.5 s, held 1 s, released over 0.1 s, in a 3 s clip.
  Song song = oneNote(Waveform::Square, Note::midi(60, 1, 2));
  song.tracks[0].instrument.envelope = {0.01, 0.05, 0.6, 0.1};
  song.lengthBeats = 6;
  AudioClip clip = Synth::render(song);
  EXPECT_EQ(peak(clip, 0, at(0.5)), 0);
  EXPECT_GT(peak(clip, at(0.6), at(1.4)), 3000);
  // The release ends at 1.6 s; the extra hundredth of a second leaves room for rounding.
  EXPECT_EQ(peak(clip, at(1.61), clip.samples.size()), 0);
}

TEST(Synth, the_envelope_shapes_the_level_of_a_note) {
  Song song = oneNote(Waveform::Sine, Note::midi(69, 0, 4));  // held 2 s
  song.tracks[0].instrument.gain = 0.4;
  // Attack 0.2 s, decay 0.2 s, sustain at half level, release 0.5 s. The gain of 0.4 stays in the
  // straight part of softClip, which reaches to 0.5, so levels can be compared directly.
  song.tracks[0].instrument.envelope = {0.2, 0.2, 0.5, 0.5};
  AudioClip clip = Synth::render(song);
  const int full = static_cast<int>(0.4 * 32767);
  // A straight rise would be at a quarter of full level by 0.05 s, about 3277, against a limit of
  // 4368.
  EXPECT_LT(peak(clip, 0, at(0.05)), full / 3) << "still rising in the attack";
  EXPECT_NEAR(peak(clip, at(0.19), at(0.21)), full, full * 0.03) << "full level at the end of the attack";
  EXPECT_NEAR(peak(clip, at(1.0), at(1.5)), full / 2, full * 0.03) << "sustain level";
  // A straight fade would have a fifth of the sustain level left at 2.4 s, about 1310, against a
  // limit of 1638.
  EXPECT_LT(peak(clip, at(2.4), at(2.5)), full / 8) << "fading in the release";
}

TEST(Synth, velocity_scales_a_note) {
  Song loud = oneNote(Waveform::Triangle, Note::midi(64, 0, 1, 1.0));
  Song soft = oneNote(Waveform::Triangle, Note::midi(64, 0, 1, 0.25));
  // Multiplying by 4 also magnifies the rounding of the soft peak, hence the tolerance of 8.
  EXPECT_NEAR(peak(Synth::render(soft)) * 4.0, peak(Synth::render(loud)), 8);
}

TEST(Synth, every_waveform_sounds_at_its_pitch_without_a_constant_offset) {
  for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
    SCOPED_TRACE(static_cast<int>(wave));
    AudioClip clip = Synth::render(oneNote(wave, Note{220, 0, 2}));  // 1 s at 220 Hz
    // The window keeps clear of the note's edges. It holds 0.8 s of 220 Hz, which is 176 whole
    // cycles, so the samples summed below should nearly cancel out.
    const int crossings = risingZeroCrossings(clip, at(0.1), at(0.9));
    EXPECT_NEAR(crossings, 176, 2);
    double sum = 0;
    for (std::size_t i = at(0.1); i < at(0.9); ++i) sum += clip.samples[i];
    EXPECT_LT(std::abs(sum / (at(0.9) - at(0.1))), 200.0);
  }
}

TEST(Synth, noise_is_the_same_for_the_same_seed_and_changes_with_it) {
  Song song = oneNote(Waveform::Noise, Note{8000, 0, 1});
  AudioClip a = Synth::render(song, 7);
  EXPECT_EQ(a.samples, Synth::render(song, 7).samples);
  EXPECT_NE(a.samples, Synth::render(song, 8).samples);
  EXPECT_GT(peak(a), 3000);
  Song sine = oneNote(Waveform::Sine, Note{440, 0, 1});
  EXPECT_EQ(Synth::render(sine, 1).samples, Synth::render(sine, 2).samples) << "only noise depends on the seed";
}

TEST(Synth, vibrato_wobbles_the_pitch_around_the_note) {
  Song plain = oneNote(Waveform::Sine, Note{440, 0, 2});
  Song wobbly = plain;
  wobbly.tracks[0].instrument.vibratoRate = 5;
  wobbly.tracks[0].instrument.vibratoDepth = 0.5;
  AudioClip a = Synth::render(plain), b = Synth::render(wobbly);
  EXPECT_NE(a.samples, b.samples);
  EXPECT_NEAR(risingZeroCrossings(b, 0, at(1.0)), 440, 5) << "whole vibrato cycles keep the average pitch";
}

TEST(Synth, a_pitch_slide_raises_the_note_over_time) {
  Song song = oneNote(Waveform::Sine, Note{440, 0, 2});
  song.tracks[0].instrument.pitchSlide = 12;  // an octave a second
  AudioClip clip = Synth::render(song);
  // The first window averages about 455 Hz, some 45 crossings; the second about 793 Hz, some 79,
  // and 0.7 of that is 55.
  EXPECT_LT(risingZeroCrossings(clip, 0, at(0.1)), risingZeroCrossings(clip, at(0.8), at(0.9)) * 0.7);
}

TEST(Synth, a_loud_mix_is_soft_clipped_and_never_wraps) {
  Song song;
  for (int t = 0; t < 8; ++t) {
    Instrument inst;
    inst.wave = Waveform::Square;
    inst.gain = 1;
    song.tracks.push_back(Track{inst, {Note{110, 0, 2}}});
  }
  AudioClip clip = Synth::render(song);
  EXPECT_LE(peak(clip), 32767);
  EXPECT_GT(peak(clip), 32000);
  // Eight in-phase squares: every held sample is at the same sign as a single square.
  AudioClip single = Synth::render(oneNote(Waveform::Square, Note{110, 0, 2}));
  // A sum that wrapped around would turn up with the opposite sign.
  for (std::size_t i = at(0.2); i < at(0.8); i += 997)
    EXPECT_EQ(clip.samples[i] > 0, single.samples[i] > 0) << i;
}

TEST(Synth, the_soft_clipper_is_straight_in_the_middle_and_bounded_outside) {
  for (double x : {0.0, 0.1, -0.3, 0.5, -0.5}) EXPECT_DOUBLE_EQ(Synth::softClip(x), x);
  // Starts below any output, so the first comparison holds. The strict comparison then demands
  // that larger input never flattens out within this range.
  double last = -2;
  for (double x = -4; x <= 4; x += 0.01) {
    double y = Synth::softClip(x);
    EXPECT_GT(y, last);
    EXPECT_LT(std::abs(y), 1.0);
    last = y;
  }
  EXPECT_EQ(Synth::softClip(std::nan("")), 0);
  // Infinity reaches exactly 1, a bound that the finite inputs above stay under.
  EXPECT_EQ(Synth::softClip(INFINITY), 1);
}

TEST(Synth, a_loop_folds_a_ringing_tail_back_onto_its_start) {
  Song song = oneNote(Waveform::Sine, Note{440, 3.5, 0.5});  // ends exactly at beat 4
  song.tracks[0].instrument.envelope.release = 0.3;
  song.lengthBeats = 4;
  // The note ends with the clip at 2 s, so its 0.3 s release lies wholly past the end. Without
  // looping it is cut off and the start is silent; with looping it is added to the first 0.3 s and
  // the length stays the same.
  EXPECT_EQ(peak(Synth::render(song), 0, at(0.2)), 0);
  song.loop = true;
  AudioClip looped = Synth::render(song);
  EXPECT_EQ(looped.samples.size(), at(2.0));
  EXPECT_GT(peak(looped, 0, at(0.1)), 1000);
}

TEST(Synth, a_song_with_nothing_to_play_or_broken_numbers_renders_silence) {
  EXPECT_TRUE(Synth::render(Song{}).samples.empty());
  // Four notes, each bad in its own way: a frequency that is not a number, an infinite start, a
  // negative length and a negative frequency. None may sound, yet the set length of 2 beats still
  // gives a clip of 1 s.
  Song broken = oneNote(Waveform::Sine, Note{std::nan(""), 0, 1});
  broken.tracks[0].notes.push_back(Note{440, INFINITY, 1});
  broken.tracks[0].notes.push_back(Note{440, 0, -1});
  broken.tracks[0].notes.push_back(Note{-5, 0, 1});
  broken.lengthBeats = 2;
  broken.tempo = 0;
  AudioClip clip = Synth::render(broken);
  EXPECT_EQ(clip.samples.size(), at(1.0)) << "a bad tempo falls back to 120";
  EXPECT_EQ(peak(clip), 0);
}
