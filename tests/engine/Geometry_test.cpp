/*
 * Checks that colour text parses as # plus six or eight hex digits, and that other input yields
 * the caller's fallback.
 */
#include <gtest/gtest.h>

#include "engine/Geometry.h"

using engine::Color;

namespace {

TEST(ColorParse, reads_rgb_and_argb_hex_and_falls_back_on_anything_else) {
  const Color fallback{1, 2, 3, 4};
  struct Case {
    const char* text;
    Color expected;
  };
  // With eight digits alpha comes first: #80ff8000 has alpha 0x80 = 128. Six digits mean alpha
  // 255.
  const Case cases[] = {
      {"#ff8000", {255, 128, 0, 255}},
      {"#FF8000", {255, 128, 0, 255}},
      {"#80ff8000", {255, 128, 0, 128}},
      {"#00000000", {0, 0, 0, 0}},
      {"#aBcDeF", {0xab, 0xcd, 0xef, 255}},
      {"", fallback},
      {"#", fallback},
      {"ff8000", fallback},
      {"#ff800", fallback},
      {"#ff80000", fallback},
      {"#ff8000ff00", fallback},
      {"#gg8000", fallback},
      {"#ff 800", fallback},
      {"#-f8000", fallback},
      {"# ff8000", fallback},
      {nullptr, fallback},
  };
  // Streaming a null char pointer is undefined, hence the substitute text.
  for (const Case& c : cases)
    EXPECT_EQ(Color::parse(c.text, fallback), c.expected) << (c.text ? c.text : "(null)");
}

TEST(ColorParse, agrees_with_from_argb) {
  EXPECT_EQ(Color::parse("#40123456", {}), Color::fromArgb(0x40123456));
}

}  // namespace
