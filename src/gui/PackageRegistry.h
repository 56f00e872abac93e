#pragma once
// The loaded UI packages and their items. Components are created by package and item name or
// by `ui://` address, always as the class registered for the item (extension classes of the
// game's bindings) and constructed from the item's description. Package files and their
// format: docs/ui-packages.md.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gui/ImageSource.h"
#include "gui/Object.h"
#include "gui/Types.h"

namespace gui {

struct ChildDesc;
struct ItemDesc;
struct PackageDesc;

class PackageRegistry {
 public:
  explicit PackageRegistry(Toolkit& tk);
  ~PackageRegistry();
  PackageRegistry(const PackageRegistry&) = delete;
  PackageRegistry& operator=(const PackageRegistry&) = delete;

  // Loads the package `name` from the assets' ui folder (<assets>/ui/<name>.json) now; a
  // package already loaded is left as it is (true). False when it cannot be loaded; the log then
  // names the file and the place of the fault. The file's own name must be `name`.
  bool addPackage(const std::string& name);
  // Makes the package `name` known by its id without reading its file: it is loaded as
  // addPackage loads it the first time anything asks for it or for one of its items — by name,
  // by url, or as a child of another package's component. A fault is logged then, once, and the
  // package stays missing (addPackage tries again). Its file must hold `id`. Declaring a
  // package already known changes nothing; an id that another package has is logged and refused.
  void declarePackage(const std::string& name, const std::string& id);
  // Whether the package has been loaded (a declared one only after its first use).
  bool isLoaded(std::string_view name) const;
  // Loads a package from a file path (tests, tools); same rules, registered under its name.
  bool addPackageFile(const std::string& path);
  // Loads a package from its text; `fileName` names it in messages.
  bool addPackageText(std::string_view json, std::string_view fileName);
  // Whether the package is loaded; a declared one is loaded to answer.
  bool hasPackage(std::string_view name) const;
  // The description of a loaded package (stays valid while the registry lives), or null; a
  // declared one is loaded first. So are the packages of the urls and names below.
  const PackageDesc* package(std::string_view name) const;

  // A new instance of the item, constructed from its description, named after the item; null
  // when the package or the item is missing. Exceptions of an extension class's construction
  // pass through (they end the operation that asked for the component).
  Ref<Object> createObject(std::string_view package, std::string_view item);
  Ref<Object> createObjectFromURL(std::string_view url);

  // The item at a url and where it comes from, or null / nothing.
  const ItemDesc* findItem(std::string_view url) const;
  std::optional<ItemInfo> itemInfo(std::string_view url) const;
  // "ui://" + package id + item id of a loaded item, or empty.
  std::string urlOf(std::string_view package, std::string_view item) const;

  // The picture of an image item (a movie clip's first frame), or nothing when the url names
  // no picture.
  std::optional<ImageSource> imageForURL(std::string_view url) const;
  // True when the url names a component item.
  bool isComponentURL(std::string_view url) const;

  // Makes every later creation of the item (directly or as a child) an instance of this class.
  // Registering again replaces; an empty factory takes the registration back. The url need
  // not be loaded yet. A factory whose object does not fit the item (a plain component for a
  // button item, say) is logged and the plain class is used.
  using Factory = std::function<Ref<Object>()>;
  void setExtension(std::string_view url, Factory factory);
  bool hasExtension(std::string_view url) const;

  // Makes the child a component description names: created from its item when it has one (a
  // missing item, an item of another kind or one that contains itself is logged, naming
  // `where`, and an empty object of the child's kind stands in), then given the child's name.
  // Never null.
  Ref<Object> createChild(const ChildDesc& child, std::string_view where);

  // Logs a fault of the packages (construction faults found at run time).
  void reportError(const std::string& message) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gui
