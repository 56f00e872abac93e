#pragma once
// The move out of the per-user folder older builds of the game used (a folder of the same name
// inside the game's folder) into the game's own folder, so a player's progress is not lost.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Moves every file of `oldDir` into `newDir` when `newDir` holds no `storeName` yet: the store's
// own file last, so a move cut short (by a kill) leaves the store where the next launch finds
// and finishes it, its journals never apart from it for good. A file whose name is taken in
// `newDir` stays where it was. `oldDir` goes when it is empty. Returns what was done (or what
// failed), one line each, for the log; nothing when there was nothing to move.
std::vector<std::string> moveOldDataFolder(const std::filesystem::path& oldDir, const std::filesystem::path& newDir,
                                           std::string_view storeName);

}  // namespace engine
