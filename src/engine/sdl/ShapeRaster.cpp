#include "engine/sdl/ShapeRaster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl {

namespace {

// Premultiplied RGBA in 0..1, the working space of shading and blurring.
struct Px {
  float r = 0, g = 0, b = 0, a = 0;
};

Px premultiplied(Color c, float coverage) {
  const float a = c.a / 255.f * coverage;
  return {c.r / 255.f * a, c.g / 255.f * a, c.b / 255.f * a, a};
}

Px scaled(const Px& p, float k) { return {p.r * k, p.g * k, p.b * k, p.a * k}; }
float scaled(float c, float k) { return c * k; }

// What the blur's running sums need of a pixel (Px) or of a coverage (float).
void accumulate(Px& acc, const Px& p, float sign) {
  acc.r += sign * p.r, acc.g += sign * p.g, acc.b += sign * p.b, acc.a += sign * p.a;
}
void accumulate(float& acc, float c, float sign) { acc += sign * c; }

int toByte(float v) { return std::clamp(int(v + 0.5f), 0, 255); }

Color lerp(Color a, Color b, float t) {
  auto mix = [t](std::uint8_t x, std::uint8_t y) { return std::uint8_t(toByte(x + (y - x) * t)); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// A shaded pixel as the surface stores it (straight alpha); fully transparent ones take `rim`.
std::uint32_t toPixel(const Px& p, std::uint32_t rim) {
  const int a = toByte(p.a * 255.f);
  if (a == 0) return rim;
  const float k = 255.f / p.a;
  return packArgb(toByte(p.r * k), toByte(p.g * k), toByte(p.b * k), a);
}

// The shape's own box inside the canvas (inset by the blur margin).
struct Box {
  float x, y, w, h;
};

// A polygon's points live in the w x h canvas; a blur inset maps them into the smaller box.
std::vector<Vec2> pointsInBox(const std::vector<Vec2>& points, Box box, int w, int h) {
  std::vector<Vec2> pts;
  pts.reserve(points.size());
  for (Vec2 p : points) pts.push_back({box.x + p.x * box.w / w, box.y + p.y * box.h / h});
  return pts;
}

// Colours per pixel. A gradient varies along one axis only, so its colours are computed once
// per row or column up front rather than per pixel.
class Shader {
 public:
  Shader(const ShapeSpec& look, Box box, int width, int height)
      : stroke_(premultiplied(look.stroke, 1.f)),
        hasStroke_(look.strokeWidth > 0 && look.stroke.a > 0),
        strokeWidth_(hasStroke_ ? look.strokeWidth : 0.f),
        axis_(look.gradient) {
    const int steps = axis_ == GradientDir::Vertical ? height : axis_ == GradientDir::Horizontal ? width : 1;
    for (int i = 0; i < steps; ++i) {
      const float t = axis_ == GradientDir::Vertical     ? (i + 0.5f - box.y) / box.h
                      : axis_ == GradientDir::Horizontal ? (i + 0.5f - box.x) / box.w
                                                         : 0.f;
      const Color c = axis_ == GradientDir::None ? look.fill : lerp(look.fill, look.fill2, std::clamp(t, 0.f, 1.f));
      fill_.push_back(premultiplied(c, 1.f));
      const Color rim = hasStroke_ ? look.stroke : c;
      rim_.push_back(packArgb(rim.r, rim.g, rim.b, 0));
      inside_.push_back(toPixel(shade(fill_.back(), 1.f, 1.f), rim_.back()));
    }
  }

  float strokeWidth() const { return strokeWidth_; }
  // One colour all over (no stroke, no gradient): only the coverage varies.
  bool uniform() const { return !hasStroke_ && fill_.size() == 1; }

  // `outer`: coverage of the whole shape; `inner`: coverage of the part inside the stroke.
  Px shade(int x, int y, float outer, float inner) const { return shade(fill_[index(x, y)], outer, inner); }
  // A pixel wholly inside, as stored, and as shaded (what shade(x, y, 1, 1) gives).
  std::uint32_t inside(int x, int y) const { return inside_[index(x, y)]; }
  const Px& fill(int x, int y) const { return fill_[index(x, y)]; }
  // Colour carried by transparent pixels so filtering at the rim blends towards the edge colour.
  std::uint32_t rim(int x, int y) const { return rim_[index(x, y)]; }

 private:
  Px shade(const Px& fill, float outer, float inner) const {
    const Px f = scaled(fill, inner);
    if (!hasStroke_) return f;
    const Px s = scaled(stroke_, std::max(0.f, outer - inner));
    return {f.r + s.r, f.g + s.g, f.b + s.b, f.a + s.a};
  }
  std::size_t index(int x, int y) const {
    return std::size_t(axis_ == GradientDir::Vertical ? y : axis_ == GradientDir::Horizontal ? x : 0);
  }

  Px stroke_;
  bool hasStroke_;
  float strokeWidth_;
  GradientDir axis_;
  std::vector<Px> fill_;
  std::vector<std::uint32_t> rim_;
  std::vector<std::uint32_t> inside_;
};

float coverageOf(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.f, 1.f); }

// Signed distance (negative inside) from p to the shape's edge, relative to the box centre.
float sdRoundBox(float px, float py, float hx, float hy, float radius) {
  const float qx = std::abs(px) - (hx - radius), qy = std::abs(py) - (hy - radius);
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

// A first-order distance estimate: exact for circles, good to a fraction of a pixel at the edge.
float sdEllipse(float px, float py, float a, float b) {
  const float ux = px / a, uy = py / b, vx = px / (a * a), vy = py / (b * b);
  const float k0 = std::sqrt(ux * ux + uy * uy), k1 = std::sqrt(vx * vx + vy * vy);
  if (k1 <= 0) return -std::min(a, b);
  return k0 * (k0 - 1.f) / k1;
}

// Signed distance from the pixel centre (px, py) to the edge of a rect, round rect or ellipse.
float distance(const ShapeSpec& look, Box box, float px, float py) {
  const float hx = box.w / 2, hy = box.h / 2, cx = box.x + hx, cy = box.y + hy;
  switch (look.kind) {
    case ShapeKind::Ellipse: return sdEllipse(px - cx, py - cy, hx, hy);
    case ShapeKind::RoundRect:
      return sdRoundBox(px - cx, py - cy, hx, hy, std::clamp(look.cornerRadius, 0.f, std::min(hx, hy)));
    default: return sdRoundBox(px - cx, py - cy, hx, hy, 0);
  }
}

void shadeAnalytic(const ShapeSpec& look, const Shader& sh, Box box, std::vector<Px>& buf, int w, int h) {
  const float sw = sh.strokeWidth();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float d = distance(look, box, x + 0.5f, y + 0.5f);
      buf[std::size_t(y) * w + x] = sh.shade(x, y, coverageOf(d), coverageOf(d + sw));
    }
  }
}

// Coverage of an even-odd polygon, 4 sub-scanlines per row, exact span ends along x.
std::vector<float> polygonCoverage(const std::vector<Vec2>& pts, int w, int h) {
  std::vector<float> cov(std::size_t(w) * h, 0.f);
  std::vector<float> xs;
  constexpr int kSub = 4;
  for (int y = 0; y < h; ++y) {
    float* r = &cov[std::size_t(y) * w];
    for (int s = 0; s < kSub; ++s) {
      const float sy = y + (s + 0.5f) / kSub;
      xs.clear();
      for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        if ((a.y <= sy && sy < b.y) || (b.y <= sy && sy < a.y)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(xs.begin(), xs.end());
      for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
        const float x0 = std::clamp(xs[i], 0.f, float(w)), x1 = std::clamp(xs[i + 1], 0.f, float(w));
        for (int x = int(x0); x < w && x < x1; ++x)
          r[x] += (std::min(x1, x + 1.f) - std::max(x0, float(x))) / kSub;
      }
    }
  }
  return cov;
}

float distanceToOutline(const std::vector<Vec2>& pts, float px, float py) {
  float best = 1e30f;  // squared until the end
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    const float ex = b.x - a.x, ey = b.y - a.y, len2 = ex * ex + ey * ey;
    const float t = len2 > 0 ? std::clamp(((px - a.x) * ex + (py - a.y) * ey) / len2, 0.f, 1.f) : 0.f;
    const float dx = px - (a.x + t * ex), dy = py - (a.y + t * ey);
    best = std::min(best, dx * dx + dy * dy);
  }
  return std::sqrt(best);
}

