/*
 * Runs the settings store against real files in a temporary folder, mostly by writing through one
 * store and reading through the same or a later one on that path. Damaged or foreign files are
 * prepared behind the store's back, with plain file writes or a raw SQLite connection, while no
 * store has them open. Disk failures come from a FailingDisk, which must exist before the store
 * opens, because a connection takes SQLite's default file system at that moment. The last test
 * forks a writer and kills it to see what a sudden death leaves in the file.
 */
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <thread>

#include "engine/Log.h"
#include "engine/FailingDisk.h"
#include "engine/TempDir.h"

using engine::Log;
using engine::SettingsStore;
using testing_support::DiskFault;
using testing_support::FailingDisk;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// The folder and the log are members, so they outlive the stores that the tests create as locals
// and that refer to them.
class SettingsStoreTest : public testing::Test {
 protected:
  SettingsStoreTest() { log.setStderrLevel(Log::Level::Error); }
  std::string path() const { return dir.file("prefs.db"); }

  // Files in the folder whose name starts with the given text.
  std::vector<std::string> filesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      std::string name = entry.path().filename().string();
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test.
      if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    // Directory iteration has no fixed order, so the names are sorted to make comparisons
    // repeatable.
    std::sort(found.begin(), found.end());
    return found;
  }

  // Reads in binary so the bytes compare exactly. A file that cannot be opened gives an empty
  // string, the same as an empty file.
  static std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempDir dir;
  Log log;
};

// The journal mode another connection sees in the file.
std::string journalModeOf(const std::string& file) {
  sqlite3* db = nullptr;
  std::string mode;
  // On any failure the mode stays empty, which a caller comparing it with a real mode sees as a
  // mismatch.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The text belongs to the statement, so it is copied into mode before this. The statement must
    // also be finalized before the connection is closed, or the close is refused as busy.
    sqlite3_finalize(stmt);
  }
  // Runs after a failed open as well, since SQLite usually hands back a handle even then.
  sqlite3_close(db);
  return mode;
}

// Runs SQL on the file without going through the store. A failed ASSERT leaves only this helper,
// and the calling test carries on.
void execOn(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

}  // namespace

TEST_F(SettingsStoreTest, integers_and_texts_come_back_as_written) {
  const std::int64_t ints[] = {0, 1, -1, 60, std::numeric_limits<std::int64_t>::max(),
                               std::numeric_limits<std::int64_t>::min()};
  // The explicit length 10 keeps the text beyond its zero byte; without it the string would end at
  // "nul". The 100000 characters are more than any SQLite page can hold, so that value must span
  // several pages.
  const std::string texts[] = {"", "1", "{\"Level_maya\":1,\"Level_bridge\":0}", "失忆岛 🏝️",
                               std::string("nul\0inside", 10), std::string(100000, 'x')};
  SettingsStore store(path(), log);
  // Everything is written before anything is read, so a value that landed on another key would
  // show up.
  for (std::size_t i = 0; i < std::size(ints); ++i) store.setInt("int" + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < std::size(texts); ++i) store.setString("text" + std::to_string(i), texts[i]);
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store.getInt("int" + std::to_string(i)), ints[i]);
  for (std::size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(store.getString("text" + std::to_string(i)), texts[i]) << i;
  EXPECT_EQ(store.path(), path());
  EXPECT_FALSE(store.inMemory());
}

TEST_F(SettingsStoreTest, absent_keys_read_as_the_default) {
  SettingsStore store(path(), log);
  EXPECT_FALSE(store.hasKey("TiLiNum"));
  EXPECT_EQ(store.getInt("TiLiNum"), 0);
  EXPECT_EQ(store.getInt("TiLiNum", 60), 60);
  EXPECT_EQ(store.getString("LifeTime"), "");
  EXPECT_EQ(store.getString("LifeTime", "1"), "1");
  // Without a default, an absent key and an empty text both read as "", so only hasKey can tell
  // them apart.
  store.setString("LifeTime", "");
  EXPECT_TRUE(store.hasKey("LifeTime")) << "an empty text is still an entry";
}

