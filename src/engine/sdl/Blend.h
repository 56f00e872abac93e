#pragma once
// Straight-alpha "over" of ARGB8888 texels, one at a time and a span at a time. The span form
// runs four texels to an SSE2 vector where there is SSE2 (every x86-64), in 16-bit lanes with
// the very arithmetic of the one-at-a-time form, so the pixels are the same bit for bit. The
// compiler's own vectorising of the one-at-a-time loop needed 32-bit multiplies that SSE2 lacks
// and left short spans (the rims of small emoji, most of a crowded frame) to scalar code.

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine::sdl::blend {

using u32 = std::uint32_t;

constexpr u32 kRedBlue = 0x00ff00ffu;

// x / 255 rounded, exact for x up to 255 * 255.
inline u32 div255(u32 x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// The same on both 16-bit lanes of a packed red-blue (or alpha-green) pair.
inline u32 div255Pair(u32 x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & kRedBlue)) >> 8) & kRedBlue;
}

// Straight-alpha source over destination, as SDL_BLENDMODE_BLEND: each colour channel
// becomes (s * a + d * (255 - a)) / 255, alpha a + d * (255 - a) / 255. Giving the source alpha
// 255 first makes the alpha channel the same sum, so all four run alike, two to a multiply.
// Without branches; opaque and empty texels come out exactly as they went in.
inline u32 over(u32 s, u32 d) {
  const u32 a = s >> 24, ia = 255 - a;
  const u32 full = s | 0xff000000u;
  const u32 rb = div255Pair((full & kRedBlue) * a + (d & kRedBlue) * ia);
  const u32 ag = div255Pair(((full >> 8) & kRedBlue) * a + ((d >> 8) & kRedBlue) * ia);
  return rb | (ag << 8);
}

// A texel with its alpha multiplied by a (0..255).
inline u32 fade(u32 p, u32 a) { return (div255((p >> 24) * a) << 24) | (p & 0x00ffffffu); }

#ifdef __SSE2__
// div255 on eight 16-bit lanes, each at most 255 * 255.
inline __m128i div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two texels (unpacked to 16-bit lanes) over two destination pixels; `fadeBy` < 255 fades the
// texels' alpha first, as fade() does.
inline __m128i overPair(__m128i s, __m128i d, __m128i fadeBy, bool faded) {
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);  // each texel's alpha in its four lanes
  if (faded) a = div255x8(_mm_mullo_epi16(a, fadeBy));
  const __m128i full = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));  // alpha 255, as over()
  const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return div255x8(_mm_add_epi16(_mm_mullo_epi16(full, a), _mm_mullo_epi16(d, ia)));
}
#endif

// d[i] = over(fade(s[i], fadeBy), d[i]) for i in [0, n); fadeBy 255 fades nothing.
inline void overSpan(u32* d, const u32* s, int n, u32 fadeBy = 255) {
  const bool faded = fadeBy != 255;
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(int(0xff000000u));
  const __m128i by = _mm_set1_epi16(short(fadeBy));
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i alphas = _mm_and_si128(src, alpha);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xffff) continue;  // all clear: nothing changes
    __m128i* out = reinterpret_cast<__m128i*>(d + i);
    if (!faded && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alpha)) == 0xffff) {
      _mm_storeu_si128(out, src);  // all opaque: over() gives the texels themselves
      continue;
    }
    const __m128i dst = _mm_loadu_si128(out);
    const __m128i low = overPair(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), by, faded);
    const __m128i high = overPair(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), by, faded);
    _mm_storeu_si128(out, _mm_packus_epi16(low, high));
  }
#endif
  if (faded)
    for (; i < n; ++i) d[i] = over(fade(s[i], fadeBy), d[i]);
  else
    for (; i < n; ++i) d[i] = over(s[i], d[i]);
}

}  // namespace engine::sdl::blend
