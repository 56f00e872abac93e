#pragma once
// What a progress store file holds, read from outside the game: every entry as text, the
// integrity verdict, and the progress a player cannot lose once it was committed.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

using Entries = std::map<std::string, std::string>;

// Every entry of the store at `path` as text (an integer as its decimal text); nullopt when the
// file cannot be read as a store (absent, damaged, busy).
std::optional<Entries> readStore(const std::string& path);
// "ok", or what SQLite found wrong.
std::string integrityOf(const std::string& path);
// Writes one entry by hand as a damaged store would hold it: `integer` as an integer, else
// `text` as text (which may hold NULs).
bool writeEntry(const std::string& path, const std::string& key, const std::optional<std::int64_t>& integer,
                const std::string& text);

// Runs SQL on the store file (making it when absent); false on any error.
bool execOn(const std::string& path, const std::string& sql);

// The entries first-run initialisation writes.
const std::vector<std::string>& firstRunKeys();

// What `later` lost of `earlier`'s progress, one line each: an entry gone, a level or ending
// that was open or reached and is no longer, a flag that was set and is not, running time or a
// check-in gone back. Empty when nothing was lost.
std::vector<std::string> progressLost(const Entries& earlier, const Entries& later);

}  // namespace reliability