TEST_F(SettingsStoreTest, reading_across_kinds_follows_the_documented_rules) {
  SettingsStore store(path(), log);
  struct Case { const char* text; std::int64_t asInt; };
  // The expected -1 is the default passed to getInt, apart from the texts that are whole numbers.
  // Spaces around the number and one leading sign are accepted, but nothing may follow the digits.
  // The number of 20 digits exceeds the largest 64-bit value, 9223372036854775807, and gives the
  // default instead of being clamped.
  const Case cases[] = {{"42", 42}, {"-7", -7}, {" 12 ", 12}, {"+5", 5}, {"1699999999", 1699999999},
                        {"12abc", -1}, {"", -1}, {"abc", -1}, {"3.5", -1}, {"--1", -1},
                        {"99999999999999999999", -1}, {"+", -1}, {"+-1", -1}};
  for (const Case& c : cases) {
    store.setString("k", c.text);
    EXPECT_EQ(store.getInt("k", -1), c.asInt) << '"' << c.text << '"';
  }
  store.setInt("k", -123);
  EXPECT_EQ(store.getString("k"), "-123");
  // The smallest value has no positive counterpart in 64 bits, so a conversion that negates first
  // would overflow.
  store.setInt("k", std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(store.getString("k"), "-9223372036854775808");
}

TEST_F(SettingsStoreTest, a_write_replaces_both_value_and_kind) {
  SettingsStore store(path(), log);
  store.setString("Guide", "not yet");
  store.setInt("Guide", 1);
  EXPECT_EQ(store.getInt("Guide"), 1);
  store.setString("Guide", "done");
  EXPECT_EQ(store.getString("Guide"), "done");
  // "done" is no number, so the default 9 comes back. A leftover of the earlier integer would give
  // 1.
  EXPECT_EQ(store.getInt("Guide", 9), 9);
  EXPECT_EQ(store.keys(), std::vector<std::string>{"Guide"});
}

TEST_F(SettingsStoreTest, deleting_removes_one_key_or_all_of_them) {
  SettingsStore store(path(), log);
  store.setInt("a", 1);
  store.setInt("b", 2);
  store.setString("c", "3");
  store.deleteKey("b");
  // Deleting a key that does not exist must leave the others alone.
  store.deleteKey("never there");
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "c"}));
  store.deleteAll();
  EXPECT_TRUE(store.keys().empty());
  EXPECT_FALSE(store.hasKey("a"));
  store.setInt("a", 5);
  EXPECT_EQ(store.getInt("a"), 5) << "the store is usable after a wipe";
}

TEST_F(SettingsStoreTest, values_survive_closing_and_opening_again) {
  {
    SettingsStore store(path(), log);
    store.setInt("TiLiNum", 55);
    store.setString("LifeTime", "3600");
    store.setInt("gone", 1);
    store.deleteKey("gone");
  }
  // The first store has been closed by the end of its block, so these values can come only from
  // the file.
  SettingsStore store(path(), log);
  EXPECT_EQ(store.getInt("TiLiNum"), 55);
  EXPECT_EQ(store.getString("LifeTime"), "3600");
  EXPECT_FALSE(store.hasKey("gone"));
  EXPECT_TRUE(store.check());
  EXPECT_TRUE(store.brokenPath().empty());
}

TEST_F(SettingsStoreTest, keys_and_values_with_quotes_and_sql_are_stored_verbatim) {
  // Besides quotes and statements, the keys hold the LIKE wildcards % and _ and a parameter
  // marker, ?1, none of which may take on its SQL meaning.
  const std::string keys[] = {"'; DROP TABLE settings; --", "\"quoted\"", "Robert'); DELETE FROM settings;--",
                              "%_*", "a\nb", "?1"};
  SettingsStore store(path(), log);
  store.setInt("keep", 7);
  for (const auto& key : keys) store.setString(key, key + " = 'x' OR 1=1");
  for (const auto& key : keys) {
    EXPECT_TRUE(store.hasKey(key)) << key;
    EXPECT_EQ(store.getString(key), key + " = 'x' OR 1=1");
  }
  EXPECT_EQ(store.keys().size(), std::size(keys) + 1);
  // No key is exactly "%", so this deletes nothing; taken as a pattern it would delete everything.
  // Only the next call removes an entry: six keys and "keep" make seven, and six remain.
  store.deleteKey("%");
  store.deleteKey("'; DROP TABLE settings; --");
  EXPECT_EQ(store.getInt("keep"), 7);
  EXPECT_EQ(store.keys().size(), std::size(keys));
}

