/*
 * Pixel work done on the CPU for 32-bit surfaces. A pixel is read as one word with alpha in its
 * top byte, so a surface in another format has to go through toArgb first. Rows are reached
 * through row(), which steps by pitch because a row may be longer than its pixels. resample and
 * desaturate build a new surface and give null if it cannot be made, while blendOver, copyInto and
 * bleedEdges change the surface they are handed.
 */
#include "engine/sdl/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace engine::sdl {

namespace {

constexpr int alphaOf(std::uint32_t p) { return int(p >> 24); }
constexpr int redOf(std::uint32_t p) { return int((p >> 16) & 0xff); }
constexpr int greenOf(std::uint32_t p) { return int((p >> 8) & 0xff); }
constexpr int blueOf(std::uint32_t p) { return int(p & 0xff); }

int toByte(float v) { return std::clamp(int(std::lround(v)), 0, 255); }

// One output sample of a separable resampling pass: source indices with their weights.
using Taps = std::vector<std::pair<int, float>>;

// Lists, for each output index along one axis, the source indices that feed it. The weights of one
// output add up to 1 within rounding, so a flat colour keeps its value. Both lengths must be
// positive, which resample checks before calling.
std::vector<Taps> axisTaps(int srcLen, int dstLen) {
  std::vector<Taps> taps(static_cast<std::size_t>(dstLen));
  const double step = double(srcLen) / dstLen;
  for (int i = 0; i < dstLen; ++i) {
    if (step >= 1.0) {  // area average over the source span [a, b)
      const double a = i * step, b = (i + 1) * step;
      // Shrinking 5 to 2 gives a step of 2.5: output 0 covers [0, 2.5) and takes pixels 0, 1 and 2
      // with weights 0.4, 0.4 and 0.2. The cap at srcLen stops a rounded-up end from reading past
      // the source.
      for (int j = int(std::floor(a)); j < std::min(srcLen, int(std::ceil(b))); ++j) {
        const double overlap = std::min(b, j + 1.0) - std::max(a, double(j));
        if (overlap > 0) taps[i].emplace_back(j, float(overlap / step));
      }
    } else {  // bilinear between the two nearest source centres
      // Growing 2 to 4 gives a step of 0.5: output 1 has its centre at 0.25 and takes 0.75 of
      // pixel 0 and 0.25 of pixel 1. Output 0 falls at -0.25, where clamping puts both weights on
      // pixel 0.
      const double c = (i + 0.5) * step - 0.5;
      const int j0 = int(std::floor(c));
      const float f = float(c - j0);
      taps[i].emplace_back(std::clamp(j0, 0, srcLen - 1), 1.f - f);
      taps[i].emplace_back(std::clamp(j0 + 1, 0, srcLen - 1), f);
    }
  }
  return taps;
}

// Premultiplied float RGBA, row-major.
struct FloatImage {
  int w = 0, h = 0;
  std::vector<float> px;
  FloatImage(int w_, int h_) : w(w_), h(h_), px(std::size_t(w_) * h_ * 4, 0.f) {}
  float* at(int x, int y) { return &px[(std::size_t(y) * w + x) * 4]; }
};

// Colour stays on the 0 to 255 scale while alpha becomes 0 to 1, so resample later divides colour
// by alpha and scales only alpha by 255.
FloatImage toPremultiplied(const SDL_Surface& s) {
  FloatImage img(s.w, s.h);
  for (int y = 0; y < s.h; ++y) {
    const std::uint32_t* r = row(s, y);
    for (int x = 0; x < s.w; ++x) {
      const float a = alphaOf(r[x]) / 255.f;
      float* o = img.at(x, y);
      o[0] = redOf(r[x]) * a, o[1] = greenOf(r[x]) * a, o[2] = blueOf(r[x]) * a, o[3] = a;
    }
  }
  return img;
}

}  // namespace

