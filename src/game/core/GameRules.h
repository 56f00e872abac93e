#pragma once
// The rules of the game in one place: how the levels are laid out, what stamina costs and gives,
// how many hints a level has and how much a backpack holds. Everything else reads them from here.

#include <cstdint>

namespace game::rules {

// ---- levels -----------------------------------------------------------------------------------
inline constexpr int kFirstLevel = 1;
// Levels per chapter; the last level of a chapter ends it with a comic.
inline constexpr int kChapterLength = 20;
inline constexpr int kChapterCount = 2;
// The last level; winning it leads to the ending scene.
inline constexpr int kLevelCount = kChapterLength * kChapterCount;
inline constexpr int kLastLevelOfChapterOne = kChapterLength;
inline constexpr int kFirstLevelOfChapterTwo = kChapterLength + 1;

// ---- stamina ----------------------------------------------------------------------------------
// What a new player starts with, and the ceiling that gains (not regeneration past it) stop at.
inline constexpr int kFirstRunStamina = 60;
inline constexpr std::int64_t kMaxStamina = 100;
// Starting a level from the menu, and playing on from a win, lose or pause panel.
inline constexpr int kLevelCost = 5;
inline constexpr int kPlayOnCost = 5;
// A good ending gives this much, except at the end of chapter one (whose next step is free).
inline constexpr int kWinStamina = 5;
// A rewarded video asked for from the stamina dialog, and the daily check-in.
inline constexpr int kVideoStamina = 10;
inline constexpr int kDailyStamina = 20;
// Regeneration: this much every regeneration period of running time.
inline constexpr int kRegeneration = 5;
// The running time is written to the store every this many seconds.
inline constexpr std::int64_t kLifeTimeSavePeriod = 30;

// ---- hints and the backpack -------------------------------------------------------------------
// Hints per level, each unlocked by a watched video; the third one is the level skip.
inline constexpr int kHintsPerLevel = 3;
// Entries the backpack holds; a tap on an item when it is full does nothing.
inline constexpr int kBackpackSize = 4;

}  // namespace game::rules
