#include "game/ui/PackageRegistration.h"

#include "gui/PackageRegistry.h"
#include "gui/Toolkit.h"
#include "ui/AllPackages.h"

namespace game::ui {

void registerAllPackages(gui::Toolkit& toolkit) {
  gui::PackageRegistry& packages = toolkit.packages();
  // Named with the ids the bindings were made from, so no file is read before a package is
  // used: the boot reads only what its first frame shows. A package whose file was missing at
  // build time has no id to name it by; it is loaded now, which logs that it is still missing.
  for (const PackageFile& file : AllPackages::files()) {
    if (*file.id) {
      packages.declarePackage(file.name, file.id);
    } else {
      packages.addPackage(file.name);
    }
  }
  // The binders need no package: they name items by url.
  for (const PackageBindings& package : AllPackages::packages()) package.bindAll();
}

}  // namespace game::ui
