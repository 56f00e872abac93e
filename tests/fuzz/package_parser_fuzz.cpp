// Feeds any bytes to the UI package parser: it must either describe a package or refuse the
// text with a PackageError. Anything else (a crash, a hang, another exception) is a fault.
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DFI_FUZZ=ON -DFI_BUILD_TESTS=OFF -DFI_BUILD_BENCH=OFF
//   cmake --build build-fuzz --target package_parser_fuzz
//   build-fuzz/tests/fuzz/package_parser_fuzz -max_total_time=60 tests/data/ui

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gui/PackageParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    gui::PackageParser::parse(std::string_view(reinterpret_cast<const char*>(data), size), "ui/Fuzz.json");
  } catch (const gui::PackageError&) {
  }
  return 0;
}
