#pragma once
// A small synthesizer the game uses to make its own music loops and effects: notes played by
// instruments (a waveform with an ADSR envelope and optional vibrato) on tracks, mixed with a
// soft clipper into a mono 44.1 kHz clip. Rendering is deterministic: the same song always
// gives the same samples (noise comes from a seeded generator).

#include <cstdint>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Times in seconds; sustain is a level 0..1 held until the note's length ends.
struct Envelope {
  double attack = 0.01;
  double decay = 0.08;
  double sustain = 0.7;
  double release = 0.12;
};

struct Instrument {
  Waveform wave = Waveform::Sine;
  Envelope envelope;
  double gain = 0.5;          // peak level of a full-velocity note before mixing
  double vibratoRate = 0;     // Hz; 0 for none
  double vibratoDepth = 0;    // semitones either way
  double pitchSlide = 0;      // semitones per second, for chirps and drops in effects
};

// A note at a frequency in Hz, placed and sized in beats; velocity 0..1.
struct Note {
  double frequency = 440;
  double start = 0;
  double length = 1;
  double velocity = 1;

  // A note by MIDI number (69 is A4 at 440 Hz).
  static Note midi(double number, double start, double length, double velocity = 1);
};

struct Track {
  Instrument instrument;
  std::vector<Note> notes;
};

struct Song {
  double tempo = 120;          // beats per minute
  std::vector<Track> tracks;
  // Length in beats; 0: until the last note's release has faded.
  double lengthBeats = 0;
  // For a loop with a set length: tails that ring past the end are folded back onto the
  // start, so the clip repeats without a click.
  bool loop = false;
  double masterGain = 1;
};

class Synth {
 public:
  static constexpr int kRate = 44100;

  static double midiToFrequency(double number);
  static double beatsToSeconds(double beats, double tempo);

  // Renders every track, mixed and soft-clipped into -1..1.
  static AudioClip render(const Song& song, std::uint32_t seed = 1);

  // Soft clipper used by the mix: the identity up to ±0.5, then bending smoothly towards ±1.
  static double softClip(double x);
};

}  // namespace engine
