#include "game/host/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/Audio.h"
#include "engine/Synth.h"
#include "game/core/SoundEffects.h"

namespace game {

namespace {

constexpr int kRate = engine::Synth::kRate;

// One instrument's note, rendered once; other pitches play it faster or slower.
struct Sample {
  std::vector<float> data;  // -1..1
  double midi = 60;         // the pitch it was rendered at
};

// A beat is a second here, so `seconds` is the note's held length.
Sample renderNote(const engine::Instrument& instrument, double midi, double seconds) {
  engine::Song song;
  song.tempo = 60;
  song.tracks.push_back(engine::Track{instrument, {engine::Note::midi(midi, 0, seconds)}});
  const engine::AudioClip clip = engine::Synth::render(song);
  Sample sample;
  sample.midi = midi;
  sample.data.reserve(clip.samples.size());
  for (std::int16_t v : clip.samples) sample.data.push_back(static_cast<float>(v) / 32767.0f);
  return sample;
}

engine::Instrument instrument(engine::Waveform wave, engine::Envelope envelope, double gain, double pitchSlide = 0) {
  engine::Instrument i;
  i.wave = wave;
  i.envelope = envelope;
  i.gain = gain;  // at most 0.5: the synthesizer's clipper leaves a lone note untouched
  i.pitchSlide = pitchSlide;
  return i;
}

double rateFor(const Sample& sample, double midi) { return std::exp2((midi - sample.midi) / 12.0); }

// The same rain on every run: the game's own random numbers are not touched.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  double uniform(double lo, double hi) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return lo + (hi - lo) * (static_cast<double>(state_) / 4294967296.0);
  }
  // One of `count` evenly spaced values from lo to hi.
  double step(double lo, double hi, int count) {
    const int k = std::min(count - 1, static_cast<int>(uniform(0, count)));
    return count > 1 ? lo + (hi - lo) * k / (count - 1) : lo;
  }

 private:
  std::uint32_t state_;
};

// How a voice's level runs over its length.
enum class Shape {
  Flat,      // as the sample is
  Triangle,  // up to the middle and down again: overlapped by half, such voices add up level
  Thunder,   // a clap that rolls away
};

template <class Window>
std::vector<float> resample(const Sample& sample, double rate, Window window) {
  const std::size_t n = sample.data.size();
  std::vector<float> out;
  if (n < 2 || !(rate > 0)) return out;
  out.resize(static_cast<std::size_t>(static_cast<double>(n - 1) / rate));
  const float* in = sample.data.data();
  const double through = out.empty() ? 0 : 1.0 / static_cast<double>(out.size());
  double pos = 0;
  for (std::size_t i = 0; i < out.size(); ++i, pos += rate) {
    const auto j = std::min(static_cast<std::size_t>(static_cast<std::int64_t>(pos)), n - 2);
    const auto frac = static_cast<float>(pos - static_cast<double>(j));
    out[i] = (in[j] + (in[j + 1] - in[j]) * frac) * window(static_cast<double>(i) * through);
  }
  return out;
}

// `sample` at `rate` times its speed (2: an octave up), with its shape.
std::vector<float> voiceOf(const Sample& sample, double rate, Shape shape) {
  switch (shape) {
    case Shape::Flat: return resample(sample, rate, [](double) { return 1.0f; });
    case Shape::Triangle:
      return resample(sample, rate, [](double t) { return static_cast<float>(1.0 - std::abs(2.0 * t - 1.0)); });
    case Shape::Thunder:
      return resample(sample, rate, [](double t) {
        if (t < 0.12) return static_cast<float>(t / 0.12);
        const double fade = 1.0 - (t - 0.12) / 0.88;
        return static_cast<float>(fade * fade);
      });
  }
  return {};
}

// out += in × gain over n floats: most of the making time goes here, so four at a time, which
// the compiler turns into one vector step.
void addScaled(float* out, const float* in, std::size_t n, float gain) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    float a[4] = {in[i], in[i + 1], in[i + 2], in[i + 3]};
    float b[4] = {out[i], out[i + 1], out[i + 2], out[i + 3]};
    for (int k = 0; k < 4; ++k) b[k] += a[k] * gain;
    for (int k = 0; k < 4; ++k) out[i + k] = b[k];
  }
  for (; i < n; ++i) out[i] += in[i] * gain;
}