void shadePolygon(const ShapeSpec& look, const Shader& sh, Box box, std::vector<Px>& buf, int w, int h) {
  if (look.points.size() < 3) return;
  const std::vector<Vec2> pts = pointsInBox(look.points, box, w, h);
  const std::vector<float> cov = polygonCoverage(pts, w, h);
  const float sw = sh.strokeWidth();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float outer = std::min(1.f, cov[std::size_t(y) * w + x]);
      if (outer <= 0) continue;
      const float px = x + 0.5f, py = y + 0.5f;
      const float inner = sw > 0 ? outer * std::clamp(distanceToOutline(pts, px, py) - sw + 0.5f, 0.f, 1.f) : outer;
      buf[std::size_t(y) * w + x] = sh.shade(x, y, outer, inner);
    }
  }
}

// Running-sum box passes of radius r. Each output is the running sum of the samples in
// [i - r, i + r] (those inside the image) times 1 / (2r + 1), the sum kept by adding the sample
// entering and subtracting the one leaving, in that order. The pass down runs every column at
// once, a row at a time, so memory is read in order and the columns share vector registers;
// each column's sum sees the same additions in the same order as a walk down it would.
template <class T>
void boxPassDown(std::vector<T>& img, std::vector<T>& tmp, std::vector<T>& acc, int w, int h, int r) {
  const float inv = 1.f / float(2 * r + 1);
  acc.assign(std::size_t(w), T{});
  auto add = [&](int y, float sign) {
    const T* in = &img[std::size_t(y) * w];
    for (int x = 0; x < w; ++x) accumulate(acc[std::size_t(x)], in[x], sign);
  };
  for (int y = 0; y < std::min(r, h); ++y) add(y, 1);
  for (int y = 0; y < h; ++y) {
    if (y + r < h) add(y + r, 1);
    T* out = &tmp[std::size_t(y) * w];
    for (int x = 0; x < w; ++x) out[x] = scaled(acc[std::size_t(x)], inv);
    if (y - r >= 0) add(y - r, -1);
  }
  img.swap(tmp);
}

