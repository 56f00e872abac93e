#pragma once
// The player's progress store: integers and texts by key in one SQLite file.
//
// Every write is its own transaction, committed (WAL, synchronous=FULL) before the call
// returns, so a kill at any moment loses nothing that was written. On open the file is
// checked; a file that SQLite cannot open, that is not a database, or that fails the check is
// moved aside as "<path>.broken-<timestamp>" (with its -wal/-shm), kept for recovery, and a
// fresh store starts, with an Error line in the log naming both paths. A store locked by
// another process is left alone; this run then keeps its settings in memory.
//
// Cross-type reads: getInt of a text value gives its value when the whole text is a decimal
// integer (optional sign, surrounding blanks allowed), else the default; getString of an
// integer value gives its decimal text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

class SettingsStore {
 public:
  // Opens (or creates, with any missing parent folders) the store at path. Never throws for a
  // bad file: it is moved aside. If even a fresh file cannot be made, the store lives in memory
  // for this run and says so in the log.
  SettingsStore(std::string path, Log& log);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  std::int64_t getInt(std::string_view key, std::int64_t def = 0) const;
  void setInt(std::string_view key, std::int64_t value);
  std::string getString(std::string_view key, std::string_view def = {}) const;
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Every key, sorted (for debugging and the script driver's dumps).
  std::vector<std::string> keys() const;

  const std::string& path() const { return path_; }
  // Where a bad file found at open was moved to; empty when none was.
  const std::string& brokenPath() const { return brokenPath_; }
  // True when the store could not be kept on disk and lives in memory for this run.
  bool inMemory() const { return inMemory_; }
  // Runs the integrity check now; true when the file is sound.
  bool check() const;
  // Lets go of the file at once, as a kill would: later reads give their defaults and later
  // writes are dropped (the script driver's restart closes it before tearing the game down).
  void close();

 private:
  struct Statements;
  bool openFile();
  // Journal mode, sync level, integrity check, schema; an SQLite result code.
  int openChecks(std::string& error);
  // Renames the unusable file and its journals; false when there was none or it failed.
  bool moveAside();
  void openInMemory();
  bool prepare();
  void finishWrite(sqlite3_stmt* stmt, std::string_view what, std::string_view key);

  std::string path_;
  Log& log_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> stmts_;
  std::string brokenPath_;
  std::string lastOpenError_;
  int lastOpenCode_ = 0;
  bool inMemory_ = false;
};

}  // namespace engine