// A piece put together from samples on a beat grid, mixed in floats. Each pitch of a sample is
// made once and then only added in, which is what keeps this fast. In a loop every tail that
// runs past the end comes round to the start, so the clip repeats without a seam.
class Arrangement {
 public:
  Arrangement(double tempo, double lengthBeats, bool loop)
      : secondsPerBeat_(60.0 / tempo),
        loop_(loop),
        mix_(static_cast<std::size_t>(std::lround(lengthBeats * 60.0 / tempo * kRate)), 0.0f) {}

  void add(const Sample& sample, double beat, double rate, float gain, Shape shape = Shape::Flat) {
    mixIn(voice(sample, rate, shape), beat, gain);
  }
  void note(const Sample& sample, double beat, double midi, float gain) {
    add(sample, beat, rateFor(sample, midi), gain);
  }

  engine::AudioClip mixdown(double master) const {
    engine::AudioClip clip;
    clip.rate = kRate;
    clip.channels = 1;
    clip.samples.resize(mix_.size());
    std::int16_t* out = clip.samples.data();
    const auto gain = static_cast<float>(master);
    for (std::size_t i = 0; i < mix_.size(); ++i) {
      float x = mix_[i] * gain;
      // The clipper is the identity up to ±0.5, where nearly every sample stays.
      if (x > 0.5f || x < -0.5f) x = static_cast<float>(engine::Synth::softClip(x));
      x *= 32767.0f;
      out[i] = static_cast<std::int16_t>(x + (x < 0 ? -0.5f : 0.5f));
    }
    return clip;
  }

 private:
  using VoiceKey = std::tuple<const Sample*, double, Shape>;

  const std::vector<float>& voice(const Sample& sample, double rate, Shape shape) {
    const VoiceKey key{&sample, rate, shape};
    auto it = voices_.find(key);
    if (it == voices_.end()) it = voices_.emplace(key, voiceOf(sample, rate, shape)).first;
    return it->second;
  }

  // In runs up to the end of the buffer, then (in a loop) on from its start.
  void mixIn(const std::vector<float>& voice, double beat, float gain) {
    const std::size_t size = mix_.size();
    if (size == 0) return;
    auto at = static_cast<std::size_t>(std::max(0L, std::lround(beat * secondsPerBeat_ * kRate)));
    if (loop_) at %= size;
    for (std::size_t done = 0; done < voice.size() && at < size; at = 0) {
      const std::size_t run = std::min(voice.size() - done, size - at);
      addScaled(mix_.data() + at, voice.data() + done, run, gain);
      done += run;
      if (!loop_) break;
    }
  }

  double secondsPerBeat_;
  bool loop_;
  std::vector<float> mix_;
  std::map<VoiceKey, std::vector<float>> voices_;
};

struct Tone {
  double beat, midi;
};

}  // namespace

// Each note is rendered the first time a piece asks for it, so making one clip renders only the
// instruments it plays.
struct SoundBank::Samples {
  const Sample& bell() const;    // a mellow struck bar
  const Sample& bass() const;    // a round plucked bass
  const Sample& shaker() const;  // a short hiss
  const Sample& rain() const;    // a stretch of plain noise
  const Sample& drop() const;    // a falling plink
  const Sample& lead() const;    // a bright square horn for the fanfare

 private:
  template <class Render>
  const Sample& once(std::optional<Sample>& slot, Render render) const {
    if (!slot) slot = render();
    return *slot;
  }
  mutable std::optional<Sample> bell_, bass_, shaker_, rain_, drop_, lead_;
};

using engine::Waveform;

const Sample& SoundBank::Samples::bell() const {
  return once(bell_, [] { return renderNote(instrument(Waveform::Triangle, {0.004, 0.36, 0.0, 0.01}, 0.45), 76, 0.36); });
}
const Sample& SoundBank::Samples::bass() const {
  return once(bass_, [] { return renderNote(instrument(Waveform::Sine, {0.01, 0.32, 0.0, 0.01}, 0.5), 45, 0.32); });
}
const Sample& SoundBank::Samples::shaker() const {
  return once(shaker_, [] { return renderNote(instrument(Waveform::Noise, {0.002, 0.04, 0.0, 0.01}, 0.4), 108, 0.04); });
}
const Sample& SoundBank::Samples::rain() const {
  return once(rain_, [] { return renderNote(instrument(Waveform::Noise, {0.0, 0.0, 1.0, 0.0}, 0.4), 108, 0.25); });
}
const Sample& SoundBank::Samples::drop() const {
  return once(drop_, [] { return renderNote(instrument(Waveform::Sine, {0.001, 0.045, 0.0, 0.01}, 0.45, -30), 92, 0.05); });
}
const Sample& SoundBank::Samples::lead() const {
  return once(lead_, [] { return renderNote(instrument(Waveform::Square, {0.01, 0.08, 0.55, 0.08}, 0.22), 72, 0.22); });
}

