/*
 * Steps through parsed JSON and hands out checked C++ values. opt, at and operator[] go down one
 * level and extend the place text on the way; the value readers test the type first and then the
 * range, and report through fail, which puts file and place in front of the message. A reader only
 * points at its JSON value and file name, so both must outlive it.
 */
#include "gui/detail/JsonReader.h"

#include <cmath>
#include <limits>

namespace gui::detail {

namespace {

std::string keyPlace(const std::string& place, std::string_view key) {
  // At the top level there is no place yet, so the key stands alone: "items", not ".items".
  return place.empty() ? std::string(key) : place + "." + std::string(key);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const char* typeWord(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "true/false";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "a list";
  return "an object";
}

}  // namespace

bool parseColorText(std::string_view text, Color& out) {
  // Seven characters are "#" and six digits, nine include the alpha pair. On failure out is left
  // untouched.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  std::uint32_t v = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const int d = hexDigit(text[i]);
    if (d < 0) return false;
    v = (v << 4) | std::uint32_t(d);
  }
  // Six digits carry no alpha, so the colour is made opaque: "#ff8000" is read as 0x00ff8000 and
  // becomes 0xffff8000.
  if (text.size() == 7) v |= 0xff000000u;
  out = Color::fromArgb(v);
  return true;
}

void JsonReader::fail(const std::string& what) const {
  std::string msg = *file_ + ": ";
  if (!place_.empty()) msg += place_ + ": ";
  throw PackageError(msg + what);
}

std::optional<JsonReader> JsonReader::opt(std::string_view key) const {
  expectObject();
  auto it = value_->find(std::string(key));
  // A null counts as absent, so writing null in a file keeps the default, and at reports such a
  // member as missing.
  if (it == value_->end() || it->is_null()) return std::nullopt;
  return JsonReader(*it, keyPlace(place_, key), *file_);
}

JsonReader JsonReader::at(std::string_view key) const {
  if (auto r = opt(key)) return *r;
  // Needs no return after it, because fail is declared noreturn.
  fail("missing \"" + std::string(key) + "\"");
}

std::size_t JsonReader::size() const {
  if (!value_->is_array()) fail(std::string("expected a list, not ") + typeWord(*value_));
  return value_->size();
}

JsonReader JsonReader::operator[](std::size_t i) const {
  // Does no checking itself: the value must be an array and i below its size. Looping up to size()
  // ensures both, since size() faults on anything but a list; pair tests for two elements first.
  return JsonReader((*value_)[i], place_ + "[" + std::to_string(i) + "]", *file_);
}

void JsonReader::expectObject() const {
  if (!value_->is_object()) fail(std::string("expected an object, not ") + typeWord(*value_));
}

void JsonReader::allowKeys(std::initializer_list<std::string_view> allowed) const {
  allowKeys(std::span<const std::string_view>(allowed.begin(), allowed.size()));
}

void JsonReader::allowKeys(std::span<const std::string_view> common, std::initializer_list<std::string_view> extra) const {
  expectObject();
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    const std::string& key = it.key();
    if (!key.empty() && key[0] == '_') continue;
    bool known = false;
    for (auto k : common) known = known || k == key;
    for (auto k : extra) known = known || k == key;
    if (!known) fail("unknown field \"" + key + "\"");
  }
}

std::string JsonReader::str() const {
  if (!value_->is_string()) fail(std::string("expected a string, not ") + typeWord(*value_));
  return value_->get<std::string>();
}

std::string JsonReader::nonEmptyStr() const {
  std::string s = str();
  if (s.empty()) fail("must not be empty");
  return s;
}

float JsonReader::num() const {
  if (!value_->is_number()) fail(std::string("expected a number, not ") + typeWord(*value_));
  const double d = value_->get<double>();
  // Checked as a double, so 1e39 faults here instead of overflowing in the cast to float.
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
    fail("number out of range");
  return static_cast<float>(d);
}

float JsonReader::num(float lo, float hi) const {
  const float v = num();
  if (v < lo || v > hi) fail("expected a number from " + Json(lo).dump() + " to " + Json(hi).dump());
  return v;
}

int JsonReader::integer(int lo, int hi) const {
  if (!value_->is_number()) fail(std::string("expected a whole number, not ") + typeWord(*value_));
  const double d = value_->get<double>();
  // Judged by value and not by spelling: 3.0 passes as 3, while 3.5 faults. The range test that
  // follows also keeps the cast to int within bounds.
  if (!std::isfinite(d) || d != std::floor(d)) fail("expected a whole number");
  if (d < lo || d > hi) fail("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return static_cast<int>(d);
}

bool JsonReader::boolean() const {
  if (!value_->is_boolean()) fail(std::string("expected true or false, not ") + typeWord(*value_));
  return value_->get<bool>();
}

Vec2 JsonReader::pair(const char* shape) const {
  if (!value_->is_array() || value_->size() != 2) fail(std::string("expected ") + shape);
  // Each element is read by a reader of its own, so a bad second number is reported at a place
  // like "xy[1]".
  return {(*this)[0].num(), (*this)[1].num()};
}

Color JsonReader::color() const {
  Color c;
  if (!parseColorText(str(), c)) fail("expected a colour \"#rrggbb\" or \"#aarrggbb\", not \"" + str() + "\"");
  return c;
}

Ease JsonReader::ease() const {
  Ease e = kDefaultEase;
  if (!parseEase(str(), e)) fail("unknown ease \"" + str() + "\"");
  return e;
}

}  // namespace gui::detail
