/*
 * Pins how editor names become C++ class names, field names and string literals. The prefixes UI_
 * and m_ let a name like "8", which starts with a digit, still form an identifier, while quoted()
 * keeps the text and escapes only what a literal cannot hold as it is.
 */
#include "Names.h"

#include <ostream>

#include <gtest/gtest.h>

namespace bindgen {
namespace {

struct NameCase {
  const char* editorName;
  const char* cls;
  const char* field;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.editorName; }

class Names : public ::testing::TestWithParam<NameCase> {};

// The unit is the character, not the byte: a three-byte character gives one underscore, not three.
TEST_P(Names, everyCharacterThatCannotStandInAnIdentifierBecomesOneUnderscore) {
  EXPECT_EQ(className(GetParam().editorName), GetParam().cls);
  EXPECT_EQ(fieldName(GetParam().editorName), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(EditorNames, Names,
                         ::testing::Values(NameCase{"UIMain", "UI_UIMain", "m_UIMain"},
                                           NameCase{"level7-butiao", "UI_level7_butiao", "m_level7_butiao"},
                                           NameCase{"8", "UI_8", "m_8"},
                                           NameCase{"a b.c", "UI_a_b_c", "m_a_b_c"},
                                           NameCase{"鱼", "UI__", "m__"},  // one character, three bytes
                                           NameCase{"x鱼y", "UI_x_y", "m_x_y"},
                                           NameCase{"Slider1_grip", "UI_Slider1_grip", "m_Slider1_grip"}));

TEST(Quoted, namesBecomeStringLiteralsThatSayTheSame) {
  EXPECT_EQ(quoted("level7-butiao"), "\"level7-butiao\"");
  // The input is a"b\c; the quote and the backslash each gain a backslash.
  EXPECT_EQ(quoted("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(quoted("失忆岛"), "\"失忆岛\"");
  // A control byte is a hex escape closed off, so a digit after it stays a digit.
  EXPECT_EQ(quoted("\x01" "2"), "\"\\x01\" \"2\"");
}

}  // namespace
}  // namespace bindgen
