#pragma once
// What the generated binding classes (build tree, ui/<Package>.h) call: binding members by
// position, creating a component as its class, registering classes with the toolkit, and the
// description of each class that the binders' visitors hand out.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "gui/Component.h"
#include "gui/PackageRegistry.h"
#include "gui/Toolkit.h"
#include "gui/Types.h"

namespace game::ui {

// A member at a bound position is of another kind than its field (the package no longer
// matches its bindings). A missing position throws std::out_of_range instead.
class BindingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The index-th controller / transition of `owner`; throws std::out_of_range naming the class
// and the field when there is none.
gui::Ref<gui::Controller> bindController(const gui::Component& owner, int index, const char* className, const char* field);
gui::Ref<gui::Transition> bindTransition(const gui::Component& owner, int index, const char* className, const char* field);

// The index-th child of `owner`; throws std::out_of_range naming the class and the field.
gui::Ref<gui::Object> childAt(const gui::Component& owner, int index, const char* className, const char* field);
[[noreturn]] void throwWrongKind(const char* className, const char* field, const gui::Object& found, const char* expected);

// The index-th child as a T (`expected` names T in the message of the BindingError).
template <class T>
gui::Ref<T> bindChild(const gui::Component& owner, int index, const char* className, const char* field,
                      const char* expected) {
  gui::Ref<gui::Object> child = childAt(owner, index, className, field);
  gui::Ref<T> typed = std::dynamic_pointer_cast<T>(child);
  if (!typed) throwWrongKind(className, field, *child, expected);
  return typed;
}

// Warns that a component was made but not as its binding class (its binder has not run).
void warnNotBound(std::string_view package, std::string_view component, const char* className);

// The component made by the live toolkit from the package, as T; null when the package lacks
// it, or when it was not made as T (the log then says the binder has not run).
template <class T>
gui::Ref<T> createBound(std::string_view package, std::string_view component, const char* className) {
  gui::Ref<gui::Object> made = gui::toolkit().packages().createObject(package, component);
  if (!made) return nullptr;
  gui::Ref<T> typed = std::dynamic_pointer_cast<T>(made);
  if (!typed) {
    warnNotBound(package, component, className);
    made->dispose();
  }
  return typed;
}

// Makes every later creation of the item at `url` a T. An empty url (a package whose file was
// missing at build time) registers nothing.
template <class T>
void registerClass(std::string_view url) {
  if (url.empty()) return;
  gui::toolkit().packages().setExtension(url, [] { return std::static_pointer_cast<gui::Object>(std::make_shared<T>()); });
}

// One binding class, as the binders' visitors list them.
struct BindingClassInfo {
  const char* packageName;
  const char* componentName;
  const char* className;
  const char* url;  // empty when the package file was missing at build time
  // CreateInstance of the class (null when the package lacks the component).
  gui::Ref<gui::Component> (*create)();
  // Whether the object is an instance of the class.
  bool (*isInstance)(const gui::Object& object);
};
using ClassVisitor = std::function<void(const BindingClassInfo&)>;

template <class T>
BindingClassInfo classInfo(const char* className) {
  return {T::PackageName, T::ComponentName, className, T::URL,
          [] { return std::static_pointer_cast<gui::Component>(T::CreateInstance()); },
          [](const gui::Object& o) { return dynamic_cast<const T*>(&o) != nullptr; }};
}

// A package file the game loads, as a generated index lists them: its name and the id it held
// when the bindings were made (empty when the file was missing then).
struct PackageFile {
  const char* name;
  const char* id;
};

// One package's bindings, as a generated index lists them.
struct PackageBindings {
  const char* name;
  bool fromPackageFile;  // false: the file was missing at build time (classes follow the manifest)
  int classCount;
  void (*bindAll)();
  void (*forEachClass)(const ClassVisitor& visit);
};

}  // namespace game::ui
