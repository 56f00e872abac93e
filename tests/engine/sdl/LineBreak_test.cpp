/*
 * Runs breakLines with a measuring function that needs no font, so each expected break follows
 * from counting code points. A table covers the wrapping rules, and a second test feeds in broken
 * bytes and a width too small for one character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/LineBreak.h"
#include "engine/sdl/Utf8.h"

using engine::sdl::breakLines;

namespace {

// Every code point is 10 pixels wide: widths below count characters.
int tenPerCharacter(std::string_view s) {
  int n = 0;
  // Each step moves on by the decoded length, so the loop ends only if decodeUtf8 reports at least
  // one byte, for malformed input too.
  for (std::size_t pos = 0; pos < s.size(); pos += engine::sdl::decodeUtf8(s, pos).length) ++n;
  return n * 10;
}

using Lines = std::vector<std::string>;

TEST(LineBreak, wraps_by_the_rules_of_mixed_chinese_and_latin_text) {
  struct Case {
    const char* what;
    std::string text;
    int width;
    Lines expected;
  };
  // At width 30 the comma would be the fourth character and start line two, so 三 moves down with
  // it. The joined emoji counts as three code points, 30 pixels, yet stays whole at width 20.
  const Case cases[] = {
      {"no width: only newlines", "一二三四五六 seven", 0, {"一二三四五六 seven"}},
      {"newlines always break", "第一行\n第二行\r\n\n末", 0, {"第一行", "第二行", "", "末"}},
      {"fits on one line", "你好", 100, {"你好"}},
      {"chinese breaks between characters", "一二三四五六七", 30, {"一二三", "四五六", "七"}},
      {"latin words stay whole", "the quick brown fox", 110, {"the quick", "brown fox"}},
      {"spaces at a break are dropped", "ab    cd", 30, {"ab", "cd"}},
      {"closing punctuation never starts a line", "一二三，四五", 30, {"一二", "三，四", "五"}},
      {"opening punctuation never ends a line", "一二「三」", 30, {"一二", "「三」"}},
      {"a word wider than the line splits by character", "abcdefgh", 30, {"abc", "def", "gh"}},
      {"chinese next to latin may break", "关卡Level12很难", 70, {"关卡", "Level12", "很难"}},
      {"emoji joiners hold a sequence together", "一🧑‍🍳二", 20, {"一", "🧑‍🍳", "二"}},
      {"leading spaces of a paragraph stay", "  一二三四", 40, {"  一二", "三四"}},
  };
  for (const Case& c : cases) EXPECT_EQ(breakLines(c.text, c.width, tenPerCharacter), c.expected) << c.what;
}

TEST(LineBreak, survives_malformed_text_and_tiny_widths) {
  const Lines lines = breakLines("\xff\xfe 一二 \xE5", 1, tenPerCharacter);
  EXPECT_FALSE(lines.empty());
  EXPECT_EQ(breakLines("", 100, tenPerCharacter), Lines{""});
}

}  // namespace
