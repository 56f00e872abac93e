#pragma once
// Makes a UIVeltrum panel as its game class for a test: from the game's own package when it was
// there at build time, else from a stand-in package laid out as the manifest says (the stand-in's
// items are made as the classes named for them).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/PackageRegistry.h"
#include "gui/Toolkit.h"
#include "ui/UIVeltrum.h"

namespace test_support {

struct StandInClass {
  const char* component;
  std::function<gui::Ref<gui::Object>()> make;
};

template <class T>
StandInClass standIn(const char* component) {
  return {component, [] { return std::static_pointer_cast<gui::Object>(std::make_shared<T>()); }};
}

// T's component, made through the package the build bound, or through `standInJson` (a
// package named "StandIn") with `classes` registered for its items.
template <class T>
gui::Ref<T> makeVeltrum(gui::Toolkit& toolkit, const char* standInJson, const std::vector<StandInClass>& classes) {
  gui::PackageRegistry& packages = toolkit.packages();
  if (UIVeltrum::UIVeltrumBinder::FromPackageFile) {
    packages.addPackage("UIVeltrum");
    UIVeltrum::UIVeltrumBinder::BindAll();
    return T::CreateInstance();
  }
  if (!packages.addPackageText(standInJson, "ui/StandIn.json")) return nullptr;
  for (const auto& c : classes) packages.setExtension(packages.urlOf("StandIn", c.component), c.make);
  return std::dynamic_pointer_cast<T>(packages.createObject("StandIn", T::ComponentName));
}

}  // namespace test_support
