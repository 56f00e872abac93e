#include "engine/sdl/QuadBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/sdl/Blend.h"
#include "engine/sdl/Surface.h"

namespace engine::sdl {

namespace {

using u32 = std::uint32_t;

using blend::div255;
using blend::fade;
using blend::kRedBlue;
using blend::over;
using blend::overSpan;

// A quad side this close to the texels it shows counts as unscaled (float noise of transforms).
constexpr double kUnscaledSlack = 1e-3;

// stays opaque.
inline u32 mix(u32 a, u32 b, u32 w) {
  const u32 iw = 256 - w;
  const u32 rb = (((a & kRedBlue) * iw + (b & kRedBlue) * w) >> 8) & kRedBlue;
  const u32 ag = ((((a >> 8) & kRedBlue) * iw + ((b >> 8) & kRedBlue) * w) >> 8) & kRedBlue;
  return rb | (ag << 8);
}

// The draw's tint and alpha, multiplied into texels.
struct Paint {
  explicit Paint(SDL_Color m)
      : r(m.r), g(m.g), b(m.b), a(m.a), tinted(m.r != 255 || m.g != 255 || m.b != 255), faded(m.a != 255) {}
  bool plain() const { return !tinted && !faded; }
  u32 apply(u32 p) const {
    if (!tinted) return faded ? fade(p, a) : p;
    const u32 alpha = faded ? div255((p >> 24) * a) : p >> 24;
    return (alpha << 24) | (div255(((p >> 16) & 0xff) * r) << 16) | (div255(((p >> 8) & 0xff) * g) << 8) |
           div255((p & 0xff) * b);
  }
  u32 r, g, b, a;
  bool tinted, faded;
};

// Texels [lo, hi] of one axis that a source range [start, start + length) touches.
struct Span {
  int lo, hi;
};

Span texels(double start, double length, int size) {
  const double first = std::max(0.0, std::floor(start));
  const double last = std::min(double(size - 1), std::ceil(start + length) - 1);
  if (!(first <= last)) return {0, -1};
  return {int(first), int(last)};
}

// The first pixel whose centre is at or after `edge`.
int firstPixel(double edge) { return int(std::ceil(std::clamp(edge, -1e7, 1e7) - 0.5)); }

// Bilinear taps of texel coordinate t (texel centres at i + 0.5), clamped to the span.
template <class Tap>
Tap tapAt(double t, Span s) {
  t -= 0.5;
  const double f = std::floor(t);
  if (!(f >= s.lo)) return {s.lo, s.lo, 0};
  if (f >= s.hi) return {s.hi, s.hi, 0};
  const int i = int(f);
  return {i, i + 1, unsigned((t - f) * 256)};
}

constexpr double kOne = 65536.0;

// Bilinear taps of a 16.16 texel coordinate already less half a texel, clamped to the span.
template <class Tap>
Tap fixedTap(std::int64_t f, Span s) {
  const std::int64_t i = f >> 16;
  if (i < s.lo) return {s.lo, s.lo, 0};
  if (i >= s.hi) return {s.hi, s.hi, 0};
  return {int(i), int(i) + 1, unsigned((f >> 8) & 0xff)};
}

// Narrows [lo, hi) to the integers k with 0 <= a + d * k < 1.
void keepInside(double a, double d, int& lo, int& hi) {
  if (d == 0) {
    if (!(a >= 0 && a < 1)) hi = lo;
    return;
  }
  const auto toInt = [](double v) { return int(std::clamp(v, -1e7, 1e7)); };
  if (d > 0) {
    lo = std::max(lo, toInt(std::ceil(-a / d)));
    hi = std::min(hi, toInt(std::ceil((1 - a) / d)));
  } else {
    lo = std::max(lo, toInt(std::floor((1 - a) / d) + 1));
    hi = std::min(hi, toInt(std::floor(-a / d) + 1));
  }
}

// Writes one sampled texel: straight copy when nothing shows through, else paint and blend.
inline void put(u32& dst, u32 texel, const Paint& paint, bool solid) {
  if (solid) {
    dst = texel;
    return;
  }
  dst = over(paint.plain() ? texel : paint.apply(texel), dst);
}

// Writes n sampled texels over d: copied when nothing shows through, else painted and blended.
void putRow(u32* d, const u32* texels, int n, const Paint& paint, bool solid) {
  if (solid) {
    std::memcpy(d, texels, std::size_t(n) * sizeof(u32));
  } else if (paint.tinted) {
    for (int i = 0; i < n; ++i) d[i] = over(paint.apply(texels[i]), d[i]);
  } else {
    overSpan(d, texels, n, paint.a);
  }
}

// Blends texels src[x + dx] over d[x] for x in [x0, x1) with nothing multiplied in. What
// putRow does unpainted, but an unscaled row's loops stay inline in drawUnscaled: through
// putRow, called up to three times a row, a busy frame runs a few percent more instructions.
void blendRow(u32* d, const u32* src, int dx, int x0, int x1) {
  if (x1 > x0) overSpan(d + x0, src + x0 + dx, x1 - x0);
}

}  // namespace

std::vector<RowSpan> rowSpans(const SDL_Surface& s) {
  std::vector<RowSpan> spans(std::size_t(std::max(0, s.h)));
  for (int y = 0; y < s.h; ++y) {
    const u32* r = row(s, y);
    // Backgrounds and panels are opaque row after row: one quick pass settles those.
    u32 all = 0xffffffffu;
    for (int x = 0; x < s.w; ++x) all &= r[x];
    if ((all >> 24) == 255) {
      spans[std::size_t(y)] = {0, s.w, 0, s.w};
      continue;
    }
    RowSpan span;
    int x = 0;
    while (x < s.w && (r[x] >> 24) == 0) ++x;
    span.begin = x;
    int end = s.w;
    while (end > x && (r[end - 1] >> 24) == 0) --end;
    span.end = end;
    while (x < end) {
      if ((r[x] >> 24) != 255) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < end && (r[x] >> 24) == 255) ++x;
      if (x - from > span.opaqueEnd - span.opaqueBegin) span.opaqueBegin = from, span.opaqueEnd = x;
    }
    if (span.opaqueBegin == span.opaqueEnd) span.opaqueBegin = span.opaqueEnd = span.begin;
    spans[std::size_t(y)] = span;
  }
  return spans;
}

