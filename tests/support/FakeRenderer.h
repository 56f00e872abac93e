#pragma once
// A renderer that draws nothing and remembers everything: each factory call makes (and
// caches, like the real one) a texture that knows what it shows, and each draw is recorded
// with its texture, rectangles, transform, alpha, tint and grey flag. Toolkit tests check what
// a widget asked for without pixels.
//
//   test_support::FakeRenderer r;
//   image->render(r.context());
//   ASSERT_EQ(r.calls.size(), 1u);
//   EXPECT_EQ(r.calls[0].kind, test_support::FakeTexture::Kind::Emoji);
//
// Text is measured by a simple rule so sizes are predictable: every byte below 0x80 is half
// the font size wide, every other code point the full size; a line is size * 5 / 4 high;
// wrapping breaks between code points at the wrap width.

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Renderer.h"
#include "gui/Object.h"

namespace test_support {

class FakeTexture : public engine::Texture {
 public:
  enum class Kind { Emoji, Text, Shape, Image };
  FakeTexture(Kind kind, std::string key, int w, int h) : kind(kind), key(std::move(key)), w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }

  Kind kind;
  std::string key;  // glyph, text or path; empty for shapes
  engine::ShapeSpec shape;
  engine::TextStyle style;
  int wrapWidth = 0;

 private:
  int w_, h_;
};

struct DrawCall {
  enum class Type { Quad, Fan };
  Type type = Type::Quad;
  const FakeTexture* texture = nullptr;  // valid while the renderer lives (it caches)
  FakeTexture::Kind kind = FakeTexture::Kind::Emoji;
  int texW = 0, texH = 0;
  engine::Rect dst, src;  // Quad
  std::vector<engine::Vec2> pts, uvs;  // Fan
  engine::Affine toScreen;
  float alpha = 1;
  engine::Color tint;
  bool grey = false;

  // The destination's corners on screen (Quad).
  engine::Vec2 screenTopLeft() const { return toScreen.apply({dst.x, dst.y}); }
  engine::Vec2 screenBottomRight() const { return toScreen.apply({dst.x + dst.w, dst.y + dst.h}); }
};

class FakeRenderer : public engine::Renderer {
 public:
  using Kind = FakeTexture::Kind;

  engine::Vec2 logicalSize() const override { return {1280, 720}; }

  engine::TextureRef emoji(std::string_view glyph, int px) override {
    if (glyph.empty() || px <= 0 || missingGlyphs.count(std::string(glyph))) return nullptr;
    emojiSizesAsked.push_back(px);
    return cached(std::make_tuple(Kind::Emoji, std::string(glyph), px, 0), stats_.glyphsRasterised,
                  [&] { return std::make_shared<FakeTexture>(Kind::Emoji, std::string(glyph), px, px); });
  }

  engine::TextureRef text(std::string_view utf8, const engine::TextStyle& style, int wrapWidth) override {
    if (utf8.empty() || style.size <= 0) return nullptr;
    const std::string key = std::string(utf8) + "|" + style.font + "|" + std::to_string(style.size) + "|" +
                            std::to_string(int(style.align)) + "|" + std::to_string(style.bold) + "|" +
                            colourKey(style.color) + colourKey(style.outline) + std::to_string(style.outlineWidth);
    return cached(std::make_tuple(Kind::Text, key, wrapWidth, 0), stats_.textRasterised, [&] {
      const auto [w, h] = measure(utf8, style.size, wrapWidth);
      auto t = std::make_shared<FakeTexture>(Kind::Text, std::string(utf8), w, h);
      t->style = style;
      t->wrapWidth = wrapWidth;
      return t;
    });
  }

  engine::TextureRef shape(const engine::ShapeSpec& look, int w, int h) override {
    if (w <= 0 || h <= 0) return nullptr;
    for (auto& [known, tex] : shapes_)
      if (known == look && tex->width() == w && tex->height() == h) return tex;
    ++stats_.shapesRasterised;
    auto t = std::make_shared<FakeTexture>(Kind::Shape, "", w, h);
    t->shape = look;
    shapes_.emplace_back(look, t);
    return t;
  }