TEST_F(SettingsStoreTest, missing_parent_folders_are_created) {
  // SQLite creates a database file but not the folders above it, so the store has to make them.
  const std::string deep = dir.file("a/b/c/prefs.db");
  SettingsStore store(deep, log);
  store.setInt("x", 1);
  EXPECT_TRUE(fs::exists(deep));
  EXPECT_FALSE(store.inMemory());
}

TEST_F(SettingsStoreTest, the_file_is_kept_in_write_ahead_log_mode) {
  { SettingsStore store(path(), log); store.setInt("x", 1); }
  // Write-ahead mode is recorded in the database file itself, so another connection still sees it
  // after the store has closed.
  EXPECT_EQ(journalModeOf(path()), "wal");
}

// Tools and tests keep their store in memory; its journal can be nothing but memory, which is no
// fault to warn about (the level explorer's walkers would print it hundreds of times).
TEST_F(SettingsStoreTest, an_in_memory_store_opens_without_a_warning) {
  SettingsStore store(":memory:", log);
  store.setInt("x", 1);
  EXPECT_EQ(store.getInt("x"), 1);
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
}

TEST_F(SettingsStoreTest, a_file_that_is_not_a_database_is_moved_aside_with_its_journals_and_kept) {
  const std::string garbage = "this is not a database, just a broken save\n" + std::string(5000, '\x7f');
  // The text lacks the header every SQLite database starts with. The two companions carry the
  // names SQLite gives the log and shared index of prefs.db, so they belong to the broken file and
  // must move with it.
  dir.write("prefs.db", garbage);
  dir.write("prefs.db-wal", "wal bytes");
  dir.write("prefs.db-shm", "shm bytes");
  SettingsStore store(path(), log);

  ASSERT_FALSE(store.brokenPath().empty());
  EXPECT_EQ(readAll(store.brokenPath()), garbage);
  // The companions keep their suffixes after the new name, so the three files still match as a
  // set.
  EXPECT_EQ(readAll(store.brokenPath() + "-wal"), "wal bytes");
  EXPECT_EQ(readAll(store.brokenPath() + "-shm"), "shm bytes");
  EXPECT_EQ(fs::path(store.brokenPath()).filename().string().rfind("prefs.db.broken-", 0), 0u);
  bool logged = false;
  for (const auto& line : log.lines())
    logged |= line.rfind("[ERROR]", 0) == 0 && line.find(path()) != std::string::npos &&
              line.find(store.brokenPath()) != std::string::npos;
  EXPECT_TRUE(logged) << "an error line names both paths";

  // The same store goes on with a new database at the original path.
  store.setInt("TiLiNum", 60);
  EXPECT_EQ(store.getInt("TiLiNum"), 60);
  EXPECT_TRUE(store.check());
  EXPECT_FALSE(store.inMemory());
}

TEST_F(SettingsStoreTest, a_database_that_fails_its_check_is_moved_aside) {
  {
    SettingsStore store(path(), log);
    // 400 values of 200 characters make at least 80000 bytes, so the file reaches well past the
    // part overwritten below.
    for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  }
  // Scribble over the middle pages but keep the header, so SQLite still opens the file.
  {
    // Opening for both input and output keeps the existing contents; output alone would truncate
    // the file.
    std::fstream f(path(), std::ios::in | std::ios::out | std::ios::binary);
    // Writing starts at byte 12288 and covers 16384 bytes, up to 28672. The formula gives the same
    // noise on every run.
    f.seekp(4096 * 3);
    std::string noise(4096 * 4, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 131) ^ 0x5a);
    f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
  }
  SettingsStore store(path(), log);
  EXPECT_FALSE(store.brokenPath().empty());
  // Nothing is salvaged from the damaged file: the replacement starts empty.
  EXPECT_TRUE(store.keys().empty());
  EXPECT_TRUE(store.check());
  EXPECT_TRUE(log.contains(store.brokenPath()));
}

