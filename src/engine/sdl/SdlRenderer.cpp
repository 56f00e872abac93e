#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/sdl/CacheKeys.h"
#include "engine/sdl/EmojiRaster.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/QuadBlitter.h"
#include "engine/sdl/SdlTexture.h"
#include "engine/sdl/ShapeRaster.h"
#include "engine/sdl/TextRaster.h"
#include "engine/sdl/TextureCache.h"

namespace engine::sdl {

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
// Vertices farther out than this come from a broken transform; such quads are skipped.
constexpr float kMaxCoordinate = 1e6f;

using RendererHandle = std::shared_ptr<SDL_Renderer>;

RendererHandle makeHandle(SDL_Renderer* r) {
  return r ? RendererHandle(r, [](SDL_Renderer* p) { SDL_DestroyRenderer(p); }) : nullptr;
}

SDL_Vertex vertex(Vec2 p, SDL_Color c, float u, float v) { return {{p.x, p.y}, c, {u, v}}; }

bool sane(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) < kMaxCoordinate && std::abs(p.y) < kMaxCoordinate;
}
bool sane(const SDL_Vertex& v) { return sane(Vec2{v.position.x, v.position.y}); }

// Vertex colour for a draw: tint times alpha; alpha 0 (nothing visible) when out of range.
SDL_Color modulation(Color tint, float alpha) {
  const float a = std::isfinite(alpha) ? std::clamp(alpha, 0.f, 1.f) : 0.f;
  return {tint.r, tint.g, tint.b, Uint8(std::lround(a * tint.a))};
}

class SdlRenderer final : public Renderer {
 public:
  SdlRenderer(RendererHandle renderer, SurfacePtr target, const RendererConfig& config, Log& log)
      : log_(log),
        target_(std::move(target)),
        renderer_(std::move(renderer)),
        width_(config.width),
        height_(config.height),
        fonts_(config.textFont.empty() ? FI_FONT_TEXT : config.textFont,
               config.emojiFont.empty() ? FI_FONT_EMOJI : config.emojiFont, log) {
    SDL_RendererInfo info{};
    // An off-screen target has no display to wait for, whatever the renderer's flags say.
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
      vsync_ = !target_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
      software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  }

  Vec2 logicalSize() const override { return {float(width_), float(height_)}; }

  TextureRef emoji(std::string_view glyph, int pixelSize) override {
    if (glyph.empty()) return nullptr;
    return cached(glyphs_, GlyphKey{std::string(glyph), pixelSize}, stats_.glyphsRasterised,
                  [&] { return rasteriseEmoji(fonts_.emoji(), glyph, pixelSize); });
  }

  TextureRef text(std::string_view utf8, const TextStyle& style, int wrapWidth) override {
    if (utf8.empty()) return nullptr;
    TextKey key{std::string(utf8), style, std::max(0, wrapWidth)};
    key.style.font = std::to_string(FontCache::resolveFace(style.font));  // aliases share entries
    if (style.outline.a == 0 || style.outlineWidth <= 0) key.style.outline = {0, 0, 0, 0}, key.style.outlineWidth = 0;
    return cached(text_, std::move(key), stats_.textRasterised,
                  [&] { return rasteriseText(fonts_, utf8, style, std::max(0, wrapWidth)); });
  }

  TextureRef shape(const ShapeSpec& look, int width, int height) override {
    if (width <= 0 || height <= 0) return nullptr;
    ShapeKey key{normalisedShape(look), width, height};
    return cached(shapes_, std::move(key), stats_.shapesRasterised,
                  [&] { return rasteriseShape(look, width, height); });
  }

  TextureRef image(std::string_view path) override {
    if (auto* hit = images_.find(std::string(path), frame_)) return *hit;
    std::shared_ptr<SdlTexture> tex = SdlTexture::create(renderer_, loadImage(std::string(path)));
    if (tex) ++stats_.imagesLoaded;
    images_.insert(std::string(path), tex, frame_);
    return tex;
  }

