#pragma once
// Decimal texts of the progress store ("LifeTime", "QianDaoLastTime") read back as numbers.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The whole text as a decimal 64-bit integer (an optional minus sign, then digits); nullopt
// for anything else, including blanks, a plus sign and values beyond 64 bits.
inline std::optional<std::int64_t> parseDecimal64(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace game
