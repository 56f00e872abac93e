/*
 * Translates the description enums into words and into each other, and searches a package's items.
 * componentBaseForKind and childKindForBase are the two directions between child kinds and
 * component bases, and kindFitsItem builds on the first of them. The functions keep no state, and
 * the strings returned as const char* are literals that need no freeing.
 */
#include "gui/PackageDesc.h"

namespace gui {

const char* itemTypeName(ItemType t) {
  switch (t) {
    case ItemType::Image: return "image";
    case ItemType::MovieClip: return "movieclip";
    case ItemType::Component: return "component";
  }
  // Reached only by a value outside the enumerators. The switch has no default label, so compilers
  // that check enum switches can report an enumerator without a case.
  return "?";
}

const char* componentBaseName(ComponentBase b) {
  switch (b) {
    case ComponentBase::Component: return "component";
    case ComponentBase::Button: return "button";
    case ComponentBase::Slider: return "slider";
  }
  return "?";
}

const char* childKindName(ChildKind k) {
  switch (k) {
    case ChildKind::Image: return "image";
    case ChildKind::Shape: return "shape";
    case ChildKind::Text: return "text";
    case ChildKind::Group: return "group";
    case ChildKind::List: return "list";
    case ChildKind::Loader: return "loader";
    case ChildKind::MovieClip: return "movieclip";
    case ChildKind::Component: return "component";
    case ChildKind::Button: return "button";
    case ChildKind::Slider: return "slider";
  }
  return "?";
}

// The default label covers the kinds not made from components, so a new component kind must be
// added by hand: no compiler warning will ask for it. The parser's nesting check also uses an
// empty result to pass over a child's src.
std::optional<ComponentBase> componentBaseForKind(ChildKind k) {
  switch (k) {
    case ChildKind::Component: return ComponentBase::Component;
    case ChildKind::Button: return ComponentBase::Button;
    case ChildKind::Slider: return ComponentBase::Slider;
    default: return std::nullopt;
  }
}

ChildKind childKindForBase(ComponentBase b) {
  switch (b) {
    case ComponentBase::Button: return ChildKind::Button;
    case ComponentBase::Slider: return ChildKind::Slider;
    case ComponentBase::Component: break;
  }
  return ChildKind::Component;
}

const char* gearTypeName(GearType t) {
  switch (t) {
    case GearType::Display: return "display";
    case GearType::XY: return "xy";
    case GearType::Size: return "size";
    case GearType::Look: return "look";
    case GearType::Scale: return "scale";
    case GearType::Text: return "text";
    case GearType::Color: return "color";
  }
  return "?";
}

// Stricter than ObjectFactory::fits: the base must be equal, so a Component child does not accept
// a button item, although a Button object would pass as a component there.
bool kindFitsItem(ChildKind kind, const ItemDesc& item) {
  switch (kind) {
    case ChildKind::Image: return item.type == ItemType::Image;
    case ChildKind::MovieClip: return item.type == ItemType::MovieClip;
    default: break;
  }
  const auto base = componentBaseForKind(kind);
  // Kinds such as Text or Group have no base and so fit no item at all.
  return base && item.type == ItemType::Component && item.component.base == *base;
}

std::string describeItem(const ItemDesc& item) {
  switch (item.type) {
    case ItemType::Image: return "an image";
    case ItemType::MovieClip: return "a movie clip";
    case ItemType::Component: break;
  }
  switch (item.component.base) {
    case ComponentBase::Button: return "a button";
    case ComponentBase::Slider: return "a slider";
    case ComponentBase::Component: break;
  }
  return "a component";
}

// Meant for kinds made from items: Shape, Text, Group, List and Loader would also come out as "a
// component".
const char* describeKind(ChildKind kind) {
  switch (kind) {
    case ChildKind::Image: return "an image";
    case ChildKind::MovieClip: return "a movie clip";
    case ChildKind::Button: return "a button";
    case ChildKind::Slider: return "a slider";
    default: return "a component";
  }
}

// Scans in file order and returns a pointer into items, which is valid only until that vector is
// resized. Null means no match. The parser refuses duplicate ids and names, so in a parsed package
// the first match is the only one.
const ItemDesc* PackageDesc::findById(std::string_view itemId) const {
  for (const auto& item : items)
    if (item.id == itemId) return &item;
  return nullptr;
}

const ItemDesc* PackageDesc::findByName(std::string_view itemName) const {
  for (const auto& item : items)
    if (item.name == itemName) return &item;
  return nullptr;
}

}  // namespace gui
