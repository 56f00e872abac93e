#pragma once
// Reads a decimal number written the way the game's scripts and files write it ("3", "-0.5",
// "2.5e3"): the whole text, with no sign but '-', no spaces, nothing after it.

#include <optional>
#include <string_view>

namespace engine {

// The number, or nullopt when the text is not one such number or is out of double's range
// ("inf" and "nan" are not numbers here).
std::optional<double> parseDecimal(std::string_view text);

namespace detail {
// The same through strtod, for a standard library whose from_chars reads no doubles (the web
// build's); compiled everywhere so the tests hold both to one table.
std::optional<double> parseDecimalWithStrtod(std::string_view text);
}  // namespace detail

}  // namespace engine
