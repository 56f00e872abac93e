#include "game/levels/LevelScripts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/GameRecords.h"

namespace game {
namespace {

// The sources beside the tests (FI_TEST_DATA is tests/data).
const std::filesystem::path kSources = std::filesystem::path(FI_TEST_DATA).parent_path().parent_path() / "src";

// The script table follows the level table: a level has a script exactly when its script file is
// there, and nothing else needs to list it.
TEST(LevelScripts, everyLevelOfTheTableWithAScriptFileHasItsScriptAndNoOtherDoes) {
  std::ifstream in(std::string(FI_ASSET_DIR) + "/tables/LevelScenes.json");
  ASSERT_TRUE(in) << "no level table";
  const auto table = nlohmann::json::parse(in);
  int scripted = 0;
  for (const auto& row : table) {
    const std::string word = levelKeyOf(row.at("SceneName").get<std::string>());
    SCOPED_TRACE(word);
    const bool hasFile = std::filesystem::exists(kSources / ("game/levels/level" + word + ".h"));
    EXPECT_EQ(levelScriptFor(word) != nullptr, hasFile);
    scripted += hasFile;
  }
  EXPECT_GE(scripted, 4) << "levels 1 to 4 have their scripts";
  EXPECT_EQ(levelScriptFor("nosuchlevel"), nullptr);
  EXPECT_EQ(levelScriptFor(""), nullptr);
}

}  // namespace
}  // namespace game