TEST_F(SettingsStoreTest, a_database_of_another_shape_is_moved_aside) {
  // This is a sound SQLite file with a table of the expected name but other columns, so an
  // integrity check alone would not reject it.
  execOn(path(), "CREATE TABLE settings (a INTEGER, b BLOB); INSERT INTO settings VALUES (1, x'00');");
  SettingsStore store(path(), log);
  EXPECT_FALSE(store.brokenPath().empty());
  store.setInt("x", 3);
  EXPECT_EQ(store.getInt("x"), 3);
}

TEST_F(SettingsStoreTest, an_earlier_broken_copy_is_never_overwritten) {
  dir.write("prefs.db", "first broken file");
  // The temporary store closes at the end of this statement, after its path has been copied, so
  // the files can be removed next.
  std::string first = SettingsStore(path(), log).brokenPath();
  // Clears away the new database that the first store made, so that the second broken file stands
  // alone at the same path. Removing a companion that is not there is no error.
  fs::remove(path());
  fs::remove(path() + "-wal");
  fs::remove(path() + "-shm");
  dir.write("prefs.db", "second broken file");
  std::string second = SettingsStore(path(), log).brokenPath();
  EXPECT_NE(first, second);
  EXPECT_EQ(readAll(first), "first broken file");
  EXPECT_EQ(readAll(second), "second broken file");
}

TEST_F(SettingsStoreTest, values_stored_by_hand_of_odd_kinds_read_as_defaults) {
  { SettingsStore store(path(), log); store.setInt("x", 1); }
  // The blob holds the bytes of the text "12", which would read as 12 if it were treated as text.
  // The real number has no integer reading, not even a rounded one, but it does read as the text
  // "2.5".
  execOn(path(), "INSERT INTO settings VALUES ('real', 2.5), ('null', NULL), ('blob', x'3132');");
  SettingsStore store(path(), log);
  EXPECT_EQ(store.getInt("real", -1), -1);
  EXPECT_EQ(store.getInt("null", -1), -1);
  EXPECT_EQ(store.getString("null", "d"), "d");
  EXPECT_EQ(store.getInt("blob", -1), -1);
  EXPECT_EQ(store.getString("real"), "2.5");
}

TEST_F(SettingsStoreTest, a_place_where_no_file_can_be_made_keeps_the_store_in_memory) {
  // A regular file stands where a folder is needed, so neither the folder "sub" nor the database
  // can be created.
  dir.write("plain-file", "x");
  SettingsStore store(dir.file("plain-file/sub/prefs.db"), log);
  EXPECT_TRUE(store.inMemory());
  // Nothing was there to move aside, so falling back to memory must not report a broken file.
  EXPECT_TRUE(store.brokenPath().empty());
  EXPECT_TRUE(log.contains("[ERROR] settings store"));
  store.setInt("TiLiNum", 42);
  EXPECT_EQ(store.getInt("TiLiNum"), 42);
  EXPECT_EQ(readAll(dir.file("plain-file")), "x");
}

