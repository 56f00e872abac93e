#include "engine/sdl/SdlTexture.h"

#include <algorithm>
#include <utility>

namespace engine::sdl {

namespace {

SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface& pixels) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, &pixels);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace

std::shared_ptr<SdlTexture> SdlTexture::create(const std::shared_ptr<SDL_Renderer>& renderer, SurfacePtr pixels) {
  if (!renderer || !pixels) return nullptr;
  SDL_Texture* texture = upload(renderer.get(), *pixels);
  if (!texture) return nullptr;
  return std::shared_ptr<SdlTexture>(new SdlTexture(renderer, std::move(pixels), texture));
}

SdlTexture::SdlTexture(std::weak_ptr<SDL_Renderer> renderer, SurfacePtr pixels, SDL_Texture* texture)
    : renderer_(std::move(renderer)), pixels_(std::move(pixels)), texture_(texture) {}

SdlTexture::~SdlTexture() {
  if (renderer_.expired()) return;  // the renderer already freed its textures
  SDL_DestroyTexture(texture_);
  if (grey_) SDL_DestroyTexture(grey_);
}

SDL_Texture* SdlTexture::get(const SDL_Renderer* renderer, bool grey) const {
  const std::shared_ptr<SDL_Renderer> owner = renderer_.lock();
  if (!owner || owner.get() != renderer) return nullptr;
  if (!grey) return texture_;
  if (!grey_) {
    if (SurfacePtr g = desaturate(*pixels_)) grey_ = upload(owner.get(), *g);
  }
  return grey_ ? grey_ : texture_;
}

std::size_t SdlTexture::byteSize() const {
  return std::size_t(pixels_->w) * pixels_->h * 4 * (grey_ ? 3 : 2);
}

}  // namespace engine::sdl
