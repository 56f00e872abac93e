// Feeds any bytes to the automation script parser: it must either give a script or refuse the
// text with a ScriptError whose message names the file and a line. Anything else (a crash, a
// hang, another exception) is a fault.
//
//   build-fuzz/tests/fuzz/script_parser_fuzz -max_total_time=60 tests/fuzz/corpus/script_parser

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    app::ScriptParser::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.fis");
  } catch (const app::ScriptError& e) {
    if (std::string_view(e.what()).rfind("fuzz.fis:", 0) != 0) std::abort();
  }
  return 0;
}