SoundBank::SoundBank() : samples_(std::make_unique<Samples>()) {}

void SoundBank::prepareInstruments() const {
  for (const Sample& (Samples::*note)() const :
       {&Samples::bell, &Samples::bass, &Samples::shaker, &Samples::rain, &Samples::drop, &Samples::lead})
    (samples_.get()->*note)();
}

SoundBank::~SoundBank() = default;

engine::AudioClip SoundBank::islandTune() const {
  // Four bars in C pentatonic over C, A minor, F and G, with a soft echo and a shaker.
  static constexpr Tone kMelody[] = {
      {0, 76},  {1, 79},    {1.5, 81}, {2, 79},   {3, 76},  {3.5, 74},   // bar 1
      {4, 72},  {5, 76},    {6, 74},   {6.5, 72}, {7, 69},               // bar 2
      {8, 69},  {9, 72},    {9.5, 74}, {10, 76},  {11, 79}, {11.5, 76},  // bar 3
      {12, 74}, {12.5, 76}, {13, 74},  {14, 72},  {15.5, 74},           // bar 4, up into bar 1
  };
  static constexpr Tone kBass[] = {{0, 48}, {2, 55}, {4, 45}, {6, 52}, {8, 41}, {10, 48}, {12, 43}, {14, 50}};
  Arrangement piece(96, 16, true);
  for (const Tone& t : kMelody) {
    piece.note(samples_->bell(), t.beat, t.midi, 0.34f);
    piece.note(samples_->bell(), t.beat + 0.75, t.midi + 12, 0.07f);  // a bright echo
  }
  for (const Tone& t : kBass) piece.note(samples_->bass(), t.beat, t.midi, 0.42f);
  for (int i = 0; i < 16; ++i) piece.note(samples_->shaker(), i + 0.5, 108, 0.1f);
  return piece.mixdown(1.8);
}

engine::AudioClip SoundBank::rainLoop() const {
  constexpr double kSeconds = 8;
  Arrangement piece(60, kSeconds, true);  // a beat is a second
  Scatter scatter(0x5eed1e55u);
  const Sample& rain = samples_->rain();
  const double stretch = static_cast<double>(rain.data.size()) / kRate;
  // A steady hiss of overlapping stretches of noise at speeds drawn from a few, so no two
  // neighbours are alike and the ear finds no repeat; under it the same noise slowed to a roar.
  auto layer = [&](double slow, double fast, float gain) {
    for (double at = 0; at < kSeconds;) {
      const double rate = scatter.step(slow, fast, 5);
      piece.add(rain, at, rate, gain, Shape::Triangle);
      at += stretch / rate / 2;
    }
  };
  layer(0.8, 1.25, 0.2f);
  layer(0.3, 0.4, 0.14f);
  for (int i = 0; i < 24; ++i) {
    piece.note(samples_->drop(), scatter.uniform(0, kSeconds), scatter.step(84, 100, 5),
               static_cast<float>(scatter.uniform(0.04, 0.11)));
  }
  // Thunder rolling far away, and a low, uneasy bell.
  piece.add(rain, 2.0, 0.08, 0.5f, Shape::Thunder);
  static constexpr Tone kBell[] = {{0, 57}, {2, 60}, {4, 64}, {6, 60}};
  for (const Tone& t : kBell) piece.note(samples_->bell(), t.beat, t.midi, 0.12f);
  return piece.mixdown(1.6);
}

engine::AudioClip SoundBank::itemClickedPop() const {
  // A quick rising blip: soft, short, and pleasant a hundred times a level.
  engine::Song song;
  song.tempo = 60;
  song.tracks.push_back(engine::Track{instrument(engine::Waveform::Sine, {0.002, 0.05, 0.0, 0.02}, 0.3, 90),
                                      {engine::Note::midi(79, 0, 0.06)}});
  return engine::Synth::render(song);
}