bool allOpaque(const std::vector<RowSpan>& spans, int width) {
  return std::all_of(spans.begin(), spans.end(),
                     [width](const RowSpan& r) { return r.opaqueBegin == 0 && r.opaqueEnd == width; });
}

void QuadBlitter::draw(SDL_Surface& target, const SDL_Rect& clip, const QuadDraw& q, DeferredClear& clear) {
  if (!q.texture || q.modulation.a == 0 || clip.w <= 0 || clip.h <= 0) return;
  for (const Vec2& c : q.corners)
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
  if (!(q.src.w > 0 && q.src.h > 0)) return;
  const Vec2 e1 = q.corners[1] - q.corners[0], e2 = q.corners[3] - q.corners[0];
  if (!upright(e1, e2))
    drawTurned(target, clip, q, clear);
  else if (std::abs(e1.x - q.src.w) < kUnscaledSlack && std::abs(e2.y - q.src.h) < kUnscaledSlack)
    drawUnscaled(target, clip, q, clear);
  else
    drawScaled(target, clip, q, clear);
}

void QuadBlitter::drawUnscaled(SDL_Surface& target, const SDL_Rect& clip, const QuadDraw& q, DeferredClear& clear) {
  const SDL_Surface& tex = *q.texture;
  const double cx = q.corners[0].x, cy = q.corners[0].y;
  int x0 = firstPixel(cx), x1 = firstPixel(cx + q.src.w);
  int y0 = firstPixel(cy), y1 = firstPixel(cy + q.src.h);
  // Pixel x shows texel x + dx: the quad is snapped to whole pixels.
  const int dx = int(std::floor(q.src.x + x0 + 0.5 - cx)) - x0;
  const int dy = int(std::floor(q.src.y + y0 + 0.5 - cy)) - y0;
  const Span sx = texels(q.src.x, q.src.w, tex.w), sy = texels(q.src.y, q.src.h, tex.h);
  x0 = std::max({x0, clip.x, sx.lo - dx}), x1 = std::min({x1, clip.x + clip.w, sx.hi + 1 - dx});
  y0 = std::max({y0, clip.y, sy.lo - dy}), y1 = std::min({y1, clip.y + clip.h, sy.hi + 1 - dy});
  if (x0 >= x1 || y0 >= y1) return;
  const Paint paint(q.modulation);
  const bool solid = q.replace || (q.opaque && paint.plain());
  const bool acrossFrame = solid && x0 == 0 && x1 == target.w;
  clear.settle(target, y0, y1, acrossFrame ? y0 : 0, acrossFrame ? y1 : 0);
  for (int y = y0; y < y1; ++y) {
    const u32* s = row(tex, y + dy);
    u32* d = row(target, y);
    if (solid) {
      std::memcpy(d + x0, s + (x0 + dx), std::size_t(x1 - x0) * sizeof(u32));
      continue;
    }
    // Only the part of the row that shows, and within it the opaque run, when known.
    int from = x0, to = x1, copyFrom = x0, copyTo = x0;
    if (q.rows) {
      const RowSpan& span = q.rows[y + dy];
      from = std::clamp(span.begin - dx, x0, x1), to = std::clamp(span.end - dx, from, x1);
      copyFrom = std::clamp(span.opaqueBegin - dx, from, to), copyTo = std::clamp(span.opaqueEnd - dx, copyFrom, to);
    }
    if (paint.tinted) {
      for (int x = from; x < to; ++x) d[x] = over(paint.apply(s[x + dx]), d[x]);
      continue;
    }
    if (paint.faded) {
      if (to > from) overSpan(d + from, s + from + dx, to - from, paint.a);
      continue;
    }
    blendRow(d, s, dx, from, copyFrom);
    std::memcpy(d + copyFrom, s + (copyFrom + dx), std::size_t(copyTo - copyFrom) * sizeof(u32));
    blendRow(d, s, dx, copyTo, to);
  }
}

