#pragma once
// A texture made by the SDL renderer from a CPU surface it keeps (for the lazily made grey copy,
// for read-back in tests, and for drawing on the CPU). The SDL texture is made on its first
// draw through SDL: off-screen frames are drawn from the surface, so most never need one. It
// holds its renderer weakly: a texture that outlives the renderer (a UI object still holding it
// at shutdown) is inert and frees nothing twice, since destroying an SDL renderer frees its
// textures.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Renderer.h"
#include "engine/sdl/QuadBlitter.h"
#include "engine/sdl/SteadyCopies.h"
#include "engine/sdl/Surface.h"

namespace engine::sdl {

class SdlTexture final : public engine::Texture {
 public:
  // Null without pixels or a renderer.
  static std::shared_ptr<SdlTexture> create(const std::shared_ptr<SDL_Renderer>& renderer, SurfacePtr pixels);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int width() const override { return pixels_->w; }
  int height() const override { return pixels_->h; }

  // The texture to draw on `renderer`, or its desaturated copy (each made on first use); null
  // when this texture belongs to another (or a destroyed) renderer or SDL cannot make it.
  SDL_Texture* get(const SDL_Renderer* renderer, bool grey) const;
  // Whether this texture was made by `renderer`, which is still alive.
  bool madeBy(const SDL_Renderer* renderer) const;
  // The pixels, or their desaturated copy (made on first use), for drawing on the CPU.
  const SDL_Surface& pixels(bool grey = false) const;
  // Every pixel has alpha 255 (the grey copy keeps alpha, so it is opaque too): drawn at full
  // alpha it hides what lies beneath, so the pixels can be copied rather than blended.
  bool opaque() const override {
    measureRows();
    return opaque_;
  }
  // Where each row shows and is opaque (the grey copy keeps alpha, so the same holds for it).
  const RowSpan* rowSpans() const {
    measureRows();
    return rows_.data();
  }
  // Copies of the pixels as the texture keeps being drawn on the CPU (see SteadyCopies).
  SteadyCopies& copies() const { return copies_; }

  // Bytes held: the kept surface, the texture and, once made, the grey copy, its texture and
  // the steady copies.
  std::size_t byteSize() const;
  // Last frame in which the texture was looked up or drawn (cache eviction reads this).
  long lastUsed() const { return lastUsed_; }
  void markUsed(long frame) const { lastUsed_ = std::max(lastUsed_, frame); }

 private:
  SdlTexture(std::weak_ptr<SDL_Renderer> renderer, SurfacePtr pixels);
  // Reads every pixel, so only a texture drawn on the CPU does it, once: a window's frames
  // are drawn through SDL and never ask.
  void measureRows() const;

  std::weak_ptr<SDL_Renderer> renderer_;
  SurfacePtr pixels_;
  mutable std::vector<RowSpan> rows_;  // measured on first use, with opaque_
  mutable bool opaque_ = false;
  mutable bool measured_ = false;
  mutable SDL_Texture* texture_ = nullptr;  // made on the first draw through SDL
  mutable SurfacePtr greyPixels_;           // made on the first grey draw
  mutable SDL_Texture* grey_ = nullptr;     // made on the first grey draw through SDL
  mutable SteadyCopies copies_;
  mutable long lastUsed_ = 0;
};

}  // namespace engine::sdl
