#pragma once
// Copies of one texture's pixels as it keeps being drawn, for the off-screen frame. A quad
// drawn upright but scaled (an emoji rasterised at its 16-pixel size bucket and shown a little
// smaller, a button shrunk while pressed), or turned (a prop lying askew), would otherwise be
// filtered texel by texel every frame. Once a texture has been drawn the same way on two frames
// running, a copy of it filtered that way is kept, and copied pixel for pixel from then on (so
// the picture looks as it did on the frames before). A draw that changes every frame (a
// scaling or turning tween) makes no copies.
//
// "The same way" is the key: the size on screen, and for turned quads the screen vectors of the
// texture's two sides (where it stands does not matter: copies are drawn at whole pixels). Up
// to kMaxCopies keys are kept per texture (a crowd of one emoji at many sizes and turns needs
// dozens; with a fixed 16 such a crowd made copies and dropped them again every frame), but no
// more than kFewCopies once the copies hold more than kManyCopiesBytes (a large picture shown
// at many sizes at once is rare and its copies are large). The least recently drawn go first,
// and any not drawn for kIdleFrames go when a new one is made. Keys are found by hash: a
// texture drawn thousands of times a frame looks its copy up each time.

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/sdl/QuadBlitter.h"
#include "engine/sdl/Surface.h"

namespace engine::sdl {

class SteadyCopies {
 public:
  static constexpr std::size_t kMaxCopies = 64;
  static constexpr std::size_t kFewCopies = 16;
  static constexpr std::size_t kManyCopiesBytes = 1024 * 1024;
  static constexpr long kIdleFrames = 600;
  // Frames running a key must be drawn with before it gets a copy.
  static constexpr long kSteadyFrames = 2;

  struct Key {
    int width = 0, height = 0;  // the copy's size in pixels
    Vec2 across, down;          // screen vectors of the texture's sides; zero for upright copies
    bool grey = false;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  // What a CPU draw needs of a copy; valid until the next call.
  struct View {
    const SDL_Surface* pixels;
    const RowSpan* rows;
    bool opaque;
  };
  // A maker as a stored value; find() takes any callable returning a SurfacePtr, so the
  // renderer's draws pass their lambdas straight through without wrapping them each frame.
  using Make = std::function<SurfacePtr()>;

  // The copy for `key`, made by `make` once the key has been asked for on kSteadyFrames frames
  // running; nothing before that, or when `make` fails. Each copy made adds one to `made`.
  template <class Maker>
  std::optional<View> find(const Key& key, long frame, long& made, const Maker& make) {
    if (const std::optional<View> copy = kept(key, frame)) return copy;
    if (!due(key, frame)) return std::nullopt;
    SurfacePtr pixels = make();
    if (!pixels) return std::nullopt;
    return keep(key, frame, std::move(pixels), made);
  }
  std::size_t byteSize() const;

 private:
  // The copy kept for `key`, marked used in `frame`.
  std::optional<View> kept(const Key& key, long frame);
  // Notes that `key` was asked for in `frame`; true when that makes kSteadyFrames running, so
  // its copy is to be made now (the key is no longer counted).
  bool due(const Key& key, long frame);
  // Keeps a copy just made for `key`, making room for it.
  View keep(const Key& key, long frame, SurfacePtr pixels, long& made);

  struct Copy {
    SurfacePtr pixels;
    std::vector<RowSpan> rows;
    bool opaque;
    long lastUsed;
  };
  // A key asked for that has no copy yet: since when it has been asked for on every frame, and
  // the last frame it was.
  struct Ask {
    long first, last;
  };
  // Drops the least recently drawn copy.
  void dropOldest();

  std::unordered_map<Key, Copy, KeyHash> copies_;
  std::unordered_map<Key, Ask, KeyHash> asks_;
  std::size_t bytes_ = 0;
};

}  // namespace engine::sdl
