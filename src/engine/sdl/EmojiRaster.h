#pragma once
// Renders one colour emoji (a single code point or a joined sequence such as "🧑‍🍳") at the
// font's native strike and scales it on the CPU to a px x px square, aspect kept and centred.
// A sequence the font cannot join falls back to its first code point.

#include <SDL_ttf.h>

#include <string_view>

#include "engine/sdl/Surface.h"

namespace engine::sdl {

inline constexpr int kMaxEmojiSize = 1024;

// Null when the font is missing, lacks the glyph, or the size is out of range.
SurfacePtr rasteriseEmoji(TTF_Font* emojiFont, std::string_view glyph, int pixelSize);

}  // namespace engine::sdl
