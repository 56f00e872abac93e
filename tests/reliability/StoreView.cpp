/*
 * Reads a SQLite settings table into a map of text, writes single entries or raw SQL into one, and
 * compares two such maps for lost progress. Each database function opens its own connection and
 * closes it on return, so no connection is shared between calls or threads. The comparison works
 * only on maps already read, parsing dictionary entries as JSON and time entries as whole numbers.
 */
#include "reliability/StoreView.h"

#include <sqlite3.h>

#include <charconv>

#include <nlohmann/json.hpp>

namespace reliability {

namespace {

struct Db {
  sqlite3* db = nullptr;
  explicit Db(const std::string& path, int flags = SQLITE_OPEN_READONLY) {
    // SQLite usually hands back a handle even when opening fails, and it must still be closed; the
    // null db left behind is what callers test for failure.
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) close();
    // A lock held by another process is waited on for up to 2 seconds before a call reports busy.
    if (db) sqlite3_busy_timeout(db, 2000);
  }
  ~Db() { close(); }
  void close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }
};

std::optional<std::int64_t> number(const std::string& text) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number in range: "12a" stops at the "a" and gives nullopt, as do
  // empty text and anything beyond 64 bits.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// The members of a stored dictionary holding `value` (none when it is not one).
std::vector<std::string> membersAt(const Entries& entries, const std::string& key, int value) {
  std::vector<std::string> found;
  auto it = entries.find(key);
  if (it == entries.end()) return found;
  // The false turns off exceptions, so malformed text yields a discarded value, which fails the
  // object test below.
  auto json = nlohmann::json::parse(it->second, nullptr, false);
  if (!json.is_object()) return found;
  for (const auto& [member, v] : json.items())
    if (v.is_number_integer() && v.get<std::int64_t>() == value) found.push_back(member);
  return found;
}

// An absent entry, unreadable JSON, a missing member and a non-integer all give 0, so
// progressLost() counts each as no longer 1.
int memberOf(const Entries& entries, const std::string& key, const std::string& member) {
  auto it = entries.find(key);
  if (it == entries.end()) return 0;
  auto json = nlohmann::json::parse(it->second, nullptr, false);
  if (!json.is_object() || !json.contains(member) || !json[member].is_number_integer()) return 0;
  return json[member].get<int>();
}

}  // namespace

std::optional<Entries> readStore(const std::string& path) {
  Db db(path);
  if (!db.db) return std::nullopt;
  sqlite3_stmt* stmt = nullptr;
  Entries entries;
  // A store killed before its table was made holds nothing yet.
  if (sqlite3_prepare_v2(db.db, "SELECT count(*) FROM sqlite_master WHERE name = 'settings'", -1, &stmt, nullptr) !=
      SQLITE_OK)
    return std::nullopt;
  const bool hasTable = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 1;
  sqlite3_finalize(stmt);
  if (!hasTable) return entries;
  if (sqlite3_prepare_v2(db.db, "SELECT key, CAST(value AS TEXT) FROM settings", -1, &stmt, nullptr) != SQLITE_OK)
    return std::nullopt;
  int rc = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    auto text = [stmt](int col) {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
      // The byte count is asked for after the text conversion and keeps embedded NULs that a plain
      // C string would cut off. An SQL NULL becomes an empty string.
      return std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
    };
    entries[text(0)] = text(1);
  }
  sqlite3_finalize(stmt);
  // A loop ended by a lock or damage has only part of the rows; returning them would make the
  // missing ones look like lost entries.
  if (rc != SQLITE_DONE) return std::nullopt;
  return entries;
}

std::string integrityOf(const std::string& path) {
  Db db(path);
  if (!db.db) return "cannot open";
  sqlite3_stmt* stmt = nullptr;
  std::string verdict = "cannot check";
  if (sqlite3_prepare_v2(db.db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  return verdict;
}

bool writeEntry(const std::string& path, const std::string& key, const std::optional<std::int64_t>& integer,
                const std::string& text) {
  Db db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!db.db) return false;
  // The value column has no declared type, so SQLite stores an integer as an integer and text as
  // text, without converting either.
  sqlite3_exec(db.db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db.db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &stmt,
                         nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  if (integer) sqlite3_bind_int64(stmt, 2, *integer);
  else sqlite3_bind_text64(stmt, 2, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  const bool done = sqlite3_step(stmt) == SQLITE_DONE;
  sqlite3_finalize(stmt);
  return done;
}

bool execOn(const std::string& path, const std::string& sql) {
  Db db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // Statements run in order up to the first error; those already completed outside a transaction
  // stay in the file.
  return db.db && sqlite3_exec(db.db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

const std::vector<std::string>& firstRunKeys() {
  // Built once on first use, which C++ makes thread-safe; the kill test calls this from several
  // workers.
  static const std::vector<std::string> keys = {
      "InitState",       "LevelsState",     "AchievementsState", "AchievementsIsNew", "LevelTipsState",
      "IsStory01Played", "IsStory02Played", "IsHelpPlayed",      "IsXunZhangGet",     "TiLiNum",
      "LifeTime",        "QianDaoLastTime"};
  return keys;
}

std::vector<std::string> progressLost(const Entries& earlier, const Entries& later) {
  std::vector<std::string> lost;
  for (const auto& [key, value] : earlier)
    if (!later.count(key)) lost.push_back("entry " + key + " is gone");
  // If the whole entry is gone, each member that was 1 is reported too, besides the line from the
  // loop above.
  for (const char* key : {"LevelsState", "AchievementsState"})
    for (const auto& member : membersAt(earlier, key, 1))
      if (memberOf(later, key, member) != 1) lost.push_back(std::string(key) + " " + member + " went back from 1");
  for (const char* key : {"IsStory01Played", "IsStory02Played", "IsHelpPlayed", "Guide"}) {
    auto before = earlier.find(key);
    auto after = later.find(key);
    if (before != earlier.end() && before->second == "1" && (after == later.end() || after->second != "1"))
      lost.push_back(std::string(key) + " went back from 1");
  }
  for (const char* key : {"LifeTime", "QianDaoLastTime"}) {
    auto before = earlier.find(key);
    auto after = later.find(key);
    // An entry missing later was already reported as gone by the first loop.
    if (before == earlier.end() || after == later.end()) continue;
    const auto a = number(before->second), b = number(after->second);
    // Compared as numbers because text order would put "1000" before "999". A change from 90 to 60
    // is reported; a value that is not a number is passed over.
    if (a && b && *b < *a) lost.push_back(std::string(key) + " went back from " + before->second + " to " + after->second);
  }
  return lost;
}

}  // namespace reliability
