#include "engine/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// A song longer than this is a mistake in its description, not music worth the memory.
constexpr double kMaxSeconds = 600;

// Small, fast and the same everywhere: noise must not depend on the standard library.
struct XorShift {
  std::uint32_t state;
  explicit XorShift(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483647.5 - 1.0;
  }
};

bool finite(double v) { return std::isfinite(v); }

double safeTempo(double tempo) { return finite(tempo) && tempo > 0 ? tempo : 120; }

// Level of the envelope `t` seconds after the note started; `held` is how long it is held.
double envelopeAt(const Envelope& e, double t, double held) {
  auto sustained = [&e](double u) {
    if (u < e.attack) return u / e.attack;
    u -= std::max(e.attack, 0.0);
    if (u < e.decay) return 1.0 - (1.0 - e.sustain) * (u / e.decay);
    return e.sustain;
  };
  if (t < held) return sustained(t);
  if (e.release <= 0) return 0;
  double fade = 1.0 - (t - held) / e.release;
  return fade > 0 ? sustained(held) * fade : 0;
}

Envelope sanitized(Envelope e) {
  auto clean = [](double v) { return finite(v) && v > 0 ? v : 0.0; };
  e.attack = clean(e.attack);
  e.decay = clean(e.decay);
  e.release = clean(e.release);
  e.sustain = finite(e.sustain) ? std::clamp(e.sustain, 0.0, 1.0) : 0;
  return e;
}

// One cycle of the waveform at phase p in [0, 1); noise is drawn by the caller.
double waveAt(Waveform wave, double p) {
  switch (wave) {
    case Waveform::Sine: return std::sin(kTwoPi * p);
    case Waveform::Square: return p < 0.5 ? 1.0 : -1.0;
    case Waveform::Triangle: return 1.0 - 4.0 * std::abs(p - 0.5);
    case Waveform::Saw: return 2.0 * p - 1.0;
    case Waveform::Noise: return 0;
  }
  return 0;
}

struct Timing {
  double secondsPerBeat;
  std::size_t length;  // samples in the clip
  bool wrap;           // fold tails past the end onto the start
};

Timing timingOf(const Song& song) {
  const double spb = 60.0 / safeTempo(song.tempo);
  double seconds = 0;
  if (finite(song.lengthBeats) && song.lengthBeats > 0) {
    seconds = song.lengthBeats * spb;
  } else {
    for (const Track& track : song.tracks) {
      const double release = sanitized(track.instrument.envelope).release;
      for (const Note& note : track.notes) {
        if (finite(note.start) && finite(note.length) && note.length > 0)
          seconds = std::max(seconds, (note.start + note.length) * spb + release);
      }
    }
  }
  seconds = std::min(seconds, kMaxSeconds);
  const auto length = static_cast<std::size_t>(std::llround(seconds * Synth::kRate));
  return {spb, length, song.loop && length > 0 && finite(song.lengthBeats) && song.lengthBeats > 0};
}

// Adds one note into the mix buffer.
void renderNote(const Instrument& inst, const Envelope& env, const Note& note, const Timing& timing,
                XorShift& noise, std::vector<double>& mix) {
  if (!finite(note.frequency) || note.frequency <= 0 || !finite(note.start) || !finite(note.length) ||
      note.length <= 0 || !finite(note.velocity))
    return;
  const double held = note.length * timing.secondsPerBeat;
  const double total = std::min(held + env.release, kMaxSeconds);
  const double amplitude = std::clamp(note.velocity, 0.0, 1.0) * (finite(inst.gain) ? inst.gain : 0);
  const double vibRate = finite(inst.vibratoRate) ? inst.vibratoRate : 0;
  const double vibDepth = finite(inst.vibratoDepth) ? inst.vibratoDepth : 0;
  const double slide = finite(inst.pitchSlide) ? inst.pitchSlide : 0;
  const long first = std::lround(note.start * timing.secondsPerBeat * Synth::kRate);
  const long count = std::lround(total * Synth::kRate);
  const long size = static_cast<long>(mix.size());

  double phase = 0;
  double held_noise = noise.next();
  for (long i = 0; i < count; ++i) {
    long at = first + i;
    if (at < 0) continue;
    if (at >= size) {
      if (!timing.wrap) break;
      at %= size;
    }
    const double t = static_cast<double>(i) / Synth::kRate;
    const double semis = vibDepth * std::sin(kTwoPi * vibRate * t) + slide * t;
    const double freq = note.frequency * std::exp2(semis / 12.0);
    const double before = phase;
    phase += freq / Synth::kRate;
    phase -= std::floor(phase);
    double value;
    if (inst.wave == Waveform::Noise) {
      // Sample-and-hold noise, a new value every half cycle: high notes hiss, low ones rumble.
      if (std::floor(before * 2) != std::floor(phase * 2) || phase < before) held_noise = noise.next();
      value = held_noise;
    } else {
      value = waveAt(inst.wave, phase);
    }
    mix[static_cast<std::size_t>(at)] += value * amplitude * envelopeAt(env, t, held);
  }
}

}  // namespace

Note Note::midi(double number, double start, double length, double velocity) {
  return Note{Synth::midiToFrequency(number), start, length, velocity};
}

double Synth::midiToFrequency(double number) { return 440.0 * std::exp2((number - 69.0) / 12.0); }

double Synth::beatsToSeconds(double beats, double tempo) { return beats * 60.0 / safeTempo(tempo); }

double Synth::softClip(double x) {
  if (!finite(x)) return std::isnan(x) ? 0 : (x > 0 ? 1 : -1);
  const double a = std::abs(x);
  if (a <= 0.5) return x;
  // tanh has slope 1 at 0, so the bend joins the straight part without a corner.
  const double bent = 0.5 + 0.5 * std::tanh((a - 0.5) / 0.5);
  return x < 0 ? -bent : bent;
}

AudioClip Synth::render(const Song& song, std::uint32_t seed) {
  const Timing timing = timingOf(song);
  std::vector<double> mix(timing.length, 0.0);
  for (std::size_t t = 0; t < song.tracks.size(); ++t) {
    const Track& track = song.tracks[t];
    const Envelope env = sanitized(track.instrument.envelope);
    // Every track gets its own noise stream, so adding a track never changes another's sound.
    XorShift noise(seed * 2654435761u + static_cast<std::uint32_t>(t) * 40503u + 1u);
    for (const Note& note : track.notes) renderNote(track.instrument, env, note, timing, noise, mix);
  }
  const double master = finite(song.masterGain) ? song.masterGain : 1;
  AudioClip clip;
  clip.rate = kRate;
  clip.channels = 1;
  clip.samples.reserve(mix.size());
  for (double v : mix) clip.samples.push_back(static_cast<std::int16_t>(std::lround(softClip(v * master) * 32767.0)));
  return clip;
}

}  // namespace engine
