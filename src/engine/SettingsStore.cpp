#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/DurableFiles.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Values keep their SQLite type (INTEGER or TEXT) in one dynamically typed column.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)";

// The statements every store keeps prepared, in the order of Statements' members.
constexpr const char* kStatementSql[] = {
    "SELECT value FROM settings WHERE key = ?1",
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
    "SELECT key FROM settings ORDER BY key",
};

std::string lastError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Runs a statement without parameters, for pragmas and the schema; false on any error.
bool exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

// The single text a one-row pragma gives back ("wal", "ok"), or nullopt on error.
std::optional<std::string> pragmaText(sqlite3* db, const char* sql, std::string* error) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    if (error) *error = lastError(db);
    return std::nullopt;
  }
  std::optional<std::string> result;
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    result = text ? reinterpret_cast<const char*>(text) : "";
    // integrity_check lists one row per problem; more than one row is never "ok".
    if (sqlite3_step(stmt) == SQLITE_ROW) result = "several problems: " + *result;
  } else if (rc != SQLITE_DONE && error) {
    *error = lastError(db);
  }
  sqlite3_finalize(stmt);
  return result;
}

// Whole-text decimal integer with optional sign and surrounding blanks; nullopt otherwise.
std::optional<std::int64_t> parseDecimal(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Renames a file if it exists; the error text when that fails.
bool renameIfPresent(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(from, ec))) return true;
  fs::rename(from, to, ec);
  if (ec && error) *error = ec.message();
  return !ec;
}

// The path as an SQLite URI wants it: % ? # percent-encoded.
std::string uriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// Whether the file is absent, empty or starts like an SQLite database. Checked before SQLite
// opens it because SQLite deletes the -wal and -shm beside a file it cannot read, and those
// are worth keeping with the broken copy.
bool plausibleDatabase(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  // A folder or a device where the file should be is no store either.
  if (!fs::is_regular_file(path, ec)) return false;
  if (fs::file_size(path, ec) == 0) return true;
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
  char head[sizeof kMagic] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(head, sizeof head);
  return in.gcount() == static_cast<std::streamsize>(sizeof head) && std::memcmp(head, kMagic, sizeof head) == 0;
}

}  // namespace

struct SettingsStore::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  sqlite3_stmt* keys = nullptr;

  ~Statements() {
    for (sqlite3_stmt* s : {get, set, erase, eraseAll, keys}) sqlite3_finalize(s);
  }
};

