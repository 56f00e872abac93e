/*
 * Checks the UTF-8 decoder on valid, malformed and empty text and at byte offsets, comparing the
 * code point and the number of bytes used.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/sdl/Utf8.h"

using engine::sdl::decodeUtf8;

namespace {

TEST(Utf8, decodes_every_length_and_replaces_malformed_bytes_one_at_a_time) {
  struct Case {
    std::string_view text;
    char32_t value;
    std::size_t length;
  };
  // Malformed input yields U+FFFD with length 1, so a caller steps on by one byte; length 0 marks
  // the end.
  const Case cases[] = {
      {"a", U'a', 1},
      {"é", 0xE9, 2},
      {"岛", 0x5C9B, 3},
      {"🦀", 0x1F980, 4},
      {"\x80", 0xFFFD, 1},          // stray continuation byte
      {"\xE5\xB2", 0xFFFD, 1},      // cut short
      {"\xC0\xAF", 0xFFFD, 1},      // overlong '/'
      {"\xED\xA0\x80", 0xFFFD, 1},  // surrogate
      {"\xF4\x90\x80\x80", 0xFFFD, 1},  // beyond U+10FFFF
      {"\xFF", 0xFFFD, 1},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    const auto cp = decodeUtf8(c.text, 0);
    EXPECT_EQ(cp.value, c.value) << c.text;
    EXPECT_EQ(cp.length, c.length) << c.text;
  }
}

TEST(Utf8, decodes_from_a_byte_offset) {
  // The text is 1 + 3 bytes long: offset 1 is the second character's lead byte, offset 4 the end.
  EXPECT_EQ(decodeUtf8("a岛", 1).value, char32_t(0x5C9B));
  EXPECT_EQ(decodeUtf8("a岛", 4).length, 0u);
}

}  // namespace
