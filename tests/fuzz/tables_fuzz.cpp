// Feeds any bytes to the readers of the three table assets (levels, endings, hints), as a
// damaged or hand-edited asset would hold them: each gives its records or refuses the text
// with a TableError naming the asset. Anything else (a crash, a hang, another exception) is a
// fault.
//
//   build-fuzz/tests/fuzz/tables_fuzz -max_total_time=60 tests/fuzz/corpus/tables

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/GameRecords.h"

namespace {

// A refusal must name the asset it was reading.
void mustName(const game::TableError& e, std::string_view asset) {
  if (std::string_view(e.what()).find(asset) == std::string_view::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const auto& record : game::parseLevelScenes(text, "LevelScenes")) game::levelKeyOf(record.SceneName);
  } catch (const game::TableError& e) {
    mustName(e, "LevelScenes");
  }
  try {
    game::parseAchievements(text, "Achievements");
  } catch (const game::TableError& e) {
    mustName(e, "Achievements");
  }
  try {
    game::parseLevelTips(text, "Tip");
  } catch (const game::TableError& e) {
    mustName(e, "Tip");
  }
  return 0;
}
