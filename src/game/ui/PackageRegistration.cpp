#include "game/ui/PackageRegistration.h"

#include <string_view>

#include "gui/PackageRegistry.h"
#include "gui/Toolkit.h"
#include "ui/AllPackages.h"

namespace game::ui {

void registerAllPackages(gui::Toolkit& toolkit) {
  gui::PackageRegistry& packages = toolkit.packages();
  // Every package with bindings, in the generated order (UIVeltrum, CommunalPacket, the levels,
  // the backgrounds, the comics), each loaded and then bound. A failed load is already in the
  // log; the binder still registers its classes, which then simply never match an item.
  for (const PackageBindings& package : AllPackages::packages()) {
    packages.addPackage(package.name);
    package.bindAll();
    // The ending pictures have no bindings of their own; the panels of UIVeltrum show them.
    if (std::string_view(package.name) == "UIVeltrum") packages.addPackage("Achievement");
  }
}

}  // namespace game::ui