// A disk that cannot take writes at launch must never cost the player the store: it stays
// where it is, the game plays on from what it holds, and once the disk takes writes again
// everything changed meanwhile reaches the file.
TEST_F(SettingsStoreTest, a_store_that_cannot_be_written_at_open_is_kept_and_saved_later) {
  for (DiskFault fault : {DiskFault::NoSpace, DiskFault::ReadOnly, DiskFault::WriteError}) {
    SCOPED_TRACE("fault " + std::to_string(static_cast<int>(fault)));
    // Each fault gets its own folder, so no round sees files from the one before.
    TempDir place;
    const std::string file = place.file("prefs.db");
    {
      // The first values are written and closed before the FailingDisk exists, so they are in the
      // file when the fault begins.
      SettingsStore store(file, log);
      store.setInt("TiLiNum", 35);
      store.setString("LevelsState", "{\"Level_a\":1}");
    }
    // A separate log for this launch keeps the count of warnings below free of lines from other
    // stores.
    Log runLog;
    runLog.setStderrLevel(Log::Level::Error);
    // Declared before the store that uses it, so that it is destroyed after that store has closed
    // its files through the layer.
    FailingDisk disk;
    disk.set(fault);
    {
      SettingsStore store(file, runLog);
      EXPECT_TRUE(store.brokenPath().empty());
      // Pending from the moment of opening, before any value has changed, because the file could
      // not be written.
      EXPECT_TRUE(store.savePending());
      EXPECT_FALSE(store.inMemory());
      EXPECT_EQ(store.getInt("TiLiNum"), 35);
      EXPECT_EQ(store.getString("LevelsState"), "{\"Level_a\":1}");
      store.setInt("TiLiNum", 30);
      store.setInt("Guide", 1);
      EXPECT_EQ(store.getInt("TiLiNum"), 30);
      EXPECT_FALSE(store.retrySave());
      // The open, two changes and a failed retry together give one line: the failure is reported
      // once, not at each attempt.
      EXPECT_EQ(std::count_if(runLog.lines().begin(), runLog.lines().end(),
                              [](const std::string& line) { return line.find("cannot be written") != std::string::npos; }),
                1);
      // The disk recovers while the store is still open. The retry then moves the held values to
      // the file, and the write after it is an ordinary one.
      disk.set(DiskFault::None);
      EXPECT_TRUE(store.retrySave());
      EXPECT_FALSE(store.savePending());
      store.setInt("IsHelpPlayed", 1);
    }
    std::size_t others = 0;
    for (const auto& entry : fs::directory_iterator(place.path()))
      others += entry.path().filename().string().find("broken") != std::string::npos;
    EXPECT_EQ(others, 0u);
    SettingsStore again(file, log);
    EXPECT_TRUE(again.brokenPath().empty());
    // 35 was in the file before the fault and 30 was set during it, so 30 shows that the held
    // change was saved. LevelsState was not touched and must still be there.
    EXPECT_EQ(again.getInt("TiLiNum"), 30);
    EXPECT_EQ(again.getInt("Guide"), 1);
    EXPECT_EQ(again.getInt("IsHelpPlayed"), 1);
    EXPECT_EQ(again.getString("LevelsState"), "{\"Level_a\":1}");
  }
}

TEST_F(SettingsStoreTest, what_is_held_is_saved_when_the_store_closes_if_the_disk_takes_writes_by_then) {
  { SettingsStore(path(), log).setInt("TiLiNum", 35); }
  FailingDisk disk;
  {
    disk.set(DiskFault::NoSpace);
    SettingsStore store(path(), log);
    store.setInt("TiLiNum", 40);
    // The fault ends just before the store goes out of scope and retrySave is not called, so the
    // closing store itself must save the 40.
    disk.set(DiskFault::None);
  }
  EXPECT_EQ(SettingsStore(path(), log).getInt("TiLiNum"), 40);
}

// A file that cannot even be read is neither moved nor written over: the run keeps its
// settings in memory and the next launch finds the file as it was.
TEST_F(SettingsStoreTest, a_store_that_cannot_be_read_is_left_as_it_is) {
  { SettingsStore(path(), log).setInt("TiLiNum", 35); }
  // Taken after the first store has closed, so it is the file as the failing launch will find it.
  const std::string before = readAll(path());
  FailingDisk disk;
  {
    disk.set(DiskFault::ReadError);
    SettingsStore store(path(), log);
    EXPECT_TRUE(store.brokenPath().empty());
    // Unlike a disk that only refuses writes, this one gave the store no contents to work from, so
    // it reports being in memory.
    EXPECT_TRUE(store.inMemory());
    EXPECT_TRUE(store.savePending());
    store.setInt("TiLiNum", 60);
    disk.set(DiskFault::None);
    // Refused although the disk works again: the store never read the old values, and saving would
    // replace them with this run's.
    EXPECT_FALSE(store.retrySave());
  }
  EXPECT_EQ(readAll(path()), before);
  EXPECT_EQ(filesStartingWith("prefs.db.broken"), std::vector<std::string>{});
  // The 60 lasted only as long as that run, and the file still holds 35.
  EXPECT_EQ(SettingsStore(path(), log).getInt("TiLiNum"), 35);
}

