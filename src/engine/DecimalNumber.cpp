#include "engine/DecimalNumber.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace detail {

std::optional<double> parseDecimalWithStrtod(std::string_view text) {
  // strtod takes more than from_chars does (a '+', leading spaces, hexadecimal, "inf", "nan"):
  // only what from_chars would read is handed to it.
  if (text.empty()) return std::nullopt;
  const char first = text.front();
  if (!(first == '-' || first == '.' || (first >= '0' && first <= '9'))) return std::nullopt;
  for (char c : text) {
    const bool decimal = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    if (!decimal) return std::nullopt;
  }
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

}  // namespace detail

std::optional<double> parseDecimal(std::string_view text) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which are no decimal numbers.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
#else
  return detail::parseDecimalWithStrtod(text);
#endif
}

}  // namespace engine