namespace {

// Resets a statement on every exit path, so no read stays open across calls.
struct Reset {
  sqlite3_stmt* stmt;
  ~Reset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Copies every entry of one store's table into another's, replacing entries of the same key;
// how many were copied, or nullopt on any error. A file with no table yet has nothing to copy.
std::optional<std::size_t> copyEntries(sqlite3* from, sqlite3* to) {
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(from, "SELECT key, value FROM settings", -1, &rows, nullptr) != SQLITE_OK) {
    const bool noTable = sqlite3_errcode(from) == SQLITE_ERROR;
    return noTable ? std::optional<std::size_t>(0) : std::nullopt;
  }
  sqlite3_stmt* insert = nullptr;
  std::optional<std::size_t> count;
  if (sqlite3_prepare_v2(to, kStatementSql[1], -1, &insert, nullptr) == SQLITE_OK) {
    std::size_t n = 0;
    int rc = SQLITE_ROW;
    bool ok = true;
    while (ok && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
      Reset reset{insert};
      sqlite3_bind_value(insert, 1, sqlite3_column_value(rows, 0));
      sqlite3_bind_value(insert, 2, sqlite3_column_value(rows, 1));
      ok = sqlite3_step(insert) == SQLITE_DONE;
      ++n;
    }
    if (ok && rc == SQLITE_DONE) count = n;
  }
  sqlite3_finalize(insert);
  sqlite3_finalize(rows);
  return count;
}

// Opens a file that cannot be written, for reading only, and checks it: its quick_check verdict
// with the connection in `file`, or nullopt (with `error`) when no way reads it. The ways, each
// tried while the one before fails: read-only as usual (a read-only file); read-write in
// exclusive locking mode, which keeps the log's index in the heap and so needs no new file beside
// the store (a full disk); and, when no log is beside it, the file read as it lies (a read-only
// folder). Nothing of the connection reaches the file, not even a checkpoint at close.
std::optional<std::string> openForReading(const std::string& path, sqlite3*& file, std::string& error) {
  struct Way {
    std::string uri;
    int flags;
    bool exclusive;
  };
  std::error_code ec;
  const std::string logFile = path + "-wal";
  const bool noLog = !fs::exists(logFile, ec) || fs::file_size(logFile, ec) == 0;
  std::vector<Way> ways = {{path, SQLITE_OPEN_READONLY, false}, {path, SQLITE_OPEN_READWRITE, true}};
  if (noLog) ways.push_back({"file:" + uriPath(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, false});
  for (const Way& way : ways) {
    std::optional<std::string> verdict;
    if (sqlite3_open_v2(way.uri.c_str(), &file, way.flags, nullptr) == SQLITE_OK) {
      sqlite3_db_config(file, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      if (!way.exclusive || exec(file, "PRAGMA locking_mode=EXCLUSIVE", &error))
        verdict = pragmaText(file, "PRAGMA quick_check", &error);
    }
    if (verdict) return verdict;
    if (error.empty()) error = lastError(file);
    sqlite3_close_v2(file);
    file = nullptr;
  }
  return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {
  if (path_.empty()) {
    log_.info("settings store: no path given, keeping settings in memory for this run");
    openInMemory();
    return;
  }
  if (use(openFile())) return;
  // A store locked by another running copy of the game is sound; it must not be moved.
  const bool busy = lastOpenCode_ == SQLITE_BUSY || lastOpenCode_ == SQLITE_LOCKED;
  // A sound file that cannot be written now keeps the player's progress: play on from it.
  if (!busy && !openFoundDamage() && holdFromFile()) return;
  // Nothing to move aside means the place itself is unusable (a folder that cannot be made,
  // no permission): a second try would fail the same way.
  if (!busy && openFoundDamage() && moveAside() && use(openFile())) return;
  log_.error("settings store " + path_ + " cannot be used (" + lastOpenError_ +
             "); keeping settings in memory for this run");
  openInMemory();
}

SettingsStore::~SettingsStore() {
  if (held_) retrySave();
  close();
}

void SettingsStore::close() {
  stmts_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

sqlite3* SettingsStore::openFile() {
  std::error_code ec;
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  if (!plausibleDatabase(path_)) {
    lastOpenError_ = "not an SQLite database file";
    lastOpenCode_ = SQLITE_NOTADB;
    return nullptr;
  }
  sqlite3* db = nullptr;
  std::string error;
  int code = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK) code = openChecks(db, error);
  if (code == SQLITE_OK) return db;
  if (error.empty()) error = lastError(db);
  lastOpenError_ = error;
  lastOpenCode_ = code & 0xff;
  if (db) sqlite3_close_v2(db);
  return nullptr;
}

int SettingsStore::openChecks(sqlite3* db, std::string& error) {
  auto failed = [db] { return sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errcode(db) : SQLITE_ERROR; };
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  // The journal mode is the first read of the file: it is where a damaged header shows.
  auto mode = pragmaText(db, "PRAGMA journal_mode=WAL", &error);
  if (!mode) return failed();
  // An in-memory database (tools and tests open ":memory:") can only journal in memory.
  const bool inMemory = path_ == ":memory:" && *mode == "memory";
  if (*mode != "wal" && !inMemory) log_.warning("settings store " + path_ + ": journal mode is " + *mode + ", not wal");
  if (!exec(db, "PRAGMA synchronous=FULL", &error)) return failed();
  auto verdict = pragmaText(db, "PRAGMA integrity_check", &error);
  if (!verdict) return failed();
  if (*verdict != "ok") {
    error = "integrity check failed: " + *verdict;
    return SQLITE_CORRUPT;
  }
  if (!exec(db, kSchema, &error)) return failed();
  // A file the system lets us read but not write (SQLite then opens it read-only).
  if (sqlite3_db_readonly(db, "main") == 1) {
    error = "the file is read-only";
    return SQLITE_READONLY;
  }
  // A table of that name with another shape fails here: not a store of ours.
  for (const char* sql : kStatementSql) {
    sqlite3_stmt* probe = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc == SQLITE_OK) continue;
    if ((rc & 0xff) != SQLITE_ERROR) return rc;
    error = "not a settings store: " + lastError(db);
    return SQLITE_NOTADB;
  }
  return SQLITE_OK;
}

bool SettingsStore::use(sqlite3* db) {
  if (!db) return false;
  auto stmts = std::make_unique<Statements>();
  sqlite3_stmt** targets[] = {&stmts->get, &stmts->set, &stmts->erase, &stmts->eraseAll, &stmts->keys};
  for (std::size_t i = 0; i < std::size(targets); ++i) {
    if (sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, targets[i], nullptr) != SQLITE_OK) {
      lastOpenError_ = lastError(db);
      lastOpenCode_ = sqlite3_errcode(db) & 0xff;
      stmts.reset();
      sqlite3_close_v2(db);
      return false;
    }
  }
  close();
  db_ = db;
  stmts_ = std::move(stmts);
  return true;
}

bool SettingsStore::openFoundDamage() const {
  return lastOpenCode_ == SQLITE_CORRUPT || lastOpenCode_ == SQLITE_NOTADB;
}

bool SettingsStore::holdFromFile() {
  std::error_code ec;
  if (!fs::is_regular_file(path_, ec)) return false;
  std::string error;
  sqlite3* file = nullptr;
  const std::optional<std::string> verdict = openForReading(path_, file, error);
  if (!verdict) {
    lastOpenError_ += "; nor can it be read: " + error + "; the file is left as it is";
    return false;
  }
  if (*verdict != "ok") {
    sqlite3_close_v2(file);
    lastOpenError_ = "integrity check failed: " + *verdict;
    lastOpenCode_ = SQLITE_CORRUPT;
    return false;
  }
  openInMemory();
  inMemory_ = false;
  const std::optional<std::size_t> count = stmts_ ? copyEntries(file, db_) : std::nullopt;
  if (!count) error = lastError(file);
  sqlite3_close_v2(file);
  if (!count) {
    // Whatever was copied stays for this run, but is never written over the file.
    inMemory_ = true;
    log_.error("settings store " + path_ + " cannot be written (" + lastOpenError_ + ") and reading it failed (" +
               error + "); keeping settings in memory for this run, the file is left as it is");
    return true;
  }
  held_ = true;
  lastRetry_ = std::chrono::steady_clock::now();
  log_.error("settings store " + path_ + " cannot be written now (" + lastOpenError_ + "); playing on from its " +
             std::to_string(*count) + " entries, keeping changes in memory until it can be written again");
  return true;
}

bool SettingsStore::retrySave() {
  if (!held_) return db_ != nullptr && !inMemory_;
  lastRetry_ = std::chrono::steady_clock::now();
  sqlite3* file = openFile();
  if (!file) return false;
  // Everything held replaces the file's entries in one transaction: the file then holds this
  // run's state as a whole, or (on any failure) stays as it was.
  const bool began = exec(file, "BEGIN IMMEDIATE", nullptr);
  std::optional<std::size_t> count;
  if (began && exec(file, "DELETE FROM settings", nullptr)) count = copyEntries(db_, file);
  const bool saved = count && exec(file, "COMMIT", nullptr);
  if (!saved) {
    if (began) exec(file, "ROLLBACK", nullptr);
    sqlite3_close_v2(file);
    return false;
  }
  // The file holds everything now; should its statements fail, memory still does.
  if (!use(file)) return false;
  held_ = false;
  keepWrittenFiles();
  log_.info("settings store " + path_ + " can be written again; saved its " + std::to_string(*count) + " entries");
  return true;
}

void SettingsStore::retryWhenDue() {
  constexpr auto kRetryPeriod = std::chrono::seconds(5);
  if (!held_ || inTransaction_ || std::chrono::steady_clock::now() - lastRetry_ < kRetryPeriod) return;
  retrySave();
}

bool SettingsStore::moveAside() {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path_, ec))) return false;
  std::string reason = lastOpenError_;
  std::string target = path_ + ".broken-" + timestamp();
  // Never overwrite an earlier broken copy: each one is kept for recovery.
  for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n)
    target = path_ + ".broken-" + timestamp() + "-" + std::to_string(n);

  std::string error;
  if (!renameIfPresent(path_, target, &error)) {
    log_.error("settings store " + path_ + " is unusable (" + reason + ") and cannot be moved aside to " +
               target + ": " + error);
    return false;
  }
  // The journal files belong to the broken copy; leaving them would taint the fresh store.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) renameIfPresent(path_ + suffix, target + suffix, nullptr);
  brokenPath_ = target;
  log_.error("settings store " + path_ + " is unusable (" + reason + "); moved aside to " + target +
             " and starting a fresh store");
  return true;
}

