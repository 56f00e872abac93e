/*
 * Maps typed accessors onto the engine's settings store, using integer and string entries: flags
 * are kept as 1 or 0, and the JSON states pass through as plain text, neither parsed nor checked.
 * Each accessor names its key and picks the helper whose handling of absent or out-of-range
 * entries suits it. The store is looked up again on each call and never kept, so no pointer here
 * can outlive its App.
 */
#include "game/core/Prefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/App.h"
#include "engine/SettingsStore.h"

namespace game {

namespace {

// The running game's store; null between an App's teardown and the next boot, when reads give
// their defaults and writes are dropped.
engine::SettingsStore* store() {
  auto* app = engine::App::current();
  return app ? &app->store() : nullptr;
}

std::int64_t getInt(const char* key) {
  auto* s = store();
  return s ? s->getInt(key, 0) : 0;
}

// A stored number beyond int's range (a hand-edited or damaged store) is pinned to the range
// instead of wrapping, so arithmetic on it cannot overflow.
int getClampedInt(const char* key) {
  // The clamp is done in 64 bits, before the narrowing cast: a stored 3000000000 comes back as
  // 2147483647.
  const std::int64_t v = getInt(key);
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void setInt(const char* key, std::int64_t v) {
  if (auto* s = store()) s->setInt(key, v);
}

// Exactly 1 is true. An absent entry, 0 and a stray 2 all read as false, so a flag that must tell
// absent from off needs getSwitch or has().
bool getBool(const char* key) { return getInt(key) == 1; }
void setBool(const char* key, bool v) { setInt(key, v ? 1 : 0); }

std::string getText(const char* key) {
  auto* s = store();
  return s ? s->getString(key) : std::string{};
}

void setText(const char* key, const std::string& v) {
  if (auto* s = store()) s->setString(key, v);
}

// A switch kept as 1 / 0; absent or damaged (neither) reads as `def`.
bool getSwitch(const char* key, bool def) {
  // -1 is neither 0 nor 1, so an absent entry and a missing store both fall through to `def`, just
  // as a stored 7 does.
  const std::int64_t v = store() ? store()->getInt(key, -1) : -1;
  return v == 0 || v == 1 ? v == 1 : def;
}

// A volume 0..100; absent or text reads as `def`, a number out of range is pinned.
int getVolume(const char* key, int def) {
  auto* s = store();
  if (!s || !s->hasKey(key)) return def;
  // The marker lies far outside 0..100, so an entry that is not a number can be told from one that
  // is merely out of range: a stored 250 gives 100 and -5 gives 0, while text gives `def`.
  constexpr std::int64_t kNotANumber = std::numeric_limits<std::int64_t>::min();
  const std::int64_t v = s->getInt(key, kNotANumber);
  return v == kNotANumber ? def : static_cast<int>(std::clamp<std::int64_t>(v, 0, 100));
}

}  // namespace

bool Prefs::InitState() { return getBool("InitState"); }
void Prefs::setInitState(bool v) { setBool("InitState", v); }

std::string Prefs::LevelsState() { return getText("LevelsState"); }
void Prefs::setLevelsState(const std::string& json) { setText("LevelsState", json); }

std::string Prefs::AchievementsState() { return getText("AchievementsState"); }
void Prefs::setAchievementsState(const std::string& json) { setText("AchievementsState", json); }

std::string Prefs::AchievementsIsNew() { return getText("AchievementsIsNew"); }
void Prefs::setAchievementsIsNew(const std::string& json) { setText("AchievementsIsNew", json); }

std::string Prefs::LevelTipsState() { return getText("LevelTipsState"); }
void Prefs::setLevelTipsState(const std::string& json) { setText("LevelTipsState", json); }

bool Prefs::IsXunZhangGet() { return getBool("IsXunZhangGet"); }
void Prefs::setIsXunZhangGet(bool v) { setBool("IsXunZhangGet", v); }

bool Prefs::IsStory01Played() { return getBool("IsStory01Played"); }
void Prefs::setIsStory01Played(bool v) { setBool("IsStory01Played", v); }

bool Prefs::IsStory02Played() { return getBool("IsStory02Played"); }
void Prefs::setIsStory02Played(bool v) { setBool("IsStory02Played", v); }

bool Prefs::IsHelpPlayed() { return getBool("IsHelpPlayed"); }
void Prefs::setIsHelpPlayed(bool v) { setBool("IsHelpPlayed", v); }

int Prefs::Guide() { return getClampedInt("Guide"); }
void Prefs::setGuide(int v) { setInt("Guide", v); }

// The range is that of int alone; the ceiling rules::kMaxStamina is not applied here, on reading
// or writing.
int Prefs::TiLiNum() { return getClampedInt("TiLiNum"); }
void Prefs::setTiLiNum(int v) { setInt("TiLiNum", v); }

std::string Prefs::LifeTime() { return getText("LifeTime"); }
void Prefs::setLifeTime(const std::string& v) { setText("LifeTime", v); }

std::string Prefs::QianDaoLastTime() { return getText("QianDaoLastTime"); }
void Prefs::setQianDaoLastTime(const std::string& v) { setText("QianDaoLastTime", v); }

// On unless a 0 is stored, which is why switching off writes 0 instead of removing the entry.
bool Prefs::MusicOn() { return getSwitch("MusicOn", true); }
void Prefs::setMusicOn(bool v) { setBool("MusicOn", v); }

int Prefs::MusicVolume() { return getVolume("MusicVolume", kDefaultMusicVolume); }
// Pinned on writing as well as on reading: 130 is stored as 100.
void Prefs::setMusicVolume(int v) { setInt("MusicVolume", std::clamp(v, 0, 100)); }

bool Prefs::EffectsOn() { return getSwitch("EffectsOn", true); }
void Prefs::setEffectsOn(bool v) { setBool("EffectsOn", v); }

int Prefs::EffectsVolume() { return getVolume("EffectsVolume", kDefaultEffectsVolume); }
void Prefs::setEffectsVolume(int v) { setInt("EffectsVolume", std::clamp(v, 0, 100)); }

bool Prefs::Fullscreen() { return getSwitch("Fullscreen", false); }
void Prefs::setFullscreen(bool v) { setBool("Fullscreen", v); }

int Prefs::WindowWidth() { return getClampedInt("WindowWidth"); }
int Prefs::WindowHeight() { return getClampedInt("WindowHeight"); }
// Two entries, written one after the other; a call made inside writeTogether commits them as a
// pair.
void Prefs::setWindowSize(int width, int height) {
  setInt("WindowWidth", width);
  setInt("WindowHeight", height);
}

// Tells an absent entry from a stored 0, false or empty text, which most of the reads above
// cannot. A null key or no store gives false.
bool Prefs::has(const char* key) {
  auto* s = store();
  return s && key && s->hasKey(key);
}

// The sound and window settings share this store, so they go along with the progress.
void Prefs::deleteAll() {
  if (auto* s = store()) s->deleteAll();
}

// Without a store `writes` is not run at all. The setters return nothing, so this result is how a
// caller learns that the values were not kept.
bool Prefs::writeTogether(const std::function<void()>& writes) {
  auto* s = store();
  return s && s->transaction(writes);
}

}  // namespace game