  void draw(const Texture& texture, const Rect& dst, const Affine& toScreen, float alpha, Color tint, const Rect& src,
            bool grey) override {
    const SDL_Color color = modulation(tint, alpha);
    if (color.a == 0 || clippedAway()) return;
    const auto* tex = dynamic_cast<const SdlTexture*>(&texture);
    if (!tex || !tex->madeBy(renderer_.get())) return;
    SDL_Texture* sdlTex = target_ ? nullptr : tex->get(renderer_.get(), grey);
    if (!target_ && !sdlTex) return;
    tex->markUsed(frame_);
    const Vec2 corners[4] = {toScreen.apply({dst.x, dst.y}), toScreen.apply({dst.x + dst.w, dst.y}),
                             toScreen.apply({dst.x + dst.w, dst.y + dst.h}), toScreen.apply({dst.x, dst.y + dst.h})};
    if (offScreen(corners)) return;
    const bool wholeTexture = !(src.w > 0 && src.h > 0);
    if (target_) {
      drawOnCpu(*tex, corners, wholeTexture ? Rect{0, 0, float(tex->width()), float(tex->height())} : src, color,
                grey);
      return;
    }
    Rect uv{0, 0, 1, 1};
    if (!wholeTexture) {
      const float tw = float(tex->width()), th = float(tex->height());
      uv = {src.x / tw, src.y / th, src.w / tw, src.h / th};
    }
    const bool magnified = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y) >
                               1.5f * std::abs(uv.w) * tex->width() ||
                           std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y) >
                               1.5f * std::abs(uv.h) * tex->height();
    submitQuad(sdlTex, corners, uv, color, magnified);
  }

  void drawFan(const Texture& texture, const std::vector<Vec2>& pts, const std::vector<Vec2>& uvs,
               const Affine& toScreen, float alpha, bool grey) override {
    const SDL_Color color = modulation({}, alpha);
    if (color.a == 0 || clippedAway() || pts.size() < 3 || uvs.size() != pts.size()) return;
    const auto* tex = dynamic_cast<const SdlTexture*>(&texture);
    SDL_Texture* sdlTex = tex ? tex->get(renderer_.get(), grey) : nullptr;
    if (!sdlTex) return;
    tex->markUsed(frame_);
    std::vector<SDL_Vertex> verts;
    verts.reserve(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) verts.push_back(vertex(toScreen.apply(pts[i]), color, uvs[i].x, uvs[i].y));
    std::vector<int> indices;
    for (int i = 1; i + 1 < int(pts.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    submit(sdlTex, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
  }

  void pushClip(const Rect& r) override {
    SDL_Rect next{int(std::floor(r.x)), int(std::floor(r.y)), 0, 0};
    next.w = std::max(0, int(std::ceil(r.x + r.w)) - next.x);
    next.h = std::max(0, int(std::ceil(r.y + r.h)) - next.y);
    if (!std::isfinite(r.x + r.y + r.w + r.h)) next = {0, 0, 0, 0};
    if (!clips_.empty()) {
      SDL_Rect both{};
      if (!SDL_IntersectRect(&clips_.back(), &next, &both)) both = {0, 0, 0, 0};
      next = both;
    }
    clips_.push_back(next);
    applyClip();
  }

  void popClip() override {
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip();
  }

  // Clears the whole target; clips do not apply to it. Off-screen the clear is put off, row
  // by row, until something is drawn there (see DeferredClear).
  void clear(Color c) override {
    if (target_) {
      pendingClear_.begin(*target_, packArgb(c.r, c.g, c.b, c.a));
      return;
    }
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_.get());
  }

  void present() override {
    if (!clips_.empty()) {
      // A pushClip without its popClip would clip every later frame; start each frame clean.
      log_.warning("renderer: " + std::to_string(clips_.size()) + " clip(s) still pushed at present");
      clips_.clear();
      applyClip();
    }
    settleOffScreen();
    SDL_RenderPresent(renderer_.get());
    ++frame_;
    ++stats_.framesPresented;
    text_.trim(frame_), glyphs_.trim(frame_), shapes_.trim(frame_), images_.trim(frame_);
  }

  bool saveScreenshot(const std::string& path) override {
    settleOffScreen();
    SurfacePtr windowPixels;
    SDL_Surface* frame = target_.get();
    if (!frame) {
      windowPixels = readWindow();
      frame = windowPixels.get();
    }
    if (frame && IMG_SavePNG(frame, path.c_str()) == 0) return true;
    log_.error("screenshot could not be written to " + path + ": " + SDL_GetError());
    return false;
  }

  const RenderStats& stats() const override { return stats_; }

  Color readPixel(int x, int y) const override {
    if (!target_ || x < 0 || y < 0 || x >= target_->w || y >= target_->h) return {0, 0, 0, 0};
    Color c;
    const std::uint32_t pixel = pendingClear_.due(y) ? pendingClear_.pixel() : row(*target_, y)[x];
    SDL_GetRGBA(pixel, target_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

  bool vsyncActive() const override { return vsync_; }

 private:
  // Looks `key` up in `cache`, rasterising (and counting) on a miss; failures are cached too.
  template <class Cache, class Key, class Make>
  TextureRef cached(Cache& cache, Key key, long& counter, Make&& make) {
    if (auto* hit = cache.find(key, frame_)) return *hit;
    ++counter;
    std::shared_ptr<SdlTexture> tex = SdlTexture::create(renderer_, make());
    cache.insert(std::move(key), tex, frame_);
    return tex;
  }

  SurfacePtr loadImage(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    SurfacePtr argb = loaded ? toArgb(*loaded) : nullptr;
    if (!argb) {
      log_.error("image could not be loaded: " + path + " (" + IMG_GetError() + ")");
      return nullptr;
    }
    bleedEdges(*argb);
    return argb;
  }

  // Corners in order top-left, top-right, bottom-right, bottom-left of the texture's `uv` box.
  void submitQuad(SDL_Texture* tex, const Vec2 (&c)[4], const Rect& uv, SDL_Color color, bool magnified) {
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    const SDL_Vertex quad[5] = {vertex(c[0], color, u0, v0), vertex(c[1], color, u1, v0), vertex(c[2], color, u1, v1),
                                vertex(c[3], color, u0, v1),
                                vertex((c[0] + c[2]) * 0.5f, color, (u0 + u1) / 2, (v0 + v1) / 2)};
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    static constexpr int kFanIndices[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    // The software renderer turns a rectangular quad into a scaled blit, which clips in whole
    // source pixels: a texture stretched far beyond its size under a narrow clip would shift or
    // vanish. Four triangles around the centre are not taken for a rectangle and are clipped
    // per pixel instead.
    if (software_ && !clips_.empty() && magnified)
      submit(tex, quad, 5, kFanIndices, 12);
    else
      submit(tex, quad, 4, kQuadIndices, 6);
  }

  void submit(SDL_Texture* tex, const SDL_Vertex* verts, int count, const int* indices, int indexCount) {
    if (!std::all_of(verts, verts + count, [](const SDL_Vertex& v) { return sane(v); })) return;
    settleOffScreen();
    SDL_RenderGeometry(renderer_.get(), tex, verts, count, indices, indexCount);
    flushOffScreen();
    ++stats_.drawCalls;
  }

  // Off-screen quads are drawn by our own blitter straight into the frame (see QuadBlitter).
  void drawOnCpu(const SdlTexture& tex, const Vec2 (&corners)[4], const Rect& src, SDL_Color color, bool grey) {
    for (const Vec2& c : corners)
      if (!sane(c)) return;
    QuadDraw quad;
    quad.texture = &tex.pixels(grey);
    quad.opaque = tex.opaque();
    quad.rows = tex.rowSpans();
    quad.src = src;
    std::copy(std::begin(corners), std::end(corners), quad.corners);
    quad.modulation = color;
    if (src == Rect{0, 0, float(tex.width()), float(tex.height())}) useSteadyCopy(tex, quad, grey);
    blitter_.draw(*target_, drawArea(), quad, pendingClear_);
    ++stats_.drawCalls;
  }

  // An upright quad drawn within half a pixel of the texture's size is drawn at that size. One
  // drawn upright at another size, or turned, the same way on frames running is drawn from a
  // copy filtered once that way (see SteadyCopies), at whole pixels. Either way its texels are
  // copied rather than filtered every frame.
  void useSteadyCopy(const SdlTexture& tex, QuadDraw& quad, bool grey) {
    Vec2* c = quad.corners;
    const Vec2 across = c[1] - c[0], down = c[3] - c[0];
    if (upright(across, down))
      useUprightCopy(tex, quad, grey, across, down);
    else
      useTurnedCopy(tex, quad, grey, across, down);
  }

  void useUprightCopy(const SdlTexture& tex, QuadDraw& quad, bool grey, Vec2 across, Vec2 down) {
    const long w = std::lround(across.x), h = std::lround(down.y);
    if (w < 1 || h < 1 || w > kMaxShapeSide || h > kMaxShapeSide) return;
    if (w != tex.width() || h != tex.height()) {
      const SteadyCopies::Key key{int(w), int(h), {}, {}, grey};
      const auto copy = tex.copies().find(key, frame_, stats_.texturesCopied,
                                          [&] { return drawnCopy(quad, {0, 0}, across, down, int(w), int(h)); });
      if (!copy) return;
      useCopy(quad, *copy);
    }
    placeUpright(quad, quad.corners[0], int(w), int(h));
  }

  // A w x h copy of the quad's texels filtered as a draw with its first corner at `origin`
  // and these sides would filter them: what the frames before the copy showed.
  SurfacePtr drawnCopy(const QuadDraw& quad, Vec2 origin, Vec2 across, Vec2 down, int w, int h) {
    SurfacePtr pixels = makeSurface(w, h);
    if (!pixels) return nullptr;
    QuadDraw q = quad;
    q.corners[0] = origin, q.corners[1] = origin + across, q.corners[3] = origin + down;
    q.corners[2] = origin + across + down;
    q.replace = true;
    DeferredClear none;
    blitter_.draw(*pixels, {0, 0, w, h}, q, none);
    return pixels;
  }

  void useTurnedCopy(const SdlTexture& tex, QuadDraw& quad, bool grey, Vec2 across, Vec2 down) {
    if (!(std::abs(across.x * down.y - across.y * down.x) >= 1)) return;  // under a pixel: not worth a copy
    // The copy covers the pixels whose centres the quad covers when its first corner sits on
    // a pixel corner: [x0, x1) x [y0, y1) from there.
    const float xs[4] = {0, across.x, down.x, across.x + down.x}, ys[4] = {0, across.y, down.y, across.y + down.y};
    const auto firstPixel = [](float v) { return int(std::ceil(v - 0.5f)); };
    const int x0 = firstPixel(*std::min_element(xs, xs + 4)), x1 = firstPixel(*std::max_element(xs, xs + 4));
    const int y0 = firstPixel(*std::min_element(ys, ys + 4)), y1 = firstPixel(*std::max_element(ys, ys + 4));
    const int w = x1 - x0, h = y1 - y0;
    if (w < 1 || h < 1 || w > kMaxShapeSide || h > kMaxShapeSide) return;
    const SteadyCopies::Key key{w, h, across, down, grey};
    const auto copy = tex.copies().find(key, frame_, stats_.texturesCopied, [&] {
      return drawnCopy(quad, {float(-x0), float(-y0)}, across, down, w, h);
    });
    if (!copy) return;
    useCopy(quad, *copy);
    const Vec2 at{std::round(quad.corners[0].x) + float(x0), std::round(quad.corners[0].y) + float(y0)};
    placeUpright(quad, at, w, h);
  }

  static void useCopy(QuadDraw& quad, const SteadyCopies::View& copy) {
    quad.texture = copy.pixels;
    quad.rows = copy.rows;
    quad.opaque = copy.opaque;
    quad.src = {0, 0, float(copy.pixels->w), float(copy.pixels->h)};
  }

  static void placeUpright(QuadDraw& quad, Vec2 at, int w, int h) {
    quad.corners[0] = at;
    quad.corners[1] = {at.x + float(w), at.y};
    quad.corners[2] = {at.x + float(w), at.y + float(h)};
    quad.corners[3] = {at.x, at.y + float(h)};
  }

  // The part of the frame drawing may touch: the surface, within the current clip.
  SDL_Rect drawArea() const {
    const SDL_Rect frame{0, 0, target_->w, target_->h};
    if (clips_.empty()) return frame;
    SDL_Rect area{};
    if (!SDL_IntersectRect(&frame, &clips_.back(), &area)) area = {0, 0, 0, 0};
    return area;
  }

  // What SDL draws into the off-screen frame must land on a cleared frame, and before our
  // blitter draws over it.
  void settleOffScreen() {
    if (target_) pendingClear_.settleAll(*target_);
  }
  void flushOffScreen() {
    if (target_) SDL_RenderFlush(renderer_.get());
  }

  // Most of a level's content lies in the views not shown; quads wholly outside the surface
  // (or the current clip) cost nothing.
  bool offScreen(const Vec2 (&c)[4]) const {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    SDL_Rect area{0, 0, width_, height_};
    if (!clips_.empty()) area = clips_.back();
    return x1 <= float(area.x) || y1 <= float(area.y) || x0 >= float(area.x + area.w) || y0 >= float(area.y + area.h);
  }

  bool clippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

  void applyClip() { SDL_RenderSetClipRect(renderer_.get(), clips_.empty() ? nullptr : &clips_.back()); }

  // The whole window at its output resolution. SDL reads only the letterboxed viewport and,
  // given the full output rectangle, writes it at its place; the bars stay black.
  SurfacePtr readWindow() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) return nullptr;
    SurfacePtr s = makeSurface(w, h, packArgb(0, 0, 0, 255));
    const SDL_Rect all{0, 0, w, h};
    if (s && SDL_RenderReadPixels(renderer_.get(), &all, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0)
      return nullptr;
    return s;
  }

  // Declaration order is teardown order reversed: the caches free their textures first, then
  // the fonts close, then the SDL renderer goes, and the surface it drew into last.
  Log& log_;
  SurfacePtr target_;  // the off-screen frame; null with a window
  RendererHandle renderer_;
  int width_, height_;
  bool vsync_ = false;
  bool software_ = true;
  FontCache fonts_;
  TextureCache<TextKey, SdlTexture, TextKeyHash> text_{64 * kMiB};
  TextureCache<GlyphKey, SdlTexture, GlyphKeyHash> glyphs_{64 * kMiB};
  TextureCache<ShapeKey, SdlTexture, ShapeKeyHash> shapes_{128 * kMiB};
  TextureCache<std::string, SdlTexture> images_{128 * kMiB};
  std::vector<SDL_Rect> clips_;
  QuadBlitter blitter_;
  DeferredClear pendingClear_;
  long frame_ = 0;
  RenderStats stats_;
};

RendererHandle windowRenderer(SDL_Window* window, const RendererConfig& config, Log& log) {
  const Uint32 flags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  RendererHandle r = makeHandle(SDL_CreateRenderer(window, -1, flags));
  if (!r) {
    log.warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    r = makeHandle(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  }
  if (r && SDL_RenderSetLogicalSize(r.get(), config.width, config.height) != 0)
    log.warning(std::string("logical size not set: ") + SDL_GetError());
  return r;
}

}  // namespace

std::unique_ptr<Renderer> createRenderer(const RendererConfig& config, Log& log) {
  if (config.width <= 0 || config.height <= 0) {
    log.error("renderer: invalid size " + std::to_string(config.width) + "x" + std::to_string(config.height));
    return nullptr;
  }
  if (config.window) {
    if (RendererHandle r = windowRenderer(static_cast<SDL_Window*>(config.window), config, log))
      return std::make_unique<SdlRenderer>(std::move(r), nullptr, config, log);
    log.error(std::string("no renderer for the window, drawing off-screen: ") + SDL_GetError());
  }
  SurfacePtr target = makeSurface(config.width, config.height, packArgb(0, 0, 0, 255));
  RendererHandle r = target ? makeHandle(SDL_CreateSoftwareRenderer(target.get())) : nullptr;
  if (!r) {
    log.error(std::string("off-screen renderer could not be made: ") + SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(std::move(r), std::move(target), config, log);
}

}  // namespace engine::sdl