TEST_F(SettingsStoreTest, a_transaction_keeps_all_of_its_writes_or_none) {
  FailingDisk disk;
  SettingsStore store(path(), log);
  store.setInt("kept", 1);
  // There are three outcomes: true once committed, an exception from the body passed on to the
  // caller after the rollback, and false when a write fails.
  EXPECT_TRUE(store.transaction([&] {
    store.setInt("a", 1);
    store.setString("b", "two");
  }));
  EXPECT_THROW(store.transaction([&] {
    store.setInt("c", 3);
    throw std::runtime_error("cut short");
  }),
               std::runtime_error);
  EXPECT_FALSE(store.transaction([&] {
    store.setInt("d", 4);
    // The fault begins midway, so "d" was accepted on a working disk and must still be undone
    // along with "e".
    disk.set(DiskFault::WriteError);
    store.setString("e", std::string(100000, 'e'));
  }));
  // The disk works again before the close, so anything wrongly held back from the failed
  // transactions would now reach the file and show up below.
  disk.set(DiskFault::None);
  store.close();
  SettingsStore again(path(), log);
  // keys() lists in key order: "kept" was written first yet comes last.
  EXPECT_EQ(again.keys(), (std::vector<std::string>{"a", "b", "kept"}));
  EXPECT_TRUE(again.check());
}

// A child writes and reports each write once it has returned; the parent kills it at a random
// moment. Whatever was reported must be in the store, and the store must be sound.
TEST_F(SettingsStoreTest, a_kill_at_any_moment_loses_no_committed_write) {
  std::random_device entropy;
  // The seed goes into the failure trace, so the delays of a failed run can be generated again.
  const unsigned seed = entropy();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  const int rounds = 6;

  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Each round writes at most 900000 numbers from a base 1000000 apart, so its keys never meet
    // those of another round.
    const std::int32_t base = round * 1000000;
    // No store is open in the parent here, since each round's store ends with the loop body. An
    // SQLite connection must not be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      Log childLog;
      childLog.setStderrLevel(Log::Level::Error);
      SettingsStore store(path(), childLog);
      for (std::int32_t i = base; i < base + 900000; ++i) {
        store.setString("s" + std::to_string(i), "value " + std::to_string(i));
        store.setInt("counter", i);
        // The number is sent only after both writes have returned, so each one the parent reads
        // stands for a finished pair. The child leaves through _exit, which skips the destructors
        // and the test framework's own shutdown.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
      }
      _exit(0);
    }
    // The parent must give up its own writing end, or reading the remaining reports would never
    // reach the end of the pipe and would hang.
    close(fds[1]);
    std::int32_t value = 0;
    std::vector<std::int32_t> committed;
    // Wait for the child's first commit, so every round kills it in the middle of writing.
    ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
    committed.push_back(value);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, and its file locks with it, before the parent opens
    // the store.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child finished before it was killed";
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) committed.push_back(value);
    close(fds[0]);

    SettingsStore store(path(), log);
    ASSERT_TRUE(store.brokenPath().empty()) << "round " << round;
    ASSERT_TRUE(store.check());
    for (std::int32_t i : committed) ASSERT_EQ(store.getString("s" + std::to_string(i)), "value " + std::to_string(i));
    // The kill can fall after the counter was stored but before it was reported. If the last
    // report was 1000041, the counter may be 1000041 or 1000042, but nothing else.
    const std::int64_t counter = store.getInt("counter");
    EXPECT_TRUE(counter == committed.back() || counter == committed.back() + 1) << counter;
  }
}
