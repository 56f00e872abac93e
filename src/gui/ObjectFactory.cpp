/*
 * Switches on the tags of a parsed description and builds the matching toolkit class with
 * std::make_shared. Both child kinds and items reach newComponent when they stand for components,
 * so the choice of class by base is made there. newForItem first tries the factory stored for the
 * url, tests the result with fits, and falls back on newPlain. Gears take their values out of a
 * variant by type, so a description's values must hold the alternative that belongs to its gear
 * type. The extension map is the class's one piece of state; the static functions work from their
 * arguments alone.
 */
#include "gui/ObjectFactory.h"

#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/GearAppearance.h"
#include "gui/GearColor.h"
#include "gui/GearDisplay.h"
#include "gui/GearScale.h"
#include "gui/GearSize.h"
#include "gui/GearText.h"
#include "gui/GearXY.h"
#include "gui/Group.h"
#include "gui/Image.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/MovieClip.h"
#include "gui/Shape.h"
#include "gui/Slider.h"
#include "gui/TextField.h"

namespace gui {

Ref<Object> ObjectFactory::newWidget(ChildKind kind) {
  switch (kind) {
    case ChildKind::Image: return std::make_shared<Image>();
    case ChildKind::Shape: return std::make_shared<Shape>();
    case ChildKind::Text: return std::make_shared<TextField>();
    case ChildKind::Group: return std::make_shared<Group>();
    case ChildKind::List: return std::make_shared<List>();
    case ChildKind::Loader: return std::make_shared<Loader>();
    case ChildKind::MovieClip: return std::make_shared<MovieClip>();
    case ChildKind::Component:
    case ChildKind::Button:
    case ChildKind::Slider: break;
  }
  // The three component kinds each have a base (Slider gives ComponentBase::Slider, so a Slider
  // object), so value_or matters just for a value outside the enumerators.
  return newComponent(componentBaseForKind(kind).value_or(ComponentBase::Component));
}

Ref<Component> ObjectFactory::newComponent(ComponentBase base) {
  switch (base) {
    case ComponentBase::Button: return std::make_shared<Button>();
    case ComponentBase::Slider: return std::make_shared<Slider>();
    case ComponentBase::Component: break;
  }
  return std::make_shared<Component>();
}

// dynamic_cast also accepts derived classes, so an extension class derived from Button fits a
// button item, while a bare Component does not. For an item of base Component a Button passes too,
// since it is a Component.
bool ObjectFactory::fits(const Object& object, const ItemDesc& item) {
  switch (item.type) {
    case ItemType::Image: return dynamic_cast<const Image*>(&object) != nullptr;
    case ItemType::MovieClip: return dynamic_cast<const MovieClip*>(&object) != nullptr;
    case ItemType::Component: break;
  }
  switch (item.component.base) {
    case ComponentBase::Button: return dynamic_cast<const Button*>(&object) != nullptr;
    case ComponentBase::Slider: return dynamic_cast<const Slider*>(&object) != nullptr;
    case ComponentBase::Component: break;
  }
  return dynamic_cast<const Component*>(&object) != nullptr;
}

// Mirrors the branches of fits: what is made here has to pass that test for the same item, so a
// new item type or base needs a case in both.
Ref<Object> ObjectFactory::newPlain(const ItemDesc& item) {
  switch (item.type) {
    case ItemType::Image: return std::make_shared<Image>();
    case ItemType::MovieClip: return std::make_shared<MovieClip>();
    case ItemType::Component: break;
  }
  return newComponent(item.component.base);
}

namespace {

// A look value fills the fields it leaves out from `base`.
LookValue lookFrom(const GearLook& l, const LookValue& base) {
  return {l.alpha.value_or(base.alpha), l.rotation.value_or(base.rotation), l.grayed.value_or(base.grayed)};
}

// Makes a gear of class G with the description's default (or the target's own value) and
// page values; V is the value type the description holds for it.
template <class G, class V>
Ref<Gear> makeGear(const GearDesc& d, const Ref<Object>& target, const Ref<Controller>& ctl) {
  // Without a default the shorter constructor is called and the gear class settles its own.
  // std::get throws std::bad_variant_access when the description holds another alternative than V.
  auto gear = d.defaultValue ? std::make_shared<G>(target, ctl, std::get<V>(*d.defaultValue)) : std::make_shared<G>(target, ctl);
  for (const auto& [page, value] : d.pages) gear->setValue(page, std::get<V>(value));
  return gear;
}

// Look values can be partial, so they are completed here before the gear sees them. A page field
// falls back on the description's default, then on the target's current look. With a target of
// alpha 1, a default giving only alpha 0.5 and a page giving only rotation 90, the page value
// becomes alpha 0.5, rotation 90 and the target's own grayed.
Ref<Gear> makeLookGear(const GearDesc& d, const Ref<Object>& target, const Ref<Controller>& ctl) {
  const LookValue base = d.defaultValue ? lookFrom(std::get<GearLook>(*d.defaultValue), GearAppearance::lookOf(*target))
                                        : GearAppearance::lookOf(*target);
  auto gear = std::make_shared<GearAppearance>(target, ctl, base);
  for (const auto& [page, value] : d.pages) gear->setValue(page, lookFrom(std::get<GearLook>(value), base));
  return gear;
}

}  // namespace

Ref<Gear> ObjectFactory::newGear(const GearDesc& d, const Ref<Object>& target, const Ref<Controller>& controller) {
  // A missing target or controller gives a null gear, not an exception, so callers have to test
  // the result.
  if (!target || !controller) return nullptr;
  Ref<Gear> gear;
  switch (d.type) {
    case GearType::Display: gear = makeGear<GearDisplay, bool>(d, target, controller); break;
    case GearType::XY: gear = makeGear<GearXY, Vec2>(d, target, controller); break;
    case GearType::Size: gear = makeGear<GearSize, Vec2>(d, target, controller); break;
    case GearType::Scale: gear = makeGear<GearScale, Vec2>(d, target, controller); break;
    case GearType::Look: gear = makeLookGear(d, target, controller); break;
    case GearType::Text: gear = makeGear<GearText, std::string>(d, target, controller); break;
    case GearType::Color: gear = makeGear<GearColor, Color>(d, target, controller); break;
  }
  // The timing settings are common to all gear types and are copied once here. The pointer is set
  // only by the cases above, so a new GearType needs its own case.
  gear->tween = d.tween;
  gear->duration = d.duration;
  gear->ease = d.ease;
  return gear;
}

void ObjectFactory::setExtension(std::string_view url, Factory factory) {
  // Taking back a url that was never registered does nothing. The lookup works on the string_view
  // directly because the map's comparator is std::less<>; only storing an entry needs a
  // std::string.
  if (!factory) {
    if (auto it = extensions_.find(url); it != extensions_.end()) extensions_.erase(it);
    return;
  }
  extensions_.insert_or_assign(std::string(url), std::move(factory));
}

bool ObjectFactory::hasExtension(std::string_view url) const { return extensions_.find(url) != extensions_.end(); }

Ref<Object> ObjectFactory::newForItem(std::string_view url, const ItemDesc& item, std::string& complaint) const {
  // Cleared first, so a string reused across calls cannot carry the message of an earlier item.
  complaint.clear();
  if (auto it = extensions_.find(url); it != extensions_.end()) {
    // A copy: the factory may register extensions itself.
    const Factory make = it->second;
    Ref<Object> obj = make();
    // A null, disposed or unfitting object is dropped here, and control goes on to the plain
    // class.
    if (obj && !obj->isDisposed() && fits(*obj, item)) return obj;
    complaint = obj ? std::string("the registered class makes ") + obj->kind() + " objects, not " + describeItem(item)
                    : "the registered class made nothing";
  }
  // Reached with no registration and also after a rejected one, so a bad extension class still
  // leaves the caller with an object along with the complaint.
  return newPlain(item);
}

}  // namespace gui
