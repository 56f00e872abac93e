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

// Colours per pixel. A gradient varies along one axis only, so its colours are computed once
// per row or column up front rather than per pixel.
class Shader {
 public:
  Shader(const ShapeSpec& spec, Box box, int width, int height)
      : stroke_(premultiplied(spec.stroke, 1.f)),
        hasStroke_(spec.strokeWidth > 0 && spec.stroke.a > 0),
        strokeWidth_(hasStroke_ ? spec.strokeWidth : 0.f),
        axis_(spec.gradient) {
    const int steps = axis_ == GradientDir::Vertical ? height : axis_ == GradientDir::Horizontal ? width : 1;
    for (int i = 0; i < steps; ++i) {
      const float t = axis_ == GradientDir::Vertical     ? (i + 0.5f - box.y) / box.h
                      : axis_ == GradientDir::Horizontal ? (i + 0.5f - box.x) / box.w
                                                         : 0.f;
      const Color c = axis_ == GradientDir::None ? spec.fill : lerp(spec.fill, spec.fill2, std::clamp(t, 0.f, 1.f));
      fill_.push_back(premultiplied(c, 1.f));
      const Color rim = hasStroke_ ? spec.stroke : c;
      rim_.push_back(packArgb(rim.r, rim.g, rim.b, 0));
      inside_.push_back(toPixel(shade(fill_.back(), 1.f, 1.f), rim_.back()));
    }
  }

  float strokeWidth() const { return strokeWidth_; }

