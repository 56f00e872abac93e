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

// A package file read at build time, bound or not, and the id it holds (empty when missing).
struct PackageFileId {
  std::string name;
  std::string id;
};

// `ui/<name>.h` and `ui/<name>.cpp`: namespace `name` with `packages()`, every package's
// binder and visitor in the given order, and `files()`, every package file read with its id,
// so the game can name its packages to the toolkit without reading them.
std::vector<GeneratedFile> writeIndex(const std::string& name, const std::vector<BindingPackage>& pkgs,
                                      const std::vector<PackageFileId>& files);

}  // namespace bindgen
