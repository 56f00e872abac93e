#pragma once
// The renderer the frame loop hands its clients while it records a frame: art is made (and
// cached) by the real renderer as ever, while draws and clips go into a DrawList to be drawn
// afterwards, or not at all when the frame on screen already shows them (see DrawList).
// Clearing and presenting are the frame loop's; the screen's read-backs are the real renderer's.

#include "engine/DrawList.h"
#include "engine/Renderer.h"

namespace engine {

class RecordingRenderer final : public Renderer {
 public:
  RecordingRenderer(Renderer& target, DrawList& list) : target_(target), list_(list) {}

  Vec2 logicalSize() const override { return target_.logicalSize(); }
  TextureRef emoji(std::string_view glyph, int pixelSize) override { return target_.emoji(glyph, pixelSize); }
  TextureRef text(std::string_view utf8, const TextStyle& style, int wrapWidth) override {
    return target_.text(utf8, style, wrapWidth);
  }
  TextureRef shape(const ShapeSpec& look, int width, int height) override { return target_.shape(look, width, height); }
  TextureRef image(std::string_view path) override { return target_.image(path); }

  void draw(const Texture& tex, const Rect& dst, const Affine& toScreen, float alpha, Color tint = {},
            const Rect& src = {}, bool grey = false) override {
    list_.draw(tex, dst, toScreen, alpha, tint, src, grey);
  }
  void drawFan(const Texture& tex, const std::vector<Vec2>& pts, const std::vector<Vec2>& uvs, const Affine& toScreen,
               float alpha, bool grey = false) override {
    list_.drawFan(tex, pts, uvs, toScreen, alpha, grey);
  }
  void pushClip(const Rect& screenRect) override { list_.pushClip(screenRect); }
  void popClip() override { list_.popClip(); }

  // The frame loop clears and presents the real renderer itself.
  void clear(Color) override {}
  void present() override {}
  bool saveScreenshot(const std::string& path) override { return target_.saveScreenshot(path); }
  const RenderStats& stats() const override { return target_.stats(); }
  Color readPixel(int x, int y) const override { return target_.readPixel(x, y); }
  bool vsyncActive() const override { return target_.vsyncActive(); }

 private:
  Renderer& target_;
  DrawList& list_;
};

}  // namespace engine