void SettingsStore::openInMemory() {
  inMemory_ = true;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
      exec(db, kSchema, nullptr) && use(db))
    return;
  log_.error("settings store: cannot even open an in-memory store: " + lastError(db));
  if (db && db != db_) sqlite3_close_v2(db);
}

std::int64_t SettingsStore::getInt(std::string_view key, std::int64_t def) const {
  if (!stmts_) return def;
  sqlite3_stmt* s = stmts_->get;
  Reset reset{s};
  bindText(s, 1, key);
  if (sqlite3_step(s) != SQLITE_ROW) return def;
  switch (sqlite3_column_type(s, 0)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(s, 0);
    case SQLITE_TEXT: {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      std::string_view view(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
      return parseDecimal(view).value_or(def);
    }
    default: return def;
  }
}

std::string SettingsStore::getString(std::string_view key, std::string_view def) const {
  if (!stmts_) return std::string(def);
  sqlite3_stmt* s = stmts_->get;
  Reset reset{s};
  bindText(s, 1, key);
  if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_type(s, 0) == SQLITE_NULL) return std::string(def);
  if (sqlite3_column_type(s, 0) == SQLITE_INTEGER) return std::to_string(sqlite3_column_int64(s, 0));
  const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
}

bool SettingsStore::hasKey(std::string_view key) const {
  if (!stmts_) return false;
  sqlite3_stmt* s = stmts_->get;
  Reset reset{s};
  bindText(s, 1, key);
  return sqlite3_step(s) == SQLITE_ROW;
}

