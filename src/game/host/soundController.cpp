#include "game/host/soundController.h"

#include <algorithm>
#include <cstddef>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/MusicSource.h"
#include "game/core/Prefs.h"
#include "game/core/SoundEffects.h"
#include "game/core/Singleton.h"
#include "game/host/SoundBank.h"

namespace game {

namespace {

// What the entry scene sets on the two sources: the island tune at the player's kept volume
// and, for the storm level, the rain; both loop.
constexpr float kRainVolume = 0.6f;

float fraction(int percent) { return static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f; }

engine::MusicSource* musicSource(int index) {
  auto* app = engine::App::current();
  return app ? &app->audio().music(index) : nullptr;
}

}  // namespace

soundController* soundController::instance() { return findInstance<soundController>(); }

void soundController::awake() {
  if (!registerSingleton(*this)) return;  // a second copy makes no sound of its own
  engine::Audio& audio = engine::App::current()->audio();
  SoundBank::registerAll(audio);
  sound_List = {{"itemClicked", SoundBank::kItemClicked}, {"Endstory", SoundBank::kEndstory}};
  soundIsOn = Prefs::EffectsOn();
  OpenSound = Prefs::MusicOn();
  audio.setEffectsOn(soundIsOn);
  audio.setEffectVolume(fraction(Prefs::EffectsVolume()));
  engine::MusicSource& bgm = audio.music(0);
  bgm.setClip(SoundBank::kIslandTune);
  bgm.setLoop(true);
  bgm.setVolume(fraction(Prefs::MusicVolume()));
  engine::MusicSource& bgm2 = audio.music(1);
  bgm2.setClip(SoundBank::kRainLoop);
  bgm2.setLoop(true);
  bgm2.setVolume(kRainVolume);
}

void soundController::PlayBGM() {
  engine::MusicSource* bgm = musicSource(0);
  if (OpenSound && bgm && !bgm->isPlaying()) bgm->play();
}

void soundController::StopBGM() {
  if (engine::MusicSource* bgm = musicSource(0)) bgm->pause();
}

// The second loop belongs to one level's scene, which starts and ends it whatever the switch says.
void soundController::PlayBGM2() {
  engine::MusicSource* bgm2 = musicSource(1);
  if (bgm2 && !bgm2->isPlaying()) bgm2->play();
}

void soundController::StopBGM2() {
  if (engine::MusicSource* bgm2 = musicSource(1)) bgm2->pause();
}

void soundController::togglePlayBGM() { PlayBGM(); }

void soundController::toggleStopBGM() { StopBGM(); }

int soundController::FindSound(const std::string& name) const {
  for (std::size_t i = 0; i < sound_List.size(); ++i) {
    if (sound_List[i].soundName == name) return static_cast<int>(i);
  }
  return static_cast<int>(sound_List.size());
}

void soundController::PlayingSound(const std::string& name) {
  if (!soundIsOn) return;
  const int found = FindSound(name);
  // A name that is not in the list plays nothing and says nothing.
  if (found >= static_cast<int>(sound_List.size())) return;
  if (auto* app = engine::App::current()) app->audio().playEffect(sound_List[static_cast<std::size_t>(found)].audioClip);
}

void soundController::PrepareEffects() {
  auto* app = engine::App::current();
  if (!app) return;
  for (const char* name : sfx::kAll) app->audio().prepare(name);
}

void soundController::setMusicOn(bool on) {
  OpenSound = on;
  Prefs::setMusicOn(on);
  if (on) {
    togglePlayBGM();
  } else {
    toggleStopBGM();
  }
}

void soundController::setMusicVolume(int percent) {
  Prefs::setMusicVolume(percent);
  if (engine::MusicSource* bgm = musicSource(0)) bgm->setVolume(fraction(percent));
}

void soundController::setEffectsOn(bool on) {
  soundIsOn = on;
  Prefs::setEffectsOn(on);
  if (auto* app = engine::App::current()) app->audio().setEffectsOn(on);
}

void soundController::setEffectsVolume(int percent) {
  Prefs::setEffectsVolume(percent);
  if (auto* app = engine::App::current()) app->audio().setEffectVolume(fraction(percent));
}

}  // namespace game