  // `outer`: coverage of the whole shape; `inner`: coverage of the part inside the stroke.
  Px shade(int x, int y, float outer, float inner) const { return shade(fill_[index(x, y)], outer, inner); }
  // A pixel wholly inside, as stored.
  std::uint32_t inside(int x, int y) const { return inside_[index(x, y)]; }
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
float distance(const ShapeSpec& spec, Box box, float px, float py) {
  const float hx = box.w / 2, hy = box.h / 2, cx = box.x + hx, cy = box.y + hy;
  switch (spec.kind) {
    case ShapeKind::Ellipse: return sdEllipse(px - cx, py - cy, hx, hy);
    case ShapeKind::RoundRect:
      return sdRoundBox(px - cx, py - cy, hx, hy, std::clamp(spec.cornerRadius, 0.f, std::min(hx, hy)));
    default: return sdRoundBox(px - cx, py - cy, hx, hy, 0);
  }
}

void shadeAnalytic(const ShapeSpec& spec, const Shader& sh, Box box, std::vector<Px>& buf, int w, int h) {
  const float sw = sh.strokeWidth();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float d = distance(spec, box, x + 0.5f, y + 0.5f);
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

void shadePolygon(const ShapeSpec& spec, const Shader& sh, Box box, std::vector<Px>& buf, int w, int h) {
  if (spec.points.size() < 3) return;
  // Points live in the w x h canvas; a blur inset maps them into the smaller box.
  std::vector<Vec2> pts;
  pts.reserve(spec.points.size());
  for (Vec2 p : spec.points) pts.push_back({box.x + p.x * box.w / w, box.y + p.y * box.h / h});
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

// One running-sum box pass of radius r along rows (stride 1) or columns (stride w).
void boxPass(std::vector<Px>& buf, std::vector<Px>& tmp, int len, int lines, std::size_t step, std::size_t lineStep,
             int r) {
  const float inv = 1.f / float(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    const std::size_t base = l * lineStep;
    Px acc;
    auto add = [&](int i, float sign) {
      if (i < 0 || i >= len) return;
      const Px& p = buf[base + i * step];
      acc.r += sign * p.r, acc.g += sign * p.g, acc.b += sign * p.b, acc.a += sign * p.a;
    };
    for (int i = -r; i < r; ++i) add(i, 1);
    for (int i = 0; i < len; ++i) {
      add(i + r, 1);
      tmp[base + i * step] = {acc.r * inv, acc.g * inv, acc.b * inv, acc.a * inv};
      add(i - r, -1);
    }
  }
  buf.swap(tmp);
}

void blur(std::vector<Px>& buf, int w, int h, int r) {
  std::vector<Px> tmp(buf.size());
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(buf, tmp, w, h, 1, std::size_t(w), r);
    boxPass(buf, tmp, h, w, std::size_t(w), 1, r);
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

// Without a blur no float canvas is needed: on each row of a convex shape the pixels wholly
// outside form the two ends and those wholly inside the middle, so only the edge pixels between
// them are shaded one by one; the ends take the rim colour and the middle the fill's (both as
// the per-pixel path gives them, to the bit). The distance along a row falls to the shape's
// centre line and rises again, so each end is found by walking in from its side.
// Whether rasteriseConvex gives the same pixels as shading every one. True for rects and round
// rects. The ellipse's distance is an estimate that stops rising steadily deep inside a thin
// ellipse, so a stroke reaching that deep (wider than a quarter of the smaller axis) takes
// the per-pixel path.
bool walksInFromTheEnds(const ShapeSpec& spec, const Shader& sh, Box box) {
  if (!(box.w > 0 && box.h > 0)) return false;
  switch (spec.kind) {
    case ShapeKind::Rect:
    case ShapeKind::RoundRect: return true;
    case ShapeKind::Ellipse: return 2 * (sh.strokeWidth() + 0.5f) <= std::min(box.w, box.h) / 2;
    case ShapeKind::Polygon: break;
  }
  return false;
}

SurfacePtr rasteriseConvex(const ShapeSpec& spec, const Shader& sh, Box box, int w, int h) {
  SurfacePtr out = makeSurface(w, h);
  if (!out) return nullptr;
  const float sw = sh.strokeWidth();
  for (int y = 0; y < h; ++y) {
    std::uint32_t* r = row(*out, y);
    const auto d = [&](int x) { return distance(spec, box, x + 0.5f, y + 0.5f); };
    const auto edge = [&](int x, float dist) { r[x] = toPixel(sh.shade(x, y, coverageOf(dist), coverageOf(dist + sw)), sh.rim(x, y)); };
    // From the left: outside, then edge pixels up to the first wholly inside.
    int x = 0;
    float dist = 0;
    for (; x < w && (dist = d(x)) >= 0.5f; ++x) r[x] = sh.rim(x, y);
    for (; x < w && (dist = d(x)) + sw > -0.5f; ++x) edge(x, dist);
    // From the right, the same, down to where the left walk stopped.
    int end = w;
    for (; end > x && (dist = d(end - 1)) >= 0.5f; --end) r[end - 1] = sh.rim(end - 1, y);
    for (; end > x && (dist = d(end - 1)) + sw > -0.5f; --end) edge(end - 1, dist);
    for (; x < end; ++x) r[x] = sh.inside(x, y);
  }
  return out;
}

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.f; }

}  // namespace

ShapeSpec normalisedShape(const ShapeSpec& spec) {
  ShapeSpec s = spec;
  s.blur = finiteOr0(spec.blur);
  s.cornerRadius = finiteOr0(spec.cornerRadius);
  s.strokeWidth = finiteOr0(spec.strokeWidth);
  std::erase_if(s.points, [](Vec2 p) { return !std::isfinite(p.x) || !std::isfinite(p.y); });
  for (Vec2& p : s.points) p = {std::clamp(p.x, -1e6f, 1e6f), std::clamp(p.y, -1e6f, 1e6f)};
  return s;
}

SurfacePtr rasteriseShape(const ShapeSpec& input, int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxShapeSide || height > kMaxShapeSide) return nullptr;
  const ShapeSpec spec = normalisedShape(input);
  const int radius = spec.blurBoxRadius();
  const float margin = std::min(float(spec.blurMargin()), std::min(width, height) / 2.f);
  const Box box{margin, margin, width - 2 * margin, height - 2 * margin};
  const Shader shader(spec, box, width, height);
  if (radius == 0 && walksInFromTheEnds(spec, shader, box)) return rasteriseConvex(spec, shader, box, width, height);
  std::vector<Px> buf(std::size_t(width) * height);
  if (box.w > 0 && box.h > 0) {
    if (spec.kind == ShapeKind::Polygon)
      shadePolygon(spec, shader, box, buf, width, height);
    else
      shadeAnalytic(spec, shader, box, buf, width, height);
  }
  if (radius > 0) blur(buf, width, height, radius);
  return toSurface(buf, shader, width, height);
}

}  // namespace engine::sdl