SurfacePtr makeSurface(int width, int height, std::uint32_t fill) {
  if (width <= 0 || height <= 0) return nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return nullptr;
  if (fill == 0) return s;  // SDL hands out new surfaces zeroed
  for (int y = 0; y < height; ++y) std::fill_n(row(*s, y), width, fill);
  return s;
}

SurfacePtr toArgb(SDL_Surface& src) {
  return SurfacePtr(SDL_ConvertSurfaceFormat(&src, SDL_PIXELFORMAT_ARGB8888, 0));
}

SurfacePtr resample(const SDL_Surface& src, int width, int height) {
  if (width <= 0 || height <= 0 || src.w <= 0 || src.h <= 0) return nullptr;
  FloatImage in = toPremultiplied(src);
  const std::vector<Taps> tx = axisTaps(src.w, width), ty = axisTaps(src.h, height);
  // The horizontal pass fills an image of the new width and old height, and the vertical pass
  // reads its columns. Two passes cost the sum of both tap counts per pixel instead of their
  // product.
  FloatImage mid(width, src.h);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < width; ++x)
      for (auto [j, w] : tx[x])
        for (int c = 0; c < 4; ++c) mid.at(x, y)[c] += in.at(j, y)[c] * w;
  SurfacePtr out = makeSurface(width, height);
  if (!out) return nullptr;
  for (int y = 0; y < height; ++y) {
    std::uint32_t* r = row(*out, y);
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (auto [j, w] : ty[y])
        for (int c = 0; c < 4; ++c) acc[c] += mid.at(x, j)[c] * w;
      const float a = acc[3];
      // Alpha this small would round to nothing, and dividing by it could divide by zero. The
      // pixel keeps the zero that makeSurface left.
      if (a <= 0.5f / 255.f) continue;
      r[x] = packArgb(toByte(acc[0] / a), toByte(acc[1] / a), toByte(acc[2] / a), toByte(a * 255.f));
    }
  }
  // The pixels skipped above are still black, so they take their neighbours' colour here.
  bleedEdges(*out);
  return out;
}

SurfacePtr desaturate(const SDL_Surface& src) {
  SurfacePtr out = makeSurface(src.w, src.h);
  if (!out) return nullptr;
  for (int y = 0; y < src.h; ++y) {
    const std::uint32_t* in = row(src, y);
    std::uint32_t* o = row(*out, y);
    for (int x = 0; x < src.w; ++x) {
      // The weights add up to 1000 and the 500 rounds to nearest: white gives 255500 / 1000 = 255,
      // pure red 76745 / 1000 = 76.
      const int l = (299 * redOf(in[x]) + 587 * greenOf(in[x]) + 114 * blueOf(in[x]) + 500) / 1000;
      o[x] = packArgb(l, l, l, alphaOf(in[x]));
    }
  }
  return out;
}

void blendOver(SDL_Surface& dst, const SDL_Surface& src, int x, int y) {
  // A negative offset skips the source rows above dst: with y = -3 the first row read is 3, and it
  // lands on row 0. Columns are clipped the same way.
  for (int sy = std::max(0, -y); sy < src.h && sy + y < dst.h; ++sy) {
    const std::uint32_t* s = row(src, sy);
    std::uint32_t* d = row(dst, sy + y);
    for (int sx = std::max(0, -x); sx < src.w && sx + x < dst.w; ++sx) {
      const std::uint32_t sp = s[sx], dp = d[sx + x];
      const float sa = alphaOf(sp) / 255.f, da = alphaOf(dp) / 255.f;
      const float oa = sa + da * (1 - sa);
      // A transparent source pixel leaves dst untouched, hidden colour included; rasteriseText
      // relies on this to keep its rim colour.
      if (sa <= 0 || oa <= 0) continue;
      // Dividing by the resulting alpha keeps colour straight: half alpha over an opaque pixel
      // mixes 0.5 and 0.5, and over an empty one the source counts fully.
      const float ws = sa / oa, wd = da * (1 - sa) / oa;
      d[sx + x] = packArgb(toByte(redOf(sp) * ws + redOf(dp) * wd), toByte(greenOf(sp) * ws + greenOf(dp) * wd),
                           toByte(blueOf(sp) * ws + blueOf(dp) * wd), toByte(oa * 255.f));
    }
  }
}

