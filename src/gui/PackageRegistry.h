#pragma once
// The loaded UI packages and their items. Components are created by package and item name or
// by `ui://` address, always as the class registered for the item (extension classes of the
// game's bindings) and constructed from the item's description.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gui/ImageSource.h"
#include "gui/Types.h"

namespace gui {

class PackageRegistry {
 public:
  explicit PackageRegistry(Toolkit& tk);
  ~PackageRegistry();

  // Loads the package `name` from the assets' ui folder; a package already loaded is left as it
  // is. False when it cannot be loaded; the log then names the file and the place of the fault.
  bool addPackage(const std::string& name);
  // Loads a package from a file path (tests, tools).
  bool addPackageFile(const std::string& path);
  bool hasPackage(std::string_view name) const;

  // A new instance of the item, constructed from its description; null when the package or the
  // item is missing.
  Ref<Object> createObject(std::string_view package, std::string_view item);
  Ref<Object> createObjectFromURL(std::string_view url);

  // The picture of an image item (for loaders), or nothing when the url names no image item.
  std::optional<ImageSource> imageForURL(std::string_view url) const;
  // True when the url names a component item.
  bool isComponentURL(std::string_view url) const;

  // Makes every later creation of the item (directly or as a child) an instance of this class.
  using Factory = std::function<Ref<Object>()>;
  void setExtension(std::string_view url, Factory factory);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gui