void SettingsStore::setInt(std::string_view key, std::int64_t value) {
  if (!stmts_) return;
  sqlite3_stmt* s = stmts_->set;
  Reset reset{s};
  bindText(s, 1, key);
  sqlite3_bind_int64(s, 2, value);
  finishWrite(s, "set", key);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
  if (!stmts_) return;
  sqlite3_stmt* s = stmts_->set;
  Reset reset{s};
  bindText(s, 1, key);
  bindText(s, 2, value);
  finishWrite(s, "set", key);
}

void SettingsStore::deleteKey(std::string_view key) {
  if (!stmts_) return;
  sqlite3_stmt* s = stmts_->erase;
  Reset reset{s};
  bindText(s, 1, key);
  finishWrite(s, "delete", key);
}

void SettingsStore::deleteAll() {
  if (!stmts_) return;
  sqlite3_stmt* s = stmts_->eraseAll;
  Reset reset{s};
  finishWrite(s, "delete all", {});
}

// Each statement runs in autocommit mode, so when it is done its transaction is committed
// (and, with synchronous=FULL, on disk).
void SettingsStore::finishWrite(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) {
    if (!inTransaction_) keepWrittenFiles();
    retryWhenDue();
    return;
  }
  if (inTransaction_) transactionFailed_ = true;
  log_.error("settings store " + path_ + ": " + std::string(what) + " \"" + std::string(key) +
             "\" failed: " + lastError(db_));
}

bool SettingsStore::transaction(const std::function<void()>& writes) {
  if (!stmts_) return false;
  // Nested: the writes belong to the enclosing transaction, which decides.
  if (inTransaction_) {
    if (writes) writes();
    return !transactionFailed_;
  }
  if (!exec(db_, "BEGIN IMMEDIATE", nullptr)) {
    log_.error("settings store " + path_ + ": cannot begin a transaction: " + lastError(db_));
    return false;
  }
  inTransaction_ = true;
  transactionFailed_ = false;
  // Whatever way `writes` ends, the transaction does not stay open.
  struct End {
    SettingsStore& store;
    bool committed = false;
    ~End() {
      store.inTransaction_ = false;
      if (!committed) exec(store.db_, "ROLLBACK", nullptr);
    }
  } end{*this};
  if (writes) writes();
  if (transactionFailed_) {
    log_.error("settings store " + path_ + ": a write failed; the transaction is undone");
    return false;
  }
  std::string error;
  if (!exec(db_, "COMMIT", &error)) {
    log_.error("settings store " + path_ + ": committing a transaction failed: " + error);
    return false;
  }
  end.committed = true;
  inTransaction_ = false;
  keepWrittenFiles();
  retryWhenDue();
  return true;
}

std::vector<std::string> SettingsStore::keys() const {
  std::vector<std::string> result;
  if (!stmts_) return result;
  sqlite3_stmt* s = stmts_->keys;
  Reset reset{s};
  while (sqlite3_step(s) == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    result.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  }
  return result;
}

bool SettingsStore::check() const {
  if (!db_) return false;
  auto verdict = pragmaText(db_, "PRAGMA integrity_check", nullptr);
  return verdict && *verdict == "ok";
}

}  // namespace engine
