#include "engine/Geometry.h"

#include <cstring>

namespace engine {

namespace {

int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Reads two hex digits at `p`; -1 when either is not a hex digit.
int hexByte(const char* p) {
  const int hi = hexDigit(p[0]), lo = hexDigit(p[1]);
  return (hi < 0 || lo < 0) ? -1 : hi * 16 + lo;
}

}  // namespace

Color Color::parse(const char* text, Color fallback) {
  if (text == nullptr || text[0] != '#') return fallback;
  const std::size_t len = std::strlen(text);
  if (len != 7 && len != 9) return fallback;
  int bytes[4] = {255, 0, 0, 0};  // a, r, g, b
  const bool hasAlpha = len == 9;
  for (int i = 0; i < (hasAlpha ? 4 : 3); ++i) {
    const int v = hexByte(text + 1 + 2 * i);
    if (v < 0) return fallback;
    bytes[hasAlpha ? i : i + 1] = v;
  }
  return {std::uint8_t(bytes[1]), std::uint8_t(bytes[2]), std::uint8_t(bytes[3]), std::uint8_t(bytes[0])};
}

}  // namespace engine
