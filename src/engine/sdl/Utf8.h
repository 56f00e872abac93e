#pragma once
// Minimal UTF-8 decoding for text layout and emoji fallback. Malformed bytes decode as U+FFFD
// one byte at a time, so any input can be walked to its end.

#include <cstddef>
#include <string_view>

namespace engine::sdl {

struct CodePoint {
  char32_t value = 0;
  std::size_t length = 0;  // bytes consumed, at least 1 unless at the end
};

// Decodes the code point starting at byte `pos` of `text`.
CodePoint decodeUtf8(std::string_view text, std::size_t pos);

}  // namespace engine::sdl
