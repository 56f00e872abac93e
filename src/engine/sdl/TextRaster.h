#pragma once
// Renders a styled text block into one surface: lines from LineBreak, each shaped and drawn by
// the font library, aligned inside the block, with an optional outline pass drawn under the
// fill. The block is as wide as its widest line (plus outline); place it in a wider box with
// the same alignment. Line spacing is the font's line skip.

#include <string_view>

#include "engine/Renderer.h"
#include "engine/sdl/Surface.h"

namespace engine::sdl {

class FontCache;

// Null when the text is empty, the font is missing, or nothing could be drawn.
SurfacePtr rasteriseText(FontCache& fonts, std::string_view utf8, const TextStyle& style, int wrapWidth);

}  // namespace engine::sdl
