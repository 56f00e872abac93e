/*
 * Defines the value types by which cached textures are looked up, each with a hash functor.
 * Equality is defaulted, while the functors list their fields by hand and fold them together
 * through hashMix(). A member added to a key therefore joins the comparison by itself, but the
 * hash only once it is listed.
 */
#pragma once
// Keys of the renderer's texture caches and their hashes. A key holds everything that changes
// the pixels, so equal keys can share one texture.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Renderer.h"

namespace engine::sdl {

// The shifted seed makes the result depend on order, so width and height swapped normally hash
// differently.
inline void hashMix(std::size_t& seed, std::size_t v) { seed ^= v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

// Channels of 0..255 get a byte each: r 1, g 2, b 3, a 4 gives 0x01020304.
inline std::size_t hashColor(Color c) {
  return (std::size_t(c.r) << 24) | (std::size_t(c.g) << 16) | (std::size_t(c.b) << 8) | c.a;
}

// std::hash gives 0.0f and -0.0f the same value; they compare equal, so hashing their raw bits
// would break lookups.
inline std::size_t hashFloat(float f) { return std::hash<float>{}(f); }

struct TextKey {
  std::string text;
  TextStyle style;  // the font name is stored resolved to its face, so aliases share entries
  int wrapWidth = 0;
  friend bool operator==(const TextKey&, const TextKey&) = default;
};

struct GlyphKey {
  std::string glyph;
  int size = 0;
  friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct ShapeKey {
  ShapeSpec look;
  int width = 0, height = 0;
  friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    const TextStyle& s = k.style;
    for (std::size_t v : {std::hash<std::string>{}(s.font), std::size_t(s.size), hashColor(s.color),
                          std::size_t(s.align), std::size_t(s.bold), hashColor(s.outline), std::size_t(s.outlineWidth),
                          std::size_t(k.wrapWidth)})
      hashMix(h, v);
    return h;
  }
};

struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.glyph);
    hashMix(h, std::size_t(k.size));
    return h;
  }
};

struct ShapeKeyHash {
  std::size_t operator()(const ShapeKey& k) const {
    const ShapeSpec& s = k.look;
    std::size_t h = std::size_t(s.kind);
    // Only the number of points is mixed in here; their coordinates follow in the loop below.
    for (std::size_t v : {hashColor(s.fill), hashColor(s.fill2), std::size_t(s.gradient), hashColor(s.stroke),
                          hashFloat(s.strokeWidth), hashFloat(s.cornerRadius), hashFloat(s.blur), std::size_t(k.width),
                          std::size_t(k.height), s.points.size()})
      hashMix(h, v);
    for (Vec2 p : s.points) hashMix(h, hashFloat(p.x) * 31 + hashFloat(p.y));
    return h;
  }
};

}  // namespace engine::sdl
