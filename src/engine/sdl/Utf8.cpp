/*
 * Decodes one code point from a lead byte and its continuation bytes, moving on by a single byte
 * when the sequence is malformed.
 */
#include "engine/sdl/Utf8.h"

namespace engine::sdl {

CodePoint decodeUtf8(std::string_view text, std::size_t pos) {
  constexpr CodePoint kBad{0xFFFD, 1};
  if (pos >= text.size()) return {0, 0};
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {lead, 1};
  std::size_t len = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) len = 2, cp = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0) len = 3, cp = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0) len = 4, cp = lead & 0x07;
  else return kBad;
  if (pos + len > text.size()) return kBad;
  for (std::size_t i = 1; i < len; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if ((c & 0xC0) != 0x80) return kBad;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Smallest value allowed per length, which refuses overlong forms: C0 80 yields 0, below the
  // 0x80 that two bytes require.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kBad;
  return {cp, len};
}

}  // namespace engine::sdl
