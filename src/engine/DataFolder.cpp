#include "engine/DataFolder.h"

#include <algorithm>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::vector<std::string> moveOldDataFolder(const fs::path& oldDir, const fs::path& newDir, std::string_view storeName) {
  std::vector<std::string> said;
  std::error_code ec;
  if (!fs::is_directory(oldDir, ec) || fs::exists(newDir / storeName, ec)) return said;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(oldDir, ec)) {
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  }
  // The store itself last: its journals are beside it before it moves.
  std::stable_partition(files.begin(), files.end(), [&](const fs::path& p) { return p.filename() != storeName; });
  for (const fs::path& from : files) {
    const fs::path to = newDir / from.filename();
    if (fs::exists(to, ec)) {
      said.push_back("data folder: " + to.string() + " exists; " + from.string() + " stays where it is");
      continue;
    }
    fs::rename(from, to, ec);
    said.push_back(ec ? "data folder: cannot move " + from.string() + ": " + ec.message()
                      : "data folder: moved " + from.string() + " to " + to.string());
    if (ec) return said;  // the store stays whole in the old folder; the next launch tries again
  }
  if (fs::is_empty(oldDir, ec)) fs::remove(oldDir, ec);
  return said;
}

}  // namespace engine
