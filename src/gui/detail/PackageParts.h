#pragma once
// The pieces of the package parser, shared between its files. Each reads one part of a package
// file through a JsonReader and faults (PackageError) at the place of anything wrong.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gui/PackageDesc.h"
#include "gui/detail/JsonReader.h"

namespace gui::detail {

// What the parts share while one package is read. The id, name, type and base of every item
// are known before any component is read, so references can be checked in any order.
struct PackageContext {
  const PackageDesc& pkg;

  // Reads a reference to an item -- "ui://..." for any package's item, or an item id or name
  // of this package -- and returns its url. `local` gets the item when it is in this package
  // (null for other packages, which are checked when built). A missing item of this package
  // is a fault.
  std::string resolve(const JsonReader& r, const ItemDesc** local) const;
};

engine::ShapeSpec readShape(const JsonReader& r);
// The picture named by the `emoji`, `shape` or `file` member of `owner` (at most one of them).
// Kind None when there is none; `required` makes that a fault.
ImageSource readPicture(const JsonReader& owner, bool required);
MovieClipDesc readMovieClip(const JsonReader& owner);

ButtonProps readButtonProps(const JsonReader& owner, const PackageContext& ctx);
SliderProps readSliderProps(const JsonReader& owner);

// A child of a component whose controllers are already read.
ChildDesc readChild(const JsonReader& r, const PackageContext& ctx, const std::vector<ControllerDesc>& controllers);
GearDesc readGear(const JsonReader& r, const std::vector<ControllerDesc>& controllers);
// A transition of a component whose controllers and children are already read.
// A component's children by name, made once its children are read, so that looking up a name
// costs the same however many children there are.
using ChildIndex = std::unordered_map<std::string_view, const ChildDesc*>;
ChildIndex indexChildren(const ComponentDesc& c);

TransitionDesc readTransition(const JsonReader& r, const ComponentDesc& c, const ChildIndex& children);

}  // namespace gui::detail
