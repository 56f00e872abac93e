#pragma once
// Reads one UI package file (JSON, see docs/ui-packages.md) into a checked PackageDesc. Every
// fault -- bad JSON, a value of the wrong type, an unknown word, a child pointing at a missing
// item or at an item of another type, duplicate ids or names, a component containing itself --
// throws PackageError whose message names the file and the place:
//   ui/Level_1.json: items[3].children[2].kind: unknown kind "imgae"
// Any input is safe: the parser never crashes, whatever the text.

#include <stdexcept>
#include <string_view>

#include "gui/PackageDesc.h"

namespace gui {

class PackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PackageParser {
 public:
  // Nesting of components inside components beyond this is refused (it is always a mistake,
  // and building it would run deep).
  static constexpr int kMaxNesting = 32;
  // Most default items a list may ask for.
  static constexpr int kMaxListItems = 1000;

  static PackageDesc parse(std::string_view json, std::string_view fileName);
};

// True for "ui://" + eight-character package id + a non-empty item id.
bool isPackageURL(std::string_view url);
// The package id and item id of a url (empty views when it is not one).
std::string_view urlPackageId(std::string_view url);
std::string_view urlItemId(std::string_view url);

}  // namespace gui
