#include "engine/DecimalNumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

struct Case {
  std::string_view text;
  std::optional<double> value;
};

// What the scripts and tables may write, and what must be refused, whichever way it is read.
constexpr Case kCases[] = {
    {"3", 3.0},       {"-0.5", -0.5},   {"2.5e3", 2500.0}, {".25", 0.25},   {"1e-2", 0.01},
    {"0", 0.0},       {"", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
    {"+1", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
    {"1.5s", std::nullopt}, {"1e999", std::nullopt}, {"--1", std::nullopt}, {"-", std::nullopt},
};

TEST(DecimalNumber, both_readers_agree_with_the_table) {
  for (const Case& c : kCases) {
    EXPECT_EQ(engine::parseDecimal(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(engine::detail::parseDecimalWithStrtod(c.text), c.value) << "strtod: \"" << c.text << '"';
  }
}

}  // namespace
