/*
 * Keeps one CPU surface and builds the rest from it when first asked for. Draws through SDL take
 * their textures from get(), while draws on the CPU read pixels() and the row data and need no
 * texture. The results sit in mutable members, so const calls fill them in and later calls reuse
 * them.
 */
#include "engine/sdl/SdlTexture.h"

#include <algorithm>
#include <cstdint>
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
  if (!renderer || !pixels || pixels->w <= 0 || pixels->h <= 0) return nullptr;
  return std::shared_ptr<SdlTexture>(new SdlTexture(renderer, std::move(pixels)));
}

SdlTexture::SdlTexture(std::weak_ptr<SDL_Renderer> renderer, SurfacePtr pixels)
    : renderer_(std::move(renderer)), pixels_(std::move(pixels)) {}

void SdlTexture::measureRows() const {
  // A separate flag is needed because false is also a valid result for opaque_.
  if (measured_) return;
  rows_ = sdl::rowSpans(*pixels_);
  opaque_ = allOpaque(rows_, pixels_->w);
  measured_ = true;
}

SdlTexture::~SdlTexture() {
  if (renderer_.expired()) return;  // the renderer already freed its textures
  if (texture_) SDL_DestroyTexture(texture_);
  if (grey_) SDL_DestroyTexture(grey_);
}

SDL_Texture* SdlTexture::get(const SDL_Renderer* renderer, bool grey) const {
  // The locked pointer keeps the renderer alive until the uploads below are done.
  const std::shared_ptr<SDL_Renderer> owner = renderer_.lock();
  if (!owner || owner.get() != renderer) return nullptr;
  if (!texture_) texture_ = upload(owner.get(), *pixels_);
  if (!grey || !texture_) return texture_;
  if (!grey_) {
    pixels(true);  // makes the grey pixels
    grey_ = upload(owner.get(), greyPixels_ ? *greyPixels_ : *pixels_);
  }
  // If the grey upload fails, the colour texture is returned and the next grey call tries again.
  return grey_ ? grey_ : texture_;
}

bool SdlTexture::madeBy(const SDL_Renderer* renderer) const {
  const std::shared_ptr<SDL_Renderer> owner = renderer_.lock();
  return owner && owner.get() == renderer;
}

const SDL_Surface& SdlTexture::pixels(bool grey) const {
  if (!grey) return *pixels_;
  if (!greyPixels_) greyPixels_ = desaturate(*pixels_);
  return greyPixels_ ? *greyPixels_ : *pixels_;
}

std::size_t SdlTexture::byteSize() const {
  // Widened before multiplying, so a large surface cannot overflow int: 100 x 50 gives 20000,
  // doubled once texture_ exists.
  const std::size_t one = std::size_t(pixels_->w) * pixels_->h * 4;
  return one * (1 + (texture_ ? 1 : 0) + (greyPixels_ ? 1 : 0) + (grey_ ? 1 : 0)) + copies_.byteSize();
}

}  // namespace engine::sdl
