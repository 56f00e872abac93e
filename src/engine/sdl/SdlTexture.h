#pragma once
// A texture made by the SDL renderer from a CPU surface it keeps (for the lazily made grey copy
// and for read-back in tests). It holds its renderer weakly: a texture that outlives the
// renderer (a UI object still holding it at shutdown) is inert and frees nothing twice, since
// destroying an SDL renderer frees its textures.

#include <algorithm>
#include <memory>

#include "engine/Renderer.h"
#include "engine/sdl/Surface.h"

namespace engine::sdl {

class SdlTexture final : public engine::Texture {
 public:
  // Null when the GPU texture cannot be made.
  static std::shared_ptr<SdlTexture> create(const std::shared_ptr<SDL_Renderer>& renderer, SurfacePtr pixels);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int width() const override { return pixels_->w; }
  int height() const override { return pixels_->h; }

  // The texture to draw on `renderer`, or its desaturated copy (made on first use); null when
  // this texture belongs to another (or a destroyed) renderer.
  SDL_Texture* get(const SDL_Renderer* renderer, bool grey) const;
  const SDL_Surface& pixels() const { return *pixels_; }

  // Bytes held: the kept surface, the texture and, once made, the grey copy.
  std::size_t byteSize() const;
  // Last frame in which the texture was looked up or drawn (cache eviction reads this).
  long lastUsed() const { return lastUsed_; }
  void markUsed(long frame) const { lastUsed_ = std::max(lastUsed_, frame); }

 private:
  SdlTexture(std::weak_ptr<SDL_Renderer> renderer, SurfacePtr pixels, SDL_Texture* texture);

  std::weak_ptr<SDL_Renderer> renderer_;
  SurfacePtr pixels_;
  SDL_Texture* texture_ = nullptr;
  mutable SDL_Texture* grey_ = nullptr;  // made on the first grey draw
  mutable long lastUsed_ = 0;
};

}  // namespace engine::sdl
