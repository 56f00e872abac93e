/*
 * Turns an image source and a box into a renderer texture plus the rectangle it covers in the
 * box's local space. picture() turns away unusable boxes first, then those wholly off screen, and
 * only then asks the renderer for a texture according to the kind of source. A refusal comes back
 * as an empty Picture, whose null texture means there is nothing to draw. No state is kept here
 * between calls.
 */
#include "gui/detail/Picture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/App.h"

namespace gui::detail {

namespace {

constexpr int kEmojiBucket = 16;
constexpr int kEmojiMax = 256;
// Boxes beyond this are broken data; the renderer refuses far smaller shapes anyway.
constexpr float kMaxSide = 16384;

// A NaN side fails these comparisons, so it is refused along with zero, negative and oversized
// ones before any side is rounded to an int.
bool usableBox(Vec2 box) { return box.x > 0 && box.y > 0 && box.x < kMaxSide && box.y < kMaxSide; }

Rect centred(Vec2 box, float w, float h) { return {(box.x - w) / 2, (box.y - h) / 2, w, h}; }

// The aspect is width over height. A 200 by 100 box with aspect 1 gives w = min(200, 100) = 100,
// so the result is 100 by 100 at x 50, y 0.
Rect fitted(Vec2 box, float aspect) {
  if (!(aspect > 0)) return {0, 0, box.x, box.y};
  const float w = std::min(box.x, box.y * aspect);
  return centred(box, w, w / aspect);
}

Picture emojiPicture(engine::Renderer& r, const std::string& glyph, Vec2 box, const Affine& toScreen,
                     PictureFit fit) {
  const bool stretch = fit == PictureFit::Stretch;
  // A stretched emoji is rasterised for the longer side, so neither direction is short of pixels.
  const float side = stretch ? std::max(box.x, box.y) : std::min(box.x, box.y);
  if (!(side > 0)) return {};
  // Only the raster follows the screen scale; the rectangle stays in local units. A side of 20 at
  // scale 2.5 asks for 50 pixels and gets the 64 bucket.
  const int px = emojiPixelSize(side * screenScale(toScreen));
  if (px <= 0) return {};
  return {r.emoji(glyph, px), stretch ? Rect{0, 0, box.x, box.y} : centred(box, side, side)};
}

Picture filePicture(engine::Renderer& r, const std::string& path, Vec2 box, PictureFit fit) {
  engine::TextureRef tex = r.image(assetPath(path));
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return {};
  const float tw = float(tex->width()), th = float(tex->height());
  switch (fit) {
    case PictureFit::Contain: return {tex, fitted(box, tw / th)};
    // A file larger than the box gets a negative origin: 300 wide in a box of 200 starts at x -50.
    case PictureFit::Natural: return {tex, centred(box, tw, th)};
    case PictureFit::Image:
    case PictureFit::Stretch: break;
  }
  return {tex, {0, 0, box.x, box.y}};
}

}  // namespace

bool offScreen(const engine::Renderer& r, Vec2 box, const Affine& toScreen) {
  // All four corners are needed, since under a rotation any of them can be the outermost one.
  const Vec2 c[4] = {toScreen.apply({0, 0}), toScreen.apply({box.x, 0}), toScreen.apply({0, box.y}),
                     toScreen.apply(box)};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  const Vec2 size = r.logicalSize();
  // Written so that NaN corners count as on screen: the renderer refuses those itself.
  return x1 <= 0 || y1 <= 0 || x0 >= size.x || y0 >= size.y;
}

float screenScale(const Affine& m) {
  // Each hypot is the length of a transformed unit axis, so rotation alone leaves the scale at 1.
  const float s = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
  // A scale of 0 makes emojiPixelSize() return 0, and the emoji is then not drawn.
  return std::isfinite(s) ? s : 0.f;
}

int emojiPixelSize(float screenSide) {
  if (!(screenSide > 0) || !std::isfinite(screenSide)) return 0;
  // Capping comes before the conversion to int, which would be undefined for a float beyond int's
  // range.
  const float capped = std::min(screenSide, float(kEmojiMax));
  const int buckets = int(std::ceil(capped / kEmojiBucket));
  return std::clamp(buckets * kEmojiBucket, kEmojiBucket, kEmojiMax);
}

std::string assetPath(const std::string& path) {
  // An empty path stays empty; joined to the folder it would name the folder itself.
  if (path.empty() || std::filesystem::path(path).is_absolute()) return path;
  const engine::App* app = engine::App::current();
  const std::string dir = app && !app->options().assetDir.empty() ? app->options().assetDir : FI_ASSET_DIR;
  return (std::filesystem::path(dir) / path).string();
}

Picture shapePicture(engine::Renderer& r, const engine::ShapeSpec& look, Vec2 box) {
  if (!usableBox(box)) return {};
  // A side under half a unit rounds to 0, so the raster is held to at least one pixel, while the
  // rectangle keeps the exact fractional size.
  const int w = std::max(1, int(std::lround(box.x))), h = std::max(1, int(std::lround(box.y)));
  return {r.shape(look, w, h), {0, 0, box.x, box.y}};
}

Picture picture(engine::Renderer& r, const ImageSource& source, Vec2 box, const Affine& toScreen, PictureFit fit) {
  if (!usableBox(box)) return {};
  // The picture lies within its box, but for a file at its natural size, which may overflow it.
  if (fit != PictureFit::Natural && offScreen(r, box, toScreen)) return {};
  switch (source.kind) {
    case ImageSource::Kind::Emoji: return emojiPicture(r, source.glyph, box, toScreen, fit);
    case ImageSource::Kind::Shape: return shapePicture(r, source.shape, box);
    case ImageSource::Kind::File: return filePicture(r, source.path, box, fit);
    case ImageSource::Kind::None: break;
  }
  return {};
}

}  // namespace gui::detail
