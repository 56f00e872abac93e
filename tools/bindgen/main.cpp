// fi-bindgen: writes the game's UI binding classes from the package files at build time.
//   fi-bindgen --packages DIR --out DIR [--expect FILE-OR-DIR] [--extended FILE] [--index NAME]
//              [--allow-missing] [PACKAGE...]
// Without PACKAGE names it binds the game's 32 packages in registration order.
#include <cstring>
#include <iostream>

#include "Generator.h"

namespace {

int usage(const char* why) {
  std::cerr << "fi-bindgen: " << why << "\n"
            << "usage: fi-bindgen --packages DIR --out DIR [--expect FILE-OR-DIR] [--extended FILE] [--index NAME]\n"
            << "                  [--allow-missing] [PACKAGE...]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bindgen::Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "--packages") ok = value(o.packageDir);
    else if (arg == "--out") ok = value(o.outDir);
    else if (arg == "--expect") ok = value(o.manifestFile);
    else if (arg == "--extended") ok = value(o.extendedFile);
    else if (arg == "--index") ok = value(o.indexName);
    else if (arg == "--allow-missing") o.allowMissing = true;
    else if (arg.rfind("--", 0) == 0) return usage(("unknown flag " + arg).c_str());
    else o.packages.push_back({arg});
    if (!ok) return usage((arg + " needs a value").c_str());
  }
  if (o.packageDir.empty() || o.outDir.empty()) return usage("--packages and --out are required");
  if (o.packages.empty()) o.packages = bindgen::gamePackages();
  return bindgen::run(o, std::cerr);
}
