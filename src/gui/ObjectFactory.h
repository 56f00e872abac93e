#pragma once
// Makes the toolkit objects a package describes: an empty widget for each child kind, the
// class of each component item (its registered extension class, or the plain class of its
// base), and the gear of each gear description. Holds the extension classes by item url.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "gui/PackageDesc.h"
#include "gui/Types.h"

namespace gui {

class Gear;

class ObjectFactory {
 public:
  using Factory = std::function<Ref<Object>()>;

  // A fresh widget of the kind, unconfigured. Component kinds give their base's plain class.
  static Ref<Object> newWidget(ChildKind kind);
  static Ref<Component> newComponent(ComponentBase base);
  // The object an item of this type (and base) must be an instance of.
  static bool fits(const Object& object, const ItemDesc& item);

  // A gear driving `target` from `controller`; a default the description leaves out is taken
  // from the target as it is now.
  static Ref<Gear> newGear(const GearDesc& desc, const Ref<Object>& target, const Ref<Controller>& controller);

  // Makes every later creation of the item an instance of the factory's class; an empty
  // factory takes the registration back. Registering again replaces.
  void setExtension(std::string_view url, Factory factory);
  bool hasExtension(std::string_view url) const;

  // A new instance for the item at `url`: its extension class when one is registered and
  // makes an object that fits the item, else the plain class. `complaint` says why a
  // registered class was not used (empty when it was, or when none is registered).
  Ref<Object> newForItem(std::string_view url, const ItemDesc& item, std::string& complaint) const;

 private:
  static Ref<Object> newPlain(const ItemDesc& item);

  std::map<std::string, Factory, std::less<>> extensions_;
};

}  // namespace gui