void QuadBlitter::drawScaled(SDL_Surface& target, const SDL_Rect& clip, const QuadDraw& q, DeferredClear& clear) {
  const SDL_Surface& tex = *q.texture;
  const double cx = q.corners[0].x, cy = q.corners[0].y;
  const double w = q.corners[1].x - cx, h = q.corners[3].y - cy;
  const int x0 = std::max(firstPixel(cx), clip.x), x1 = std::min(firstPixel(cx + w), clip.x + clip.w);
  const int y0 = std::max(firstPixel(cy), clip.y), y1 = std::min(firstPixel(cy + h), clip.y + clip.h);
  const Span sx = texels(q.src.x, q.src.w, tex.w), sy = texels(q.src.y, q.src.h, tex.h);
  if (x0 >= x1 || y0 >= y1 || sx.lo > sx.hi || sy.lo > sy.hi) return;
  clear.settle(target, y0, y1);
  const double kx = q.src.w / w, ky = q.src.h / h;
  columns_.resize(std::size_t(x1 - x0));
  for (int x = x0; x < x1; ++x) columns_[std::size_t(x - x0)] = tapAt<Tap>(q.src.x + (x + 0.5 - cx) * kx, sx);
  const Paint paint(q.modulation);
  const bool solid = q.replace || (q.opaque && paint.plain());
  // Filtered in two steps: each source row a destination row needs is filtered across once
  // (kept while the next rows need it too), then each destination row mixes its two filtered
  // rows, a loop the compiler runs in vector registers.
  const int n = x1 - x0;
  upper_.resize(std::size_t(n)), lower_.resize(std::size_t(n)), line_.resize(std::size_t(n));
  int upperRow = -1, lowerRow = -1;
  const auto across = [&](int j, std::vector<u32>& out) {
    const u32* r = row(tex, j);
    const Tap* c = columns_.data();
    for (int i = 0; i < n; ++i) out[std::size_t(i)] = mix(r[c[i].i0], r[c[i].i1], c[i].w);
  };
  for (int y = y0; y < y1; ++y) {
    const Tap ty = tapAt<Tap>(q.src.y + (y + 0.5 - cy) * ky, sy);
    if (upperRow != ty.i0) {
      if (lowerRow == ty.i0) {
        upper_.swap(lower_), std::swap(upperRow, lowerRow);
      } else {
        across(ty.i0, upper_), upperRow = ty.i0;
      }
    }
    const u32* texels = upper_.data();
    if (ty.w != 0) {
      if (lowerRow != ty.i1) across(ty.i1, lower_), lowerRow = ty.i1;
      const u32 *up = upper_.data(), *low = lower_.data();
      u32* out = line_.data();
      const u32 w = ty.w;
      for (int i = 0; i < n; ++i) out[i] = mix(up[i], low[i], w);
      texels = out;
    }
    putRow(row(target, y) + x0, texels, n, paint, solid);
  }
}

