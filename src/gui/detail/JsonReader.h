#pragma once
// Typed reading of a package file's JSON with every fault naming its place: a JsonReader is one
// value of the file plus where it sits ("items[3].children[2].kind"). Reading a value of the
// wrong type, or a word that is not in its table, throws PackageError with the file name.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "gui/Ease.h"
#include "gui/PackageParser.h"
#include "gui/Types.h"

namespace gui::detail {

using Json = nlohmann::ordered_json;

class JsonReader {
 public:
  JsonReader(const Json& value, std::string place, const std::string& file)
      : value_(&value), place_(std::move(place)), file_(&file) {}

  const Json& json() const { return *value_; }
  const std::string& place() const { return place_; }
  [[noreturn]] void fail(const std::string& what) const;

  // ---- structure ----------------------------------------------------------------------
  // The member `key` of this object, or nothing when it is absent (or null).
  std::optional<JsonReader> opt(std::string_view key) const;
  // The member `key`; missing -> fault.
  JsonReader at(std::string_view key) const;
  // The elements of this array (fault when it is not one).
  std::size_t size() const;
  JsonReader operator[](std::size_t i) const;
  // Faults unless this is an object; then faults on any key not in `allowed` (keys starting
  // with '_' are notes for people and always allowed).
  void expectObject() const;
  void allowKeys(std::initializer_list<std::string_view> allowed) const;
  void allowKeys(std::span<const std::string_view> common, std::initializer_list<std::string_view> extra = {}) const;
  bool isString() const { return value_->is_string(); }
  bool isNumber() const { return value_->is_number(); }
  bool isBool() const { return value_->is_boolean(); }
  bool isArray() const { return value_->is_array(); }
  bool isObject() const { return value_->is_object(); }
  bool isNull() const { return value_->is_null(); }

  // ---- values --------------------------------------------------------------------------
  std::string str() const;
  std::string nonEmptyStr() const;
  float num() const;  // finite, within float range
  float num(float lo, float hi) const;
  int integer(int lo, int hi) const;
  bool boolean() const;
  Vec2 pair(const char* shape = "[x, y]") const;
  Color color() const;
  Ease ease() const;

  // A word from a table: `noun` names it in the fault ("unknown kind \"imgae\"").
  template <class E>
  E word(const char* noun, std::initializer_list<std::pair<std::string_view, E>> table) const {
    const std::string w = str();
    for (const auto& [name, value] : table)
      if (name == w) return value;
    fail(std::string("unknown ") + noun + " \"" + w + "\"");
  }

 private:
  const Json* value_;
  std::string place_;
  const std::string* file_;
};

// Parses "#rrggbb" or "#aarrggbb"; false on anything else.
bool parseColorText(std::string_view text, Color& out);

}  // namespace gui::detail
