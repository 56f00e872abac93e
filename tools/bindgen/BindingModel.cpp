/*
 * Turns a parsed package description into the binding model that the writer prints. modelPackage
 * keeps the exported components and gives each to its own ClassBuilder, which collects members and
 * names their fields. A name clash is thrown as a Fault at both levels, so a model that comes back
 * from modelPackage has unique class names and, within a class, unique fields. The extended flag
 * is set later, by ExtendedClasses::applyTo.
 */
#include "BindingModel.h"

#include <algorithm>
#include <map>

#include "Names.h"
#include "gui/PackageParser.h"

namespace bindgen {

namespace {

const char* categoryWord(MemberCategory c) {
  switch (c) {
    case MemberCategory::Controller: return "controller";
    case MemberCategory::Child: return "child";
    case MemberCategory::Transition: return "transition";
  }
  return "?";
}

// The class of a child made from an exported component of this package, else its kind word.
std::string childKind(const gui::ChildDesc& child, const gui::PackageDesc& pkg) {
  // A child gets a class only if its URL carries this package's id and the component is exported,
  // since modelPackage builds no class for anything else. Other children keep the plain kind word.
  if (gui::componentBaseForKind(child.kind) && gui::urlPackageId(child.src) == pkg.id) {
    const gui::ItemDesc* item = pkg.findById(gui::urlItemId(child.src));
    if (item && item->type == gui::ItemType::Component && item->exported) return className(item->name);
  }
  return kindWord(child.kind);
}

class ClassBuilder {
 public:
  ClassBuilder(const gui::PackageDesc& pkg, const gui::ItemDesc& item) : pkg_(pkg), item_(item) {}

  BindingClass build() {
    BindingClass c;
    c.component = item_.name;
    c.name = className(item_.name);
    c.itemId = item_.id;
    c.base = item_.component.base;
    const gui::ComponentDesc& desc = item_.component;
    // The order of these three loops is the binding order. The writer numbers members per category
    // as they come, so one controller and two children get the indexes 0, 0 and 1; checkAgainst
    // compares positions in the same list.
    for (const auto& ctl : desc.controllers) add(c, MemberCategory::Controller, ctl.name, "controller");
    for (const auto& child : desc.children) add(c, MemberCategory::Child, child.name, childKind(child, pkg_));
    for (const auto& t : desc.transitions) add(c, MemberCategory::Transition, t.name, "transition");
    return c;
  }

 private:
  void add(BindingClass& c, MemberCategory category, const std::string& name, std::string kind) {
    Member m{category, name, fieldName(name), std::move(kind)};
    // One map serves all three categories, so a controller and a child can clash too. On a clash
    // emplace keeps the old entry, and it->second is the name of the earlier member.
    if (auto [it, fresh] = fields_.emplace(m.field, name); !fresh)
      throw Fault(pkg_.file + ": component \"" + item_.name + "\": " + categoryWord(category) + " \"" + name +
                  "\" and \"" + it->second + "\" would both be bound as " + m.field);
    c.members.push_back(std::move(m));
  }

  const gui::PackageDesc& pkg_;
  const gui::ItemDesc& item_;
  std::map<std::string, std::string> fields_;
};

}  // namespace

// Searches by the package's component name, while findClass takes the generated class name. Both
// return null when nothing matches, and a pointer that stops being valid once `classes`
// reallocates.
const BindingClass* BindingPackage::find(std::string_view component) const {
  auto it = std::find_if(classes.begin(), classes.end(), [&](const BindingClass& c) { return c.component == component; });
  return it == classes.end() ? nullptr : &*it;
}

BindingClass* BindingPackage::findClass(std::string_view className) {
  auto it = std::find_if(classes.begin(), classes.end(), [&](const BindingClass& c) { return c.name == className; });
  return it == classes.end() ? nullptr : &*it;
}

std::string kindWord(gui::ChildKind kind) { return gui::childKindName(kind); }

bool isChildKindWord(std::string_view word) {
  static constexpr gui::ChildKind all[] = {
      gui::ChildKind::Image, gui::ChildKind::Shape,     gui::ChildKind::Text,      gui::ChildKind::Group,
      gui::ChildKind::List,  gui::ChildKind::Loader,    gui::ChildKind::MovieClip, gui::ChildKind::Component,
      gui::ChildKind::Button, gui::ChildKind::Slider};
  return std::any_of(std::begin(all), std::end(all), [&](gui::ChildKind k) { return word == gui::childKindName(k); });
}

BindingPackage modelPackage(const gui::PackageDesc& pkg) {
  BindingPackage out;
  out.name = pkg.name;
  out.id = pkg.id;
  out.file = pkg.file;
  std::map<std::string, std::string> classNames;
  for (const auto& item : pkg.items) {
    if (item.type != gui::ItemType::Component || !item.exported) continue;
    BindingClass c = ClassBuilder(pkg, item).build();
    if (auto [it, fresh] = classNames.emplace(c.name, item.name); !fresh)
      throw Fault(pkg.file + ": components \"" + item.name + "\" and \"" + it->second + "\" would both be bound by " +
                  c.name);
    out.classes.push_back(std::move(c));
  }
  return out;
}

std::string generatedName(const BindingClass& c) { return c.extended ? c.name + "Base" : c.name; }

}  // namespace bindgen