void copyInto(SDL_Surface& dst, const SDL_Surface& src, int x, int y) {
  // Source columns [x0, x1) land inside dst: 10 columns at x = -4 in a dst 5 wide give [4, 9). An
  // empty range must return here, as a negative count would turn into a huge size.
  const int x0 = std::max(0, -x), x1 = std::min(src.w, dst.w - x);
  if (x1 <= x0) return;
  for (int sy = std::max(0, -y); sy < src.h && sy + y < dst.h; ++sy)
    std::memcpy(row(dst, sy + y) + x + x0, row(src, sy) + x0, std::size_t(x1 - x0) * 4);
}

void bleedEdges(SDL_Surface& s) {
  if (s.w <= 0 || s.h <= 0) return;
  // Begins as a full copy, so pixels that are not recoloured go back unchanged. It is packed
  // without pitch padding, hence the copying row by row.
  std::vector<std::uint32_t> out(std::size_t(s.w) * s.h);
  for (int y = 0; y < s.h; ++y) std::memcpy(&out[std::size_t(y) * s.w], row(s, y), std::size_t(s.w) * 4);
  // Per row, where its visible pixels lie: a pixel farther than one step from every visible
  // one has nothing to take, which spares the wide empty margins of emoji and text.
  std::vector<std::pair<int, int>> shown(std::size_t(s.h), {s.w, 0});
  for (int y = 0; y < s.h; ++y) {
    const std::uint32_t* r = row(s, y);
    int x0 = 0, x1 = s.w;
    while (x0 < s.w && alphaOf(r[x0]) == 0) ++x0;
    while (x1 > x0 && alphaOf(r[x1 - 1]) == 0) --x1;
    if (x0 < x1) shown[std::size_t(y)] = {x0, x1};
  }
  for (int y = 0; y < s.h; ++y) {
    const std::uint32_t* r = row(s, y);
    // A row with nothing visible holds {s.w, 0}, which min and max pass over, so only rows with
    // visible pixels widen the range.
    int from = s.w, to = 0;
    for (int ny = std::max(0, y - 1); ny <= std::min(s.h - 1, y + 1); ++ny)
      from = std::min(from, shown[std::size_t(ny)].first), to = std::max(to, shown[std::size_t(ny)].second);
    for (int x = std::max(0, from - 1); x < std::min(s.w, to + 1); ++x) {
      if (alphaOf(r[x]) != 0) continue;
      long sum[3] = {0, 0, 0}, weight = 0;
      for (int ny = std::max(0, y - 1); ny <= std::min(s.h - 1, y + 1); ++ny) {
        const std::uint32_t* nr = row(s, ny);
        for (int nx = std::max(0, x - 1); nx <= std::min(s.w - 1, x + 1); ++nx) {
          const int a = alphaOf(nr[nx]);
          sum[0] += redOf(nr[nx]) * a, sum[1] += greenOf(nr[nx]) * a, sum[2] += blueOf(nr[nx]) * a;
          weight += a;
        }
      }
      // Red 200 at alpha 255 beside red 100 at alpha 85 gives 59500 / 340 = 175. With no visible
      // neighbour the weight is 0 and the old value stays.
      if (weight > 0)
        out[std::size_t(y) * s.w + x] = packArgb(int(sum[0] / weight), int(sum[1] / weight), int(sum[2] / weight), 0);
    }
  }
  for (int y = 0; y < s.h; ++y) std::memcpy(row(s, y), &out[std::size_t(y) * s.w], std::size_t(s.w) * 4);
}

bool fullyTransparent(const SDL_Surface& s) {
  for (int y = 0; y < s.h; ++y) {
    const std::uint32_t* r = row(s, y);
    for (int x = 0; x < s.w; ++x)
      if (alphaOf(r[x]) != 0) return false;
  }
  return true;
}

}  // namespace engine::sdl