  engine::TextureRef image(std::string_view path) override {
    auto it = imageSizes.find(std::string(path));
    if (it == imageSizes.end()) return nullptr;
    return cached(std::make_tuple(Kind::Image, std::string(path), 0, 0), stats_.imagesLoaded, [&] {
      return std::make_shared<FakeTexture>(Kind::Image, std::string(path), int(it->second.x), int(it->second.y));
    });
  }

  void draw(const engine::Texture& tex, const engine::Rect& dst, const engine::Affine& toScreen, float alpha,
            engine::Color tint, const engine::Rect& src, bool grey) override {
    DrawCall c = record(tex, toScreen, alpha, grey);
    c.type = DrawCall::Type::Quad;
    c.dst = dst;
    c.src = src;
    c.tint = tint;
    calls.push_back(std::move(c));
  }

  void drawFan(const engine::Texture& tex, const std::vector<engine::Vec2>& pts, const std::vector<engine::Vec2>& uvs,
               const engine::Affine& toScreen, float alpha, bool grey) override {
    DrawCall c = record(tex, toScreen, alpha, grey);
    c.type = DrawCall::Type::Fan;
    c.pts = pts;
    c.uvs = uvs;
    calls.push_back(std::move(c));
  }

  void pushClip(const engine::Rect& r) override { clips.push_back(r); }
  void popClip() override {
    if (!clips.empty()) clips.pop_back();
  }
  void clear(engine::Color) override {}
  void present() override {}
  bool saveScreenshot(const std::string&) override { return false; }
  const engine::RenderStats& stats() const override { return stats_; }

  // Draws `obj` as the root would (identity transform, full alpha).
  void renderObject(gui::Object& obj) {
    gui::DrawContext ctx{*this, engine::Affine{}, 1.f, false};
    obj.render(ctx);
  }
  gui::DrawContext context(engine::Affine toScreen = {}, float alpha = 1, bool grey = false) {
    return gui::DrawContext{*this, toScreen, alpha, grey};
  }

  // The fake's text metrics (see the file comment), exposed so tests can state expectations.
  static std::pair<int, int> measure(std::string_view utf8, int size, int wrapWidth) {
    int lines = 1, lineW = 0, widest = 0;
    for (std::size_t i = 0; i < utf8.size();) {
      const unsigned char b = static_cast<unsigned char>(utf8[i]);
      const std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      const int w = b < 0x80 ? size / 2 : size;
      i += len;
      if (b == '\n') {
        widest = std::max(widest, lineW), lineW = 0, ++lines;
        continue;
      }
      if (wrapWidth > 0 && lineW > 0 && lineW + w > wrapWidth) widest = std::max(widest, lineW), lineW = 0, ++lines;
      lineW += w;
    }
    widest = std::max(widest, lineW);
    return {widest, lines * (size * 5 / 4)};
  }

  std::vector<DrawCall> calls;
  std::vector<engine::Rect> clips;
  std::vector<int> emojiSizesAsked;           // every emoji() call's pixel size, hits included
  std::map<std::string, engine::Vec2> imageSizes;  // PNG paths that "exist", with their sizes
  std::set<std::string> missingGlyphs;             // glyphs the "font" lacks

 private:
  using Key = std::tuple<Kind, std::string, int, int>;

  template <class Make>
  engine::TextureRef cached(Key key, long& counter, Make&& make) {
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    ++counter;
    auto t = make();
    cache_.emplace(std::move(key), t);
    return t;
  }

  DrawCall record(const engine::Texture& tex, const engine::Affine& toScreen, float alpha, bool grey) {
    ++stats_.drawCalls;
    DrawCall c;
    c.texture = dynamic_cast<const FakeTexture*>(&tex);
    if (c.texture) c.kind = c.texture->kind;
    c.texW = tex.width();
    c.texH = tex.height();
    c.toScreen = toScreen;
    c.alpha = alpha;
    c.grey = grey;
    return c;
  }

  static std::string colourKey(engine::Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ";";
  }

  std::map<Key, std::shared_ptr<FakeTexture>> cache_;
  std::vector<std::pair<engine::ShapeSpec, std::shared_ptr<FakeTexture>>> shapes_;
  engine::RenderStats stats_;
};

}  // namespace test_support