// In tiles, so that reads and writes both stay within a few cache lines.
template <class T>
void transpose(const std::vector<T>& in, std::vector<T>& out, int w, int h) {
  constexpr int kTile = 16;
  for (int y0 = 0; y0 < h; y0 += kTile)
    for (int x0 = 0; x0 < w; x0 += kTile)
      for (int y = y0; y < std::min(h, y0 + kTile); ++y)
        for (int x = x0; x < std::min(w, x0 + kTile); ++x) out[std::size_t(x) * h + y] = in[std::size_t(y) * w + x];
}

// A pass along the rows. Coverage maps run it down their transpose; four-channel pixels are too
// big to transpose cheaply and keep one running sum along each row.
void boxPassAcross(std::vector<float>& img, std::vector<float>& tmp, std::vector<float>& acc, int w, int h, int r) {
  transpose(img, tmp, w, h);
  img.swap(tmp);
  boxPassDown(img, tmp, acc, h, w, r);
  transpose(img, tmp, h, w);
  img.swap(tmp);
}

void boxPassAcross(std::vector<Px>& img, std::vector<Px>& tmp, std::vector<Px>&, int w, int h, int r) {
  const float inv = 1.f / float(2 * r + 1);
  for (int y = 0; y < h; ++y) {
    const Px* in = &img[std::size_t(y) * w];
    Px* out = &tmp[std::size_t(y) * w];
    Px acc;
    for (int i = 0; i < std::min(r, w); ++i) accumulate(acc, in[i], 1);
    for (int i = 0; i < w; ++i) {
      if (i + r < w) accumulate(acc, in[i + r], 1);
      out[i] = scaled(acc, inv);
      if (i - r >= 0) accumulate(acc, in[i - r], -1);
    }
  }
  img.swap(tmp);
}

