#pragma once
// The drawing surface every layer above the engine speaks to. Everything on screen is a
// texture drawn through an affine quad: emoji glyphs, text, shapes and PNG images are turned
// into cached textures by the renderer, so a steady frame creates no new texture.

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// A GPU (or software) texture owned by the renderer's caches; size in pixels. Its pixels never
// change once made. Textures live in shared pointers (a recorded frame holds the ones it draws).
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  virtual ~Texture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Every pixel fully opaque, so a draw of it at full alpha hides what lies beneath. False
  // when not known.
  virtual bool opaque() const { return false; }
};
using TextureRef = std::shared_ptr<Texture>;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  std::string font;  // font name; empty or unknown names resolve to the default text face
  int size = 24;     // pixel size
  Color color{0, 0, 0, 255};
  HAlign align = HAlign::Left;
  bool bold = false;
  Color outline{0, 0, 0, 0};  // alpha 0: no outline
  int outlineWidth = 0;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

enum class ShapeKind { Rect, RoundRect, Ellipse, Polygon };
enum class GradientDir { None, Vertical, Horizontal };

// A vector shape rasterised at a given pixel size; the description is the cache key.
struct ShapeSpec {
  ShapeKind kind = ShapeKind::Rect;
  Color fill{255, 255, 255, 255};
  Color fill2{255, 255, 255, 255};  // gradient end colour
  GradientDir gradient = GradientDir::None;
  Color stroke{0, 0, 0, 0};
  float strokeWidth = 0;
  float cornerRadius = 0;          // RoundRect
  std::vector<Vec2> points;        // Polygon, in the shape's own pixel space
  // Soft edge (drop shadows): about the Gaussian sigma in pixels. The shape is inset by
  // blurMargin() on every side so its blurred edge stays inside the texture: for a shadow
  // under a W x H panel ask for (W + 2m) x (H + 2m) and draw it m pixels up and left.
  float blur = 0;

  // Radius r of each of the three box-blur passes; their sum has sigma sqrt(r(r+1)) ~ blur.
  int blurBoxRadius() const {
    if (!(blur > 0)) return 0;
    const long r = std::lround(std::sqrt(double(blur) * blur + 0.25) - 0.5);
    return r < 1 ? 1 : r > 256 ? 256 : int(r);
  }
  int blurMargin() const { return 3 * blurBoxRadius(); }
  friend bool operator==(const ShapeSpec&, const ShapeSpec&) = default;
};

// Counters a benchmark or test can read to prove a steady frame does no rasterising.
struct RenderStats {
  long textRasterised = 0;
  long glyphsRasterised = 0;
  long shapesRasterised = 0;
  long imagesLoaded = 0;
  long drawCalls = 0;  // quads drawn since the renderer was made
  // Off-screen only: copies of textures made as they keep being drawn, resized or turned (no
  // art is made anew).
  long texturesCopied = 0;
  long framesPresented = 0;  // presents since the renderer was made
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Design-resolution size of the drawing surface (1280 x 720 unless resized).
  virtual Vec2 logicalSize() const = 0;

  // Cached texture factories. Each returns null when the source cannot be made (unknown PNG,
  // an emoji the font lacks); callers draw nothing then.
  virtual TextureRef emoji(std::string_view glyph, int pixelSize) = 0;
  virtual TextureRef text(std::string_view utf8, const TextStyle& style, int wrapWidth) = 0;
  virtual TextureRef shape(const ShapeSpec& look, int width, int height) = 0;
  virtual TextureRef image(std::string_view path) = 0;

  // Draws `tex` stretched over `dst` (in local space), transformed by `toScreen`, with alpha
  // 0..1 and a multiplied tint. `src` picks a sub-rectangle of the texture in pixels (for fill
  // amounts); an empty src means the whole texture. `grey` draws desaturated.
  virtual void draw(const Texture& tex, const Rect& dst, const Affine& toScreen, float alpha,
                    Color tint = {}, const Rect& src = {}, bool grey = false) = 0;
  // Draws a triangle fan of `tex` (radial fills); `pts` in local space, uvs 0..1.
  virtual void drawFan(const Texture& tex, const std::vector<Vec2>& pts, const std::vector<Vec2>& uvs,
                       const Affine& toScreen, float alpha, bool grey = false) = 0;

  // Axis-aligned clipping in screen space; nested clips intersect.
  virtual void pushClip(const Rect& screenRect) = 0;
  virtual void popClip() = 0;

  virtual void clear(Color c) = 0;
  virtual void present() = 0;
  // Writes the last presented frame as PNG; false with a log line on failure.
  virtual bool saveScreenshot(const std::string& path) = 0;

  virtual const RenderStats& stats() const = 0;

  // Colour of the last presented frame at a design-space pixel, for screenshot checks and tests;
  // transparent black outside the surface or where the surface cannot be read back.
  virtual Color readPixel(int x, int y) const {
    (void)x, (void)y;
    return {0, 0, 0, 0};
  }
  // True when present() waits for the display's vertical sync, so the frame loop need not sleep.
  virtual bool vsyncActive() const { return false; }
};

}  // namespace engine
