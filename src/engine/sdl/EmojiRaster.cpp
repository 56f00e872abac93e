/*
 * Turns an emoji string into a square image: the font renders it at its own size, then it is
 * scaled until the longer side fills the square, centred, and passed through bleedEdges(). A
 * failed step gives null.
 */
#include "engine/sdl/EmojiRaster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/sdl/Utf8.h"

namespace engine::sdl {

namespace {

SurfacePtr renderNative(TTF_Font* font, const std::string& text) {
  SurfacePtr s(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) s = toArgb(*s);
  return s;
}

// An unjoined sequence comes out as several glyphs side by side.
bool looksLikeOneGlyph(const SDL_Surface& s) { return s.w <= s.h * 3 / 2; }

}  // namespace

SurfacePtr rasteriseEmoji(TTF_Font* font, std::string_view glyph, int px) {
  if (!font || px <= 0 || px > kMaxEmojiSize) return nullptr;
  const CodePoint first = decodeUtf8(glyph, 0);
  if (first.length == 0 || !TTF_GlyphIsProvided32(font, Uint32(first.value))) return nullptr;
  SurfacePtr native = renderNative(font, std::string(glyph));
  // At a height of 109 a width of up to 163 passes as one glyph; anything wider is rendered again
  // from the first code point alone.
  if (!native || !looksLikeOneGlyph(*native)) native = renderNative(font, std::string(glyph.substr(0, first.length)));
  if (!native || fullyTransparent(*native)) return nullptr;

  // A 136 x 128 image at px 64 becomes 64 x 60 and is placed 2 rows down. The lower clamp keeps a
  // very thin image at least one pixel wide.
  const double scale = double(px) / std::max(native->w, native->h);
  const int w = std::clamp(int(std::lround(native->w * scale)), 1, px);
  const int h = std::clamp(int(std::lround(native->h * scale)), 1, px);
  SurfacePtr scaled = resample(*native, w, h);
  SurfacePtr square = makeSurface(px, px);
  if (!scaled || !square) return nullptr;
  copyInto(*square, *scaled, (px - w) / 2, (px - h) / 2);
  bleedEdges(*square);
  return square;
}

}  // namespace engine::sdl
