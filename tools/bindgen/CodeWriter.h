#pragma once
// Writes the C++ of one package's bindings: a header with its classes and binder, and a source
// with their construction, creation and registration. Also the index of a set of packages.

#include <string>
#include <vector>

#include "BindingModel.h"

namespace bindgen {

struct GeneratedFile {
  std::string path;  // relative to the output folder ("ui/Level_1.h")
  std::string text;
};

// `ui/<Package>.h` and `ui/<Package>.cpp`.
std::vector<GeneratedFile> writePackage(const BindingPackage& pkg);

// `ui/<name>.h` and `ui/<name>.cpp`: namespace `name` with `packages()`, every package's
// binder and visitor in the given order.
std::vector<GeneratedFile> writeIndex(const std::string& name, const std::vector<BindingPackage>& pkgs);

}  // namespace bindgen
