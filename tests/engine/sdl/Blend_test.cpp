// The span blend gives the very pixels of the one-texel blend, whatever the texels, the
// destination, the fade and the span's length (vector groups and the tail alike).

#include "engine/sdl/Blend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using engine::sdl::blend::fade;
using engine::sdl::blend::over;
using engine::sdl::blend::overSpan;
using u32 = std::uint32_t;

// Texels that hit every case a group of four can be: clear, opaque, half-seen, and mixes.
u32 texel(std::mt19937& random, int i) {
  const u32 rgb = random() & 0x00ffffffu;
  switch (i % 5) {
    case 0: return rgb;                // clear
    case 1: return rgb | 0xff000000u;  // opaque
    default: return rgb | (u32(random() % 256) << 24);
  }
}

TEST(Blend, aSpanBlendsExactlyAsTexelByTexel) {
  std::mt19937 random(7);
  for (const u32 fadeBy : {255u, 254u, 128u, 1u, 0u}) {
    for (int n = 0; n <= 13; ++n) {
      for (int round = 0; round < 200; ++round) {
        std::vector<u32> src(std::size_t(n) + 1), dst(std::size_t(n) + 1);
        // Whole groups of one kind too: all clear, all opaque.
        const int kind = round % 3;
        for (int i = 0; i < n; ++i) src[std::size_t(i)] = texel(random, kind == 0 ? i : kind == 1 ? 0 : 1);
        for (auto& d : dst) d = u32(random());
        const u32 guard = dst[std::size_t(n)];
        std::vector<u32> expected = dst;
        for (int i = 0; i < n; ++i)
          expected[std::size_t(i)] = over(fadeBy == 255 ? src[std::size_t(i)] : fade(src[std::size_t(i)], fadeBy),
                                          expected[std::size_t(i)]);
        overSpan(dst.data(), src.data(), n, fadeBy);
        ASSERT_EQ(dst, expected) << "length " << n << ", fade " << fadeBy << ", round " << round;
        ASSERT_EQ(dst[std::size_t(n)], guard) << "nothing past the span";
      }
    }
  }
}

TEST(Blend, overKeepsOpaqueAndClearTexelsExact) {
  EXPECT_EQ(over(0xff123456u, 0x80abcdefu), 0xff123456u);
  EXPECT_EQ(over(0x00123456u, 0x80abcdefu), 0x80abcdefu);
}

}  // namespace
