/*
 * Turns lookups by position into references that are never null: a missing controller, transition
 * or child throws, naming the class and field. A component made as another class only logs a
 * warning, as createBound then returns null.
 */
#include "game/ui/Binding.h"

#include <string>

#include "engine/App.h"
#include "engine/Log.h"
#include "gui/Object.h"

namespace game::ui {

namespace {

// Wrapping className in std::string lets the pieces join with +, as in "Panel::title: the
// component has no child 3".
[[noreturn]] void throwMissing(const char* what, int index, const char* className, const char* field) {
  throw std::out_of_range(std::string(className) + "::" + field + ": the component has no " + what + " " +
                          std::to_string(index));
}

}  // namespace

gui::Ref<gui::Controller> bindController(const gui::Component& owner, int index, const char* className, const char* field) {
  auto c = owner.getControllerAt(index);
  if (!c) throwMissing("controller", index, className, field);
  return c;
}

gui::Ref<gui::Transition> bindTransition(const gui::Component& owner, int index, const char* className, const char* field) {
  auto t = owner.getTransitionAt(index);
  if (!t) throwMissing("transition", index, className, field);
  return t;
}

// bindChild dereferences this result when its cast fails, so null must not get out.
gui::Ref<gui::Object> childAt(const gui::Component& owner, int index, const char* className, const char* field) {
  auto child = owner.getChildAt(index);
  if (!child) throwMissing("child", index, className, field);
  return child;
}

void throwWrongKind(const char* className, const char* field, const gui::Object& found, const char* expected) {
  // An unnamed item adds nothing; one named Icon adds its quoted name after the kind.
  const std::string item = found.item().itemName.empty() ? "" : " \"" + found.item().itemName + "\"";
  throw BindingError(std::string(className) + "::" + field + ": the child \"" + found.name() + "\" is a " + found.kind() +
                     item + ", not a " + expected);
}

void warnNotBound(std::string_view package, std::string_view component, const char* className) {
  // With no current app the warning is dropped, but createBound still disposes of the object.
  if (auto* app = engine::App::current())
    app->log().warning("ui: " + std::string(package) + "/" + std::string(component) + " was not made as " + className +
                       "; run the package's binder first");
}

}  // namespace game::ui
