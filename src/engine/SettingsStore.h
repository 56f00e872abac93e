#pragma once
// The player's progress store: integers and texts by key in one SQLite file.
//
// Every write is its own transaction (or part of one given to transaction()), committed (WAL,
// synchronous=FULL) before the call returns, so a kill at any moment loses nothing that was
// written. On open the file is checked. Only a damaged file -- one that is not a database, not
// a store of this shape, or that fails the check -- is moved aside as "<path>.broken-<timestamp>"
// (with its -wal/-shm), kept for recovery, and a fresh store starts, with an Error line in the
// log naming both paths.
//
// A sound file that cannot be written now (a full disk, a read-only file or folder, an I/O
// error) is never moved: its entries are read into memory, the run plays on from them, and
// savePending() says so. Every later write tries the file again (at most every few seconds);
// once it takes writes, everything held is written in one transaction and the store is back on
// disk. A file that cannot even be read is left as it is, and this run keeps its settings in
// memory without ever writing them over it. A store locked by another process is left alone
// the same way.
//
// Cross-type reads: getInt of a text value gives its value when the whole text is a decimal
// integer (optional sign, surrounding blanks allowed), else the default; getString of an
// integer value gives its decimal text.

#include <chrono>
#include <cstdint>
#include <functional>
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

  // Runs `writes` as one transaction: every write in it reaches the store, or (when one
  // fails, or `writes` throws) none does. False when they were not committed.
  bool transaction(const std::function<void()>& writes);

  // Every key, sorted (for debugging and the script driver's dumps).
  std::vector<std::string> keys() const;

  const std::string& path() const { return path_; }
  // Where a bad file found at open was moved to; empty when none was.
  const std::string& brokenPath() const { return brokenPath_; }
  // True when the store could not be kept on disk and lives in memory for this run.
  bool inMemory() const { return inMemory_; }
  // True while this run's changes do not reach the file: it could not be written at open (held
  // in memory until it can) or not used at all. False for a store opened without a path.
  bool savePending() const { return held_ || (inMemory_ && !path_.empty()); }
  // Tries at once to write what is held back to the file; true when the store is on disk.
  bool retrySave();
  // Runs the integrity check now; true when the file is sound.
  bool check() const;
  // Lets go of the file at once, as a kill would: later reads give their defaults and later
  // writes are dropped (the script driver's restart closes it before tearing the game down).
  void close();

 private:
  struct Statements;
  // Opens the file for reading and writing and checks it; null (with lastOpenError_ and
  // lastOpenCode_ set) when it cannot be used so.
  sqlite3* openFile();
  // Journal mode, sync level, integrity check, schema, statements; an SQLite result code.
  int openChecks(sqlite3* db, std::string& error);
  // Makes db the store's connection (closing the one before) and prepares the statements.
  bool use(sqlite3* db);
  // Whether the last open failed because the file is damaged, not because it cannot be
  // written now.
  bool openFoundDamage() const;
  // Reads the file's entries into a fresh in-memory store; false when the file cannot be read.
  bool holdFromFile();
  // Renames the unusable file and its journals; false when there was none or it failed.
  bool moveAside();
  void openInMemory();
  void finishWrite(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
  // After a write while held: tries the file again when the last try is long enough ago.
  void retryWhenDue();

  std::string path_;
  Log& log_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> stmts_;
  std::string brokenPath_;
  std::string lastOpenError_;
  int lastOpenCode_ = 0;
  bool inMemory_ = false;
  // Entries read from the file live in memory until the file takes writes again.
  bool held_ = false;
  std::chrono::steady_clock::time_point lastRetry_{};
  // Inside transaction(): whether a write failed, and no retry until it ends.
  bool inTransaction_ = false;
  bool transactionFailed_ = false;
};

}  // namespace engine
