#pragma once
// One run of the binding generator: reads the packages, checks them against the manifest,
// and writes the bindings (only files whose text changed are rewritten, so an edit of one
// package recompiles only its own bindings).

#include <iosfwd>
#include <string>
#include <vector>

#include "PackageList.h"

namespace bindgen {

struct Options {
  std::string packageDir;
  std::string outDir;
  std::string manifestFile;  // a file or a folder of them; empty: no check
  std::string extendedFile;  // empty: no class is extended
  std::string indexName;     // empty: no index
  bool allowMissing = false;  // a missing package file is bound as the manifest says
  std::vector<PackageName> packages;
};

// Returns the process exit code: 0 done, 1 a package does not match or cannot be read (every
// fault is written to `err`). Warnings go to `err` too.
int run(const Options& options, std::ostream& err);

}  // namespace bindgen
