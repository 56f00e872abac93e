// A player's data from an older build's folder comes into the game's own folder, the store with
// its journals, without overwriting anything and without losing the store when it cannot move.
#include "engine/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/HeadlessApp.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One row of the table: what lies in each folder before the move and what must be there after it.
// Files are written with the text "old" or "new" after the folder they start in, so newAfter shows
// which copy was kept.
struct FolderCase {
  const char* name;
  std::vector<std::string> oldFiles, newFiles;
  std::set<std::string> newAfter;  // "name=text" of every file in the game's folder afterwards
  bool oldFolderGoes;
};

std::string textOf(const fs::path& p) {
  std::ifstream in(p);
  std::string s;
  std::getline(in, s);
  return s;
}

TEST(DataFolder, anOlderBuildsFilesMoveInUnlessTheGameHasAStoreAlready) {
  const FolderCase cases[] = {
      {"everything moves", {"progress.db", "progress.db-wal", "progress.db-shm", "forgetful-isle.log"}, {},
       {"progress.db=old", "progress.db-wal=old", "progress.db-shm=old", "forgetful-isle.log=old"}, true},
      {"a store already here stays, and nothing moves", {"progress.db", "forgetful-isle.log"}, {"progress.db"},
       {"progress.db=new"}, false},
      {"a name already taken keeps its file", {"progress.db", "forgetful-isle.log"}, {"forgetful-isle.log"},
       {"progress.db=old", "forgetful-isle.log=new"}, false},
      {"no older folder", {}, {}, {}, false},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    // The older folder lies inside the game's folder under the same name, which is why the listing
    // below takes regular files only.
    const fs::path home = dir.path() / "ForgetfulIsle", old = home / "ForgetfulIsle";
    fs::create_directories(home);
    if (!c.oldFiles.empty()) fs::create_directories(old);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // move.
    for (const auto& f : c.oldFiles) std::ofstream(old / f) << "old\n";
    for (const auto& f : c.newFiles) std::ofstream(home / f) << "new\n";

    const auto said = moveOldDataFolder(old, home, "progress.db");

    std::set<std::string> after;
    for (const auto& e : fs::directory_iterator(home))
      if (e.is_regular_file()) after.insert(e.path().filename().string() + "=" + textOf(e.path()));
    EXPECT_EQ(after, c.newAfter);
    // The folder must also be absent when it was never created, as in the last row.
    EXPECT_EQ(!fs::exists(old), c.oldFolderGoes || c.oldFiles.empty());
    // Silence is expected when nothing moves: either there is no older folder or the game has its
    // store already.
    if (c.oldFiles.empty() || !c.newFiles.empty() && c.newFiles[0] == "progress.db") EXPECT_TRUE(said.empty());
    else EXPECT_FALSE(said.empty()) << "the move is logged";
  }
}

}  // namespace
}  // namespace engine