engine::AudioClip SoundBank::endstoryJingle() const {
  // Up the C major chord, then the chord struck over a low C, and once more, softly.
  constexpr double kTempo = 150, kChord = 2.5, kEcho = 3.0;
  Arrangement piece(kTempo, kEcho + 1.0, false);
  static constexpr Tone kRun[] = {{0, 72}, {0.5, 76}, {1, 79}, {1.5, 84}};
  for (const Tone& t : kRun) {
    piece.note(samples_->bell(), t.beat, t.midi, 0.4f);
    piece.note(samples_->shaker(), t.beat, 108, 0.08f);
  }
  for (double midi : {76.0, 79.0, 84.0}) {
    piece.note(samples_->bell(), kChord, midi, 0.26f);
    piece.note(samples_->bell(), kEcho, midi, 0.1f);
  }
  piece.note(samples_->bass(), kChord, 48, 0.45f);
  return piece.mixdown(1.4);
}

namespace {

// A one-note effect straight from the synthesizer (a beat is a second).
engine::AudioClip blip(const engine::Instrument& voice, double midi, double seconds, double at = 0) {
  engine::Song song;
  song.tempo = 60;
  song.tracks.push_back(engine::Track{voice, {engine::Note::midi(midi, at, seconds)}});
  return engine::Synth::render(song);
}

engine::AudioClip buttonTock(const SoundBank::Samples&) {
  using engine::Waveform;
  // A wooden tock: short, dry, lower than the pop so a button never sounds like an item.
  return blip(instrument(Waveform::Triangle, {0.001, 0.035, 0.0, 0.01}, 0.42, -20), 74, 0.04);
}

engine::AudioClip backpackPlop(const SoundBank::Samples& s) {
  // A soft plop falling into the bag, and a small bell as it settles.
  Arrangement piece(60, 0.5, false);
  piece.add(s.drop(), 0, 0.4, 0.5f);
  piece.note(s.bell(), 0.06, 84, 0.18f);
  return piece.mixdown(1.2);
}

engine::AudioClip storyChime(const SoundBank::Samples& s) {
  // "Ta-da" in miniature: a fifth up on the bell over a low note.
  Arrangement piece(240, 2.5, false);
  piece.note(s.bell(), 0, 79, 0.36f);
  piece.note(s.bell(), 0.5, 86, 0.36f);
  piece.note(s.bass(), 0, 55, 0.3f);
  piece.note(s.shaker(), 0.5, 108, 0.08f);
  return piece.mixdown(1.3);
}

engine::AudioClip refusedBoing(const SoundBank::Samples&) {
  using engine::Waveform;
  // A rubbery "boing" that sags: not that.
  engine::Instrument boing = instrument(Waveform::Triangle, {0.005, 0.2, 0.0, 0.04}, 0.4, -9);
  boing.vibratoRate = 14;
  boing.vibratoDepth = 0.8;
  return blip(boing, 64, 0.22);
}

engine::AudioClip woodKnock(const SoundBank::Samples& s) {
  // A muffled knock on wood: something was touched, nothing happened.
  Arrangement piece(60, 0.4, false);
  piece.note(s.bass(), 0, 57, 0.5f);
  piece.add(s.shaker(), 0, 0.5, 0.12f);
  return piece.mixdown(1.2);
}

engine::AudioClip trashCrumple(const SoundBank::Samples& s) {
  // Paper crumpled in a few quick hisses, then the lid's thump.
  Arrangement piece(60, 0.85, false);
  Scatter scatter(0x7a54u);
  for (int i = 0; i < 9; ++i) piece.add(s.shaker(), i * 0.035, scatter.step(0.35, 0.8, 4), 0.5f);
  piece.note(s.bass(), 0.34, 40, 0.55f);
  return piece.mixdown(1.3);
}

engine::AudioClip winFanfare(const SoundBank::Samples& s) {
  // A little horn fanfare up to the octave, the major chord held over a low C.
  Arrangement piece(180, 5, false);
  static constexpr Tone kCall[] = {{0, 67}, {0.5, 72}, {1, 76}, {1.5, 79}};
  for (const Tone& t : kCall) piece.note(s.lead(), t.beat, t.midi, 0.3f);
  for (double midi : {72.0, 76.0, 79.0, 84.0}) {
    piece.note(s.lead(), 2, midi, 0.18f);
    piece.note(s.bell(), 2, midi + 12, 0.12f);
  }
  piece.note(s.bass(), 2, 48, 0.5f);
  return piece.mixdown(1.4);
}

engine::AudioClip sadTrombone(const SoundBank::Samples&) {
  using engine::Waveform;
  // The sad trombone: three steps down, the last one held and wobbling.
  engine::Instrument horn = instrument(Waveform::Saw, {0.02, 0.1, 0.7, 0.15}, 0.18);
  horn.vibratoRate = 5.5;
  horn.vibratoDepth = 0.25;
  engine::Song song;
  song.tempo = 120;
  song.tracks.push_back(engine::Track{horn, {engine::Note::midi(62, 0, 0.8), engine::Note::midi(61, 1, 0.8),
                                             engine::Note::midi(60, 2, 0.8), engine::Note::midi(59, 3, 1.6)}});
  song.tracks.push_back(engine::Track{instrument(Waveform::Sine, {0.02, 0.3, 0.5, 0.2}, 0.3),
                                      {engine::Note::midi(43, 3, 1.6)}});
  return engine::Synth::render(song);
}

engine::AudioClip staminaSparkle(const SoundBank::Samples& s) {
  // A sparkle running up the major chord.
  Arrangement piece(400, 5, false);
  static constexpr Tone kRun[] = {{0, 84}, {0.5, 88}, {1, 91}, {1.5, 96}, {2.5, 100}};
  for (const Tone& t : kRun) {
    piece.note(s.bell(), t.beat, t.midi, 0.28f);
    piece.note(s.shaker(), t.beat, 108, 0.05f);
  }
  return piece.mixdown(1.3);
}

engine::AudioClip hintShimmer(const SoundBank::Samples& s) {
  // A soft, magic shimmer: a whole-tone rise with its echo, ending on a held bell.
  Arrangement piece(320, 7, false);
  static constexpr Tone kRise[] = {{0, 76}, {0.5, 78}, {1, 80}, {1.5, 82}, {2, 84}, {3, 88}};
  for (const Tone& t : kRise) {
    piece.note(s.bell(), t.beat, t.midi, 0.22f);
    piece.note(s.bell(), t.beat + 1.5, t.midi + 12, 0.06f);
  }
  return piece.mixdown(1.3);
}

}  // namespace

