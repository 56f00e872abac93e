#pragma once
// The names of the game's one-shot effects and the one call that plays them. The clips are made
// by the sound owner (menus/SoundBank) under these names; the effects switch and volume of the
// settings act on every one of them, including the buttons' own press sound.

#include <array>
#include <string_view>

namespace game::sfx {

// An item tapped in the scene on its way to the backpack (the name the UI packages use too).
inline constexpr const char* kItemPickedUp = "itemClicked";
// A comic page turned to its end.
inline constexpr const char* kEndstory = "Endstory";
inline constexpr const char* kButtonPress = "buttonPress";
// The flying icon lands in its backpack slot.
inline constexpr const char* kIntoBackpack = "itemIntoBag";
// A drop that starts a story step.
inline constexpr const char* kStoryDrop = "storyStep";
// A drop no rule takes: the item flies back.
inline constexpr const char* kDropRefused = "dropRefused";
// A tap on a prop or person that no rule takes.
inline constexpr const char* kTapNothing = "tapNothing";
// An item thrown away in the trash.
inline constexpr const char* kTrash = "trash";
inline constexpr const char* kWinSting = "winSting";
inline constexpr const char* kLoseSting = "loseSting";
inline constexpr const char* kStaminaGain = "staminaGain";
inline constexpr const char* kHintReveal = "hintReveal";

// Every effect the game plays, for the sound owner to make and for tests to check.
inline constexpr std::array<const char*, 12> kAll = {kItemPickedUp, kEndstory,    kButtonPress, kIntoBackpack,
                                                     kStoryDrop,    kDropRefused, kTapNothing,  kTrash,
                                                     kWinSting,     kLoseSting,   kStaminaGain, kHintReveal};

// Plays the effect once through the running game's audio (nothing while the effects are off).
void play(std::string_view name);

}  // namespace game::sfx
