/*
 * Splits a path at its slashes into name and child-number segments, without looking at any UI
 * object. The first fault ends the parse, so a returned path has at least one segment, none of
 * them empty, and starts with a name.
 */
#include "app/ObjectPath.h"

#include <charconv>

namespace app {

namespace {

// Child numbers beyond this are surely typos; it also keeps the number inside an int.
constexpr int kMaxChildIndex = 1000000;

std::optional<int> parseIndex(std::string_view digits) {
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first character that is not a digit, so the end test is what refuses
  // "3x"; it also accepts a minus sign, hence the test for negatives.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value < 0 ||
      value > kMaxChildIndex)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<ObjectPath> parseObjectPath(std::string_view text, std::string& error) {
  ObjectPath path;
  path.text = std::string(text);
  if (text.empty()) {
    error = "empty path";
    return std::nullopt;
  }
  std::size_t start = 0;
  // The bound includes the length to catch a trailing slash: "a/" leaves start at 2, equal to its
  // length, and the empty part is refused, while "a" leaves start at 2, past its length of 1, and
  // ends the loop.
  while (start <= text.size()) {
    const std::size_t slash = std::min(text.find('/', start), text.size());
    const std::string_view part = text.substr(start, slash - start);
    if (part.empty()) {
      error = "empty name in path \"" + path.text + "\"";
      return std::nullopt;
    }
    PathSegment segment;
    if (part.front() == '#') {
      auto index = parseIndex(part.substr(1));
      if (!index) {
        error = "\"" + std::string(part) + "\" in path \"" + path.text + "\" is not #N with a child number N";
        return std::nullopt;
      }
      if (path.segments.empty()) {
        error = "path \"" + path.text + "\" starts with " + std::string(part) + "; name the parent first";
        return std::nullopt;
      }
      segment.index = *index;
    } else {
      segment.name = std::string(part);
    }
    path.segments.push_back(std::move(segment));
    start = slash + 1;
  }
  return path;
}

}  // namespace app