// Three box passes each way: about a Gaussian of the shape's blur.
template <class T>
void blurImage(std::vector<T>& img, int w, int h, int r) {
  std::vector<T> tmp(img.size()), acc;
  for (int pass = 0; pass < 3; ++pass) {
    boxPassAcross(img, tmp, acc, w, h, r);
    boxPassDown(img, tmp, acc, w, h, r);
  }
}

SurfacePtr toSurface(const std::vector<Px>& buf, const Shader& sh, int w, int h) {
  SurfacePtr out = makeSurface(w, h);
  if (!out) return nullptr;
  for (int y = 0; y < h; ++y) {
    std::uint32_t* r = row(*out, y);
    for (int x = 0; x < w; ++x) r[x] = toPixel(buf[std::size_t(y) * w + x], sh.rim(x, y));
  }
  return out;
}

// On each row of a convex shape the pixels wholly outside form the two ends and those wholly
// inside the middle, so only the edge pixels between them need shading one by one. The
// distance along a row falls to the shape's centre line and rises again, so each end is found
// by walking in from its side. `out` takes outside(x), edge(x, outer, inner) (the coverages
// shade() takes) and inside(x0, x1) for row y: the pixels the per-pixel path would give, to
// the bit.
template <class Out>
void walkRows(const ShapeSpec& look, const Shader& sh, Box box, int w, int h, Out&& out) {
  const float sw = sh.strokeWidth();
  for (int y = 0; y < h; ++y) {
    out.startRow(y);
    const auto d = [&](int x) { return distance(look, box, x + 0.5f, y + 0.5f); };
    const auto edge = [&](int x, float dist) { out.edge(x, coverageOf(dist), coverageOf(dist + sw)); };
    // From the left: outside, then edge pixels up to the first wholly inside.
    int x = 0;
    float dist = 0;
    for (; x < w && (dist = d(x)) >= 0.5f; ++x) out.outside(x);
    for (; x < w && (dist = d(x)) + sw > -0.5f; ++x) edge(x, dist);
    // From the right, the same, down to where the left walk stopped.
    int end = w;
    for (; end > x && (dist = d(end - 1)) >= 0.5f; --end) out.outside(end - 1);
    for (; end > x && (dist = d(end - 1)) + sw > -0.5f; --end) edge(end - 1, dist);
    out.inside(x, end);
  }
}

// Whether walkRows gives the same pixels as shading every one. True for rects and round
// rects. The ellipse's distance is an estimate that stops rising steadily deep inside a thin
// ellipse, so a stroke reaching that deep (wider than a quarter of the smaller axis) takes
// the per-pixel path.
bool walksInFromTheEnds(const ShapeSpec& look, const Shader& sh, Box box) {
  if (!(box.w > 0 && box.h > 0)) return false;
  switch (look.kind) {
    case ShapeKind::Rect:
    case ShapeKind::RoundRect: return true;
    case ShapeKind::Ellipse: return 2 * (sh.strokeWidth() + 0.5f) <= std::min(box.w, box.h) / 2;
    case ShapeKind::Polygon: break;
  }
  return false;
}

// Without a blur no float canvas is needed: the walk writes the surface itself.
SurfacePtr rasteriseConvex(const ShapeSpec& look, const Shader& sh, Box box, int w, int h) {
  SurfacePtr surface = makeSurface(w, h);
  if (!surface) return nullptr;
  struct {
    SDL_Surface& s;
    const Shader& sh;
    std::uint32_t* r = nullptr;
    int y = 0;
    void startRow(int row_) { y = row_, r = row(s, y); }
    void outside(int x) { r[x] = sh.rim(x, y); }
    void edge(int x, float outer, float inner) { r[x] = toPixel(sh.shade(x, y, outer, inner), sh.rim(x, y)); }
    void inside(int x0, int x1) {
      for (int x = x0; x < x1; ++x) r[x] = sh.inside(x, y);
    }
  } out{*surface, sh};
  walkRows(look, sh, box, w, h, out);
  return surface;
}