void QuadBlitter::drawTurned(SDL_Surface& target, const SDL_Rect& clip, const QuadDraw& q, DeferredClear& clear) {
  const SDL_Surface& tex = *q.texture;
  const Vec2 c0 = q.corners[0];
  const double e1x = q.corners[1].x - c0.x, e1y = q.corners[1].y - c0.y;
  const double e2x = q.corners[3].x - c0.x, e2y = q.corners[3].y - c0.y;
  const double det = e1x * e2y - e1y * e2x;
  if (!(std::abs(det) > 1e-9)) return;  // squashed flat: nothing to see
  const Span sx = texels(q.src.x, q.src.w, tex.w), sy = texels(q.src.y, q.src.h, tex.h);
  if (sx.lo > sx.hi || sy.lo > sy.hi) return;
  double minX = c0.x, maxX = c0.x, minY = c0.y, maxY = c0.y;
  for (const Vec2& p : {q.corners[1], Vec2{float(c0.x + e1x + e2x), float(c0.y + e1y + e2y)}, q.corners[3]}) {
    minX = std::min(minX, double(p.x)), maxX = std::max(maxX, double(p.x));
    minY = std::min(minY, double(p.y)), maxY = std::max(maxY, double(p.y));
  }
  const int x0 = std::max(firstPixel(minX), clip.x), x1 = std::min(firstPixel(maxX), clip.x + clip.w);
  const int y0 = std::max(firstPixel(minY), clip.y), y1 = std::min(firstPixel(maxY), clip.y + clip.h);
  if (x0 >= x1 || y0 >= y1) return;
  clear.settle(target, y0, y1);
  // (u, v) in 0..1 across the quad, from a pixel centre's offset to the first corner.
  const double uPerX = e2y / det, uPerY = -e2x / det, vPerX = -e1y / det, vPerY = e1x / det;
  const Paint paint(q.modulation);
  const bool solid = q.replace || (q.opaque && paint.plain());
  for (int y = y0; y < y1; ++y) {
    const double ox = x0 + 0.5 - c0.x, oy = y + 0.5 - c0.y;
    const double u = uPerX * ox + uPerY * oy, v = vPerX * ox + vPerY * oy;
    int lo = 0, hi = x1 - x0;
    keepInside(u, uPerX, lo, hi);
    keepInside(v, vPerX, lo, hi);
    if (lo >= hi) continue;
    // Texel coordinates (less half a texel, so whole numbers fall on texel centres) in 16.16
    // fixed point, stepped pixel by pixel.
    const double tx = q.src.x + (u + uPerX * lo) * q.src.w - 0.5, ty = q.src.y + (v + vPerX * lo) * q.src.h - 0.5;
    std::int64_t fx = std::llround(tx * kOne), fy = std::llround(ty * kOne);
    const std::int64_t stepX = std::llround(uPerX * q.src.w * kOne), stepY = std::llround(vPerX * q.src.h * kOne);
    u32* d = row(target, y) + x0;
    for (int k = lo; k < hi; ++k, fx += stepX, fy += stepY) {
      const Tap tx = fixedTap<Tap>(fx, sx), ty = fixedTap<Tap>(fy, sy);
      const u32* r0 = row(tex, ty.i0);
      const u32* r1 = row(tex, ty.i1);
      const u32 top = mix(r0[tx.i0], r0[tx.i1], tx.w), bottom = mix(r1[tx.i0], r1[tx.i1], tx.w);
      put(d[k], mix(top, bottom, ty.w), paint, solid);
    }
  }
}

}  // namespace engine::sdl
