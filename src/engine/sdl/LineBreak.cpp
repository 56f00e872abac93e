/*
 * Splits text into lines that fit a measured width. breakLines() cuts at newlines and hands each
 * paragraph to one Wrapper, which gets the permitted cuts from breakOffsets() and joins segments
 * for as long as they fit. The unfinished line lives in line_ between calls, and finished ones go
 * straight to the result. A segment too wide for a line of its own goes to splitWord().
 */
#include "engine/sdl/LineBreak.h"

#include <algorithm>

#include "engine/sdl/Utf8.h"

namespace engine::sdl {

namespace {

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Marks that belong to the code point before them (emoji joiners, variation selectors, skin
// tones, keycaps, tags, combining accents).
bool isExtender(char32_t c) {
  return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
         (c >= 0x0300 && c <= 0x036F) || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

// Characters a line may break before or after (CJK scripts, full-width forms, emoji).
bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2E80 && c <= 0x9FFF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool oneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Closing punctuation never starts a line.
bool noLineStart(char32_t c) {
  return oneOf(c, U",.;:!?)]}%，。、；：？！）」』】》〉〕〗〙〛’”…—～ー々．％");
}

// Opening punctuation never ends a line.
bool noLineEnd(char32_t c) { return oneOf(c, U"([{（「『【《〈〔〖“‘"); }

// The first matching test decides: a space before ')' offers no break, because the punctuation
// rule is asked before the space rule. Two Latin letters fall through to the last line and stay
// together.
bool canBreakBetween(char32_t prev, char32_t next) {
  if (isExtender(next) || prev == 0x200D || isSpace(next)) return false;
  if (noLineStart(next) || noLineEnd(prev)) return false;
  if (isSpace(prev)) return true;
  return isWide(prev) || isWide(next);
}

// Byte offsets where a line may break, plus the end of the text.
std::vector<std::size_t> breakOffsets(std::string_view text, bool anyCharacter) {
  // "ab cd" gives 3 and 5, so the space stays at the end of the first segment; with anyCharacter
  // it gives 1, 2, 3, 4 and 5.
  std::vector<std::size_t> cuts;
  char32_t prev = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const CodePoint cp = decodeUtf8(text, pos);
    // Even between characters, an extender or whatever follows a joiner stays attached, so a
    // joined emoji is not torn apart.
    if (pos > 0 && (anyCharacter ? !(isExtender(cp.value) || prev == 0x200D) : canBreakBetween(prev, cp.value)))
      cuts.push_back(pos);
    prev = cp.value;
    // The loop relies on decodeUtf8 returning a length of at least 1 here.
    pos += cp.length;
  }
  // Empty text still yields the offset 0, and paragraph() then emits one empty line, which keeps
  // blank lines.
  cuts.push_back(text.size());
  return cuts;
}

// Drops spaces (ASCII and the ideographic space) from either end.
std::string_view trimmed(std::string_view s, bool left, bool right) {
  // Three bytes in UTF-8, removed together so that no partial character remains.
  constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  auto asciiSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (left && !s.empty()) {
    if (asciiSpace(s.front())) s.remove_prefix(1);
    else if (s.starts_with(kIdeographicSpace)) s.remove_prefix(kIdeographicSpace.size());
    else break;
  }
  while (right && !s.empty()) {
    if (asciiSpace(s.back())) s.remove_suffix(1);
    else if (s.ends_with(kIdeographicSpace)) s.remove_suffix(kIdeographicSpace.size());
    else break;
  }
  return s;
}

class Wrapper {
 public:
  Wrapper(int maxWidth, const MeasureFn& measure, std::vector<std::string>& out)
      : maxWidth_(maxWidth), measure_(measure), out_(out) {}

  void paragraph(std::string_view text) {
    line_.clear();
    std::size_t start = 0;
    for (std::size_t cut : breakOffsets(text, false)) {
      add(text.substr(start, cut - start));
      start = cut;
    }
    out_.emplace_back(trimmed(line_, false, true));
  }

 private:
  // Trailing spaces don't count, so a word whose following space would overhang still fits.
  bool fits(std::string_view s) const { return measure_(trimmed(s, false, true)) <= maxWidth_; }

  void add(std::string_view segment) {
    if (fits(line_ + std::string(segment))) {
      line_ += segment;
      return;
    }
    // A line of spaces alone is not emitted; line_ is simply overwritten below, which drops the
    // indentation.
    if (!trimmed(line_, false, true).empty()) {
      out_.emplace_back(trimmed(line_, false, true));
      line_.clear();
      segment = trimmed(segment, true, false);
    }
    if (fits(segment)) line_ = segment;
    else splitWord(segment);
  }

  // A word wider than a whole line: fill lines character by character.
  void splitWord(std::string_view word) {
    std::size_t start = 0, last = 0;
    for (std::size_t cut : breakOffsets(word, true)) {
      // The first test puts at least one character on each line, even one wider than maxWidth.
      // With room for three letters, "abcdefg" emits "abc" and "def" and leaves "g".
      if (last > start && !fits(word.substr(start, cut - start))) {
        out_.emplace_back(word.substr(start, last - start));
        start = last;
      }
      last = cut;
    }
    // The rest stays open so that the next segment can join it.
    line_ = word.substr(start);
  }

  int maxWidth_;
  const MeasureFn& measure_;
  std::vector<std::string>& out_;
  std::string line_;
};

}  // namespace

std::vector<std::string> breakLines(std::string_view text, int maxWidth, const MeasureFn& measure) {
  std::vector<std::string> lines;
  Wrapper wrapper(maxWidth, measure, lines);
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // Handles CRLF line ends, whose '\r' would otherwise be measured and drawn.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth > 0) wrapper.paragraph(para);
    else lines.emplace_back(para);
    // Text ending in a newline gets a last empty line: "a\n" gives "a" and "".
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace engine::sdl
