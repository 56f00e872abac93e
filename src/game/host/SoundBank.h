#pragma once
// The game's own music and effects, made with the engine's synthesizer: a gentle island tune and a rain-and-storm loop for the two music sources, and a short
// effect for every action of the player (game/core/SoundEffects.h names them): a soft pop when an
// item is tapped, a wooden tock for a button, a plop as an item lands in the backpack, a chime for
// a drop that moves the story on, a "boing" for one that is refused, a dull tap for a touch that
// does nothing, a crumple for the trash, a fanfare and a sad trombone for the endings, a sparkle
// for stamina, a shimmer for a hint and a happy jingle when a story ends.
//
// Each instrument's note is rendered by the synthesizer once, when the first piece that plays it
// is made; the pieces play it at other pitches and places the way a sampler does, so making
// everything takes a few milliseconds. The sound owner registers every clip to be made when it
// is first needed (engine::Audio::registerClipMaker), so none of it is made at start-up.

#include <memory>
#include <string_view>

#include "engine/AudioClip.h"

namespace engine {
class Audio;
}

namespace game {

class SoundBank {
 public:
  // Clip names registered with the engine's audio. The effects go by the names the UI
  // packages' buttons and transitions play them by.
  static constexpr const char* kIslandTune = "music.island";
  static constexpr const char* kRainLoop = "music.rain";
  static constexpr const char* kItemClicked = "itemClicked";
  static constexpr const char* kEndstory = "Endstory";

  // Registers every clip `audio` does not hold yet, each to be made when first needed from one
  // bank shared by them all; nothing is rendered now.
  static void registerAll(engine::Audio& audio);

  // Renders nothing yet: each instrument's note is rendered when a piece first plays it.
  SoundBank();
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Loops: the end joins the start without a click.
  engine::AudioClip islandTune() const;
  engine::AudioClip rainLoop() const;
  // One-shots.
  engine::AudioClip itemClickedPop() const;
  engine::AudioClip endstoryJingle() const;
  // The one-shot named `name` (one of game::sfx::kAll); an empty clip for any other name.
  engine::AudioClip effect(std::string_view name) const;
  // Renders every instrument's note now (what the first piece of each would render).
  void prepareInstruments() const;

  // The instruments' notes (opaque outside the bank's own source).
  struct Samples;

 private:
  std::unique_ptr<Samples> samples_;
};

}  // namespace game