// The same walk into the float canvas a blur works on (which starts all clear).
void shadeConvex(const ShapeSpec& look, const Shader& sh, Box box, std::vector<Px>& buf, int w, int h) {
  struct {
    std::vector<Px>& buf;
    const Shader& sh;
    int w;
    Px* r = nullptr;
    int y = 0;
    void startRow(int row_) { y = row_, r = &buf[std::size_t(y) * w]; }
    void outside(int) {}
    void edge(int x, float outer, float inner) { r[x] = sh.shade(x, y, outer, inner); }
    void inside(int x0, int x1) {
      for (int x = x0; x < x1; ++x) r[x] = sh.fill(x, y);
    }
  } out{buf, sh, w};
  walkRows(look, sh, box, w, h, out);
}

// ---- soft shapes of one colour ----------------------------------------------------------
// A drop shadow or a glow is one colour whose coverage alone varies, so the blur works on the
// coverage only: a quarter of the work and memory of blurring four channels, and the colour
// comes out exactly the fill's instead of carrying the float noise of unpremultiplying.

SurfacePtr softUniformShape(const ShapeSpec& look, const Shader& sh, Box box, int w, int h, int radius) {
  std::vector<float> cov(std::size_t(w) * h, 0.f);
  if (look.kind == ShapeKind::Polygon) {
    const std::vector<Vec2> pts = pointsInBox(look.points, box, w, h);
    if (pts.size() >= 3) cov = polygonCoverage(pts, w, h);
    for (float& c : cov) c = std::min(1.f, c);
  } else {
    struct {
      std::vector<float>& cov;
      int w;
      float* r = nullptr;
      void startRow(int y) { r = &cov[std::size_t(y) * w]; }
      void outside(int) {}
      void edge(int x, float outer, float) { r[x] = outer; }
      void inside(int x0, int x1) { std::fill(r + x0, r + x1, 1.f); }
    } out{cov, w};
    walkRows(look, sh, box, w, h, out);
  }
  blurImage(cov, w, h, radius);
  SurfacePtr surface = makeSurface(w, h);
  if (!surface) return nullptr;
  const Color c = look.fill;
  const std::uint32_t rgb = packArgb(c.r, c.g, c.b, 0);
  for (int y = 0; y < h; ++y) {
    std::uint32_t* r = row(*surface, y);
    const float* in = &cov[std::size_t(y) * w];
    for (int x = 0; x < w; ++x) r[x] = rgb | (std::uint32_t(toByte(in[x] * c.a)) << 24);
  }
  return surface;
}

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.f; }

}  // namespace

ShapeSpec normalisedShape(const ShapeSpec& look) {
  ShapeSpec s = look;
  s.blur = finiteOr0(look.blur);
  s.cornerRadius = finiteOr0(look.cornerRadius);
  s.strokeWidth = finiteOr0(look.strokeWidth);
  std::erase_if(s.points, [](Vec2 p) { return !std::isfinite(p.x) || !std::isfinite(p.y); });
  for (Vec2& p : s.points) p = {std::clamp(p.x, -1e6f, 1e6f), std::clamp(p.y, -1e6f, 1e6f)};
  return s;
}

SurfacePtr rasteriseShape(const ShapeSpec& input, int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxShapeSide || height > kMaxShapeSide) return nullptr;
  const ShapeSpec look = normalisedShape(input);
  const int radius = look.blurBoxRadius();
  const float margin = std::min(float(look.blurMargin()), std::min(width, height) / 2.f);
  const Box box{margin, margin, width - 2 * margin, height - 2 * margin};
  const Shader shader(look, box, width, height);
  const bool walks = walksInFromTheEnds(look, shader, box);
  if (radius == 0 && walks) return rasteriseConvex(look, shader, box, width, height);
  if (radius > 0 && shader.uniform() && box.w > 0 && box.h > 0 && (look.kind == ShapeKind::Polygon || walks))
    return softUniformShape(look, shader, box, width, height, radius);
  std::vector<Px> buf(std::size_t(width) * height);
  if (box.w > 0 && box.h > 0) {
    if (look.kind == ShapeKind::Polygon)
      shadePolygon(look, shader, box, buf, width, height);
    else if (walks)
      shadeConvex(look, shader, box, buf, width, height);
    else
      shadeAnalytic(look, shader, box, buf, width, height);
  }
  if (radius > 0) blurImage(buf, width, height, radius);
  return toSurface(buf, shader, width, height);
}

}  // namespace engine::sdl
