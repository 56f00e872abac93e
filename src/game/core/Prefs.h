#pragma once
// The progress store's entries, one read/write accessor pair per key. Reads never fail: an
// absent entry gives 0, false or the empty text. Reached through the running App's store.

#include <functional>
#include <string>

namespace game {

struct Prefs {
  static bool InitState();
  static void setInitState(bool v);
  static std::string LevelsState();
  static void setLevelsState(const std::string& json);
  static std::string AchievementsState();
  static void setAchievementsState(const std::string& json);
  static std::string AchievementsIsNew();
  static void setAchievementsIsNew(const std::string& json);
  static std::string LevelTipsState();
  static void setLevelTipsState(const std::string& json);
  static bool IsXunZhangGet();
  static void setIsXunZhangGet(bool v);
  static bool IsStory01Played();
  static void setIsStory01Played(bool v);
  static bool IsStory02Played();
  static void setIsStory02Played(bool v);
  static bool IsHelpPlayed();
  static void setIsHelpPlayed(bool v);
  static int Guide();
  static void setGuide(int v);
  static int TiLiNum();
  static void setTiLiNum(int v);
  static std::string LifeTime();
  static void setLifeTime(const std::string& v);
  static std::string QianDaoLastTime();
  static void setQianDaoLastTime(const std::string& v);
  // The sound settings, kept across runs (beyond the game's first-run entries: a store without
  // them reads today's first-launch values, music and effects on, music at 70, effects at 100).
  // Volumes are 0..100; a damaged entry reads as its default, a number out of range is pinned.
  static constexpr int kDefaultMusicVolume = 70;
  static constexpr int kDefaultEffectsVolume = 100;
  static bool MusicOn();
  static void setMusicOn(bool v);
  static int MusicVolume();
  static void setMusicVolume(int v);
  static bool EffectsOn();
  static void setEffectsOn(bool v);
  static int EffectsVolume();
  static void setEffectsVolume(int v);
  // The desktop window, kept across runs: fullscreen (1 / 0; absent or damaged: windowed) and
  // the window's size in pixels when windowed (absent: the design size).
  static bool Fullscreen();
  static void setFullscreen(bool v);
  static int WindowWidth();
  static int WindowHeight();
  static void setWindowSize(int width, int height);
  // Entry present at all (the first-run test looks at "InitState" and "IsXunZhangGet").
  static bool has(const char* key);
  static void deleteAll();
  // Runs `writes` (setters above) as one transaction of the store: a kill or a failed write
  // leaves all of them or none. False when they were not committed.
  static bool writeTogether(const std::function<void()>& writes);
};

}  // namespace game
