/*
 * Stores an image's source, tint and fill settings, and turns them into one draw call per frame
 * drawn. The setters only record values, and do nothing once the image is disposed. drawSelf then
 * picks one of three paths: the whole picture, a radial fan or a straight slice.
 */
#include "gui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "gui/detail/Fill.h"
#include "gui/detail/Picture.h"

namespace gui {

Image::Image() = default;
Image::~Image() = default;

void Image::setSource(ImageSource source) {
  if (!isDisposed()) source_ = std::move(source);
}

void Image::setColor(Color c) {
  if (!isDisposed()) color_ = c;
}

void Image::setFillMethod(FillMethod m) {
  if (!isDisposed()) fillMethod_ = m;
}

void Image::setFillOrigin(int origin) {
  if (!isDisposed()) fillOrigin_ = origin;
}

void Image::setFillClockwise(bool clockwise) {
  if (!isDisposed()) fillClockwise_ = clockwise;
}

// Out-of-range amounts are pulled in, so 1.5 becomes 1 and -2 becomes 0; NaN needs its own test
// because std::clamp would return it unchanged.
void Image::setFillAmount(float amount) {
  if (isDisposed()) return;
  // NaN from a broken computation counts as empty rather than poisoning the geometry.
  fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

void Image::drawSelf(const DrawContext& ctx) {
  const bool partial = fillMethod_ != FillMethod::None && fillAmount_ < 1;
  // Leaves before a picture is requested, as an empty fill shows nothing.
  if (partial && fillAmount_ <= 0) return;
  const detail::Picture pic = detail::picture(ctx.renderer, source_, {width(), height()}, ctx.toScreen);
  if (!pic.texture) return;
  const engine::Texture& tex = *pic.texture;
  if (!partial) {
    ctx.renderer.draw(tex, pic.dst, ctx.toScreen, ctx.alpha, color_, {}, ctx.grey);
    return;
  }
  if (fillMethod_ == FillMethod::Radial360) {
    // Opacity is folded into one number: ctx.alpha 0.5 with color_.a 51 gives 0.5 * 0.2 = 0.1.
    const detail::RadialFill fan = detail::radialFill(pic.dst, fillOrigin_, fillClockwise_, fillAmount_);
    // A fan carries no tint; its alpha still counts.
    ctx.renderer.drawFan(tex, fan.pts, fan.uvs, ctx.toScreen, ctx.alpha * (color_.a / 255.f), ctx.grey);
    return;
  }
  const Vec2 texSize{float(tex.width()), float(tex.height())};
  const detail::LinearFill part =
      detail::linearFill(pic.dst, texSize, fillMethod_ == FillMethod::Vertical, fillOrigin_, fillAmount_);
  // Both rectangles come from linearFill, so the part drawn and the part of the texture used stay
  // matched.
  ctx.renderer.draw(tex, part.dst, ctx.toScreen, ctx.alpha, color_, part.src, ctx.grey);
}

}  // namespace gui