engine::AudioClip SoundBank::effect(std::string_view name) const {
  using Maker = engine::AudioClip (*)(const Samples&);
  struct Made {
    const char* name;
    Maker make;
  };
  static constexpr Made kEffects[] = {
      {sfx::kButtonPress, &buttonTock},
      {sfx::kIntoBackpack, &backpackPlop},
      {sfx::kStoryDrop, &storyChime},
      {sfx::kDropRefused, &refusedBoing},
      {sfx::kTapNothing, &woodKnock},
      {sfx::kTrash, &trashCrumple},
      {sfx::kWinSting, &winFanfare},
      {sfx::kLoseSting, &sadTrombone},
      {sfx::kStaminaGain, &staminaSparkle},
      {sfx::kHintReveal, &hintShimmer},
  };
  if (name == sfx::kItemPickedUp) return itemClickedPop();
  if (name == sfx::kEndstory) return endstoryJingle();
  for (const Made& made : kEffects) {
    if (name == made.name) return made.make(*samples_);
  }
  return {};
}

void SoundBank::registerAll(engine::Audio& audio) {
  // The makers share the bank, which goes when the last of them has run.
  const auto bank = std::make_shared<const SoundBank>();
  auto registerMissing = [&](const char* name, engine::AudioClip (*make)(const SoundBank&, std::string_view)) {
    if (audio.hasClip(name)) return;
    audio.registerClipMaker(name, [bank, name, make] { return make(*bank, name); });
  };
  registerMissing(kIslandTune, [](const SoundBank& b, std::string_view) { return b.islandTune(); });
  registerMissing(kRainLoop, [](const SoundBank& b, std::string_view) { return b.rainLoop(); });
  for (const char* name : sfx::kAll)
    registerMissing(name, [](const SoundBank& b, std::string_view effect) { return b.effect(effect); });
}

}  // namespace game
