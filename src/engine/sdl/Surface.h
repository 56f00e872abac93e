#pragma once
// Owning handle for CPU pixel surfaces and the pixel operations the art caches share. Every
// surface the renderer makes is ARGB8888 with straight (not premultiplied) alpha; transparent
// pixels carry the colour of their neighbours so linear filtering leaves no dark fringes.

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace engine::sdl {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A new ARGB8888 surface, filled with `fill` (transparent black by default); null on failure.
SurfacePtr makeSurface(int width, int height, std::uint32_t fill = 0);
// A copy of `src` in ARGB8888 (the renderer's working format); null on failure.
SurfacePtr toArgb(SDL_Surface& src);

inline std::uint32_t* row(SDL_Surface& s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + std::ptrdiff_t(y) * s.pitch);
}
inline const std::uint32_t* row(const SDL_Surface& s, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + std::ptrdiff_t(y) * s.pitch);
}

inline std::uint32_t packArgb(int r, int g, int b, int a) {
  return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// Resamples an ARGB8888 surface to width x height: area average when shrinking (the emoji
// strike is far bigger than most uses), bilinear when growing. Colour is alpha-weighted.
SurfacePtr resample(const SDL_Surface& src, int width, int height);

// A greyscale copy (luma), alpha kept; used for the "grey" draw state of disabled things.
SurfacePtr desaturate(const SDL_Surface& src);

// Composites `src` over `dst` at (x, y) with straight-alpha "over"; clipped to dst.
void blendOver(SDL_Surface& dst, const SDL_Surface& src, int x, int y);

// Copies `src` into `dst` at (x, y), clipped to dst.
void copyInto(SDL_Surface& dst, const SDL_Surface& src, int x, int y);

// Gives fully transparent pixels the alpha-weighted colour of their opaque neighbours.
void bleedEdges(SDL_Surface& s);

// True when every pixel has alpha 0.
bool fullyTransparent(const SDL_Surface& s);

}  // namespace engine::sdl
