// Feeds any bytes to the reader of the progress store's dictionaries and decimal entries, as a
// damaged store would hold them: a dictionary either reads as an object of integers that writes
// back to the same compact text, or as an empty one; a decimal entry reads as a number or not.
// Anything else (a crash, a hang, an exception) is a fault.
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DFI_FUZZ=ON -DFI_BUILD_TESTS=OFF -DFI_BUILD_BENCH=OFF
//   cmake --build build-fuzz --target progress_dictionary_fuzz
//   build-fuzz/tests/fuzz/progress_dictionary_fuzz -max_total_time=60

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/economy/DecimalText.h"
#include "game/economy/ProgressDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  game::parseDecimal64(text);

  auto dictionary = game::ProgressDictionary::parse(text, "Fuzz");
  if (!dictionary.readable() && dictionary.size() != 0) std::abort();
  const std::string written = dictionary.text();
  // What was read writes back compactly, and reads again as itself.
  const auto again = game::ProgressDictionary::parse(written, "Fuzz");
  if (!again.readable() || again.text() != written || again.size() != dictionary.size()) std::abort();
  dictionary.set(std::string(text.substr(0, 16)), -1);
  if (dictionary.get(std::string(text.substr(0, 16))) != -1) std::abort();
  game::ProgressDictionary::parse(dictionary.text(), "Fuzz");
  return 0;
}
