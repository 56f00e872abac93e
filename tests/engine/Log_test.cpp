/*
 * Checks a log that sends text to three places: lines kept in memory, stderr above a chosen level,
 * and an optional file. The level filters stderr alone, so tests raise it to stay quiet and still
 * examine memory or the file. Stderr output is captured through GoogleTest around the calls of
 * interest.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/TempDir.h"

using engine::Log;
using testing_support::TempDir;

namespace {

// A missing or empty file gives an empty string, so a comparison with expected text fails cleanly.
std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(Log, every_level_is_kept_in_memory_as_a_tagged_line) {
  Log log;
  log.setStderrLevel(Log::Level::Error);
  testing::internal::CaptureStderr();
  log.debug("d");
  log.info("i");
  log.warning("w");
  log.write(Log::Level::Error, "e");
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[0], "[DEBUG] d");
  EXPECT_EQ(log.lines()[1], "[INFO] i");
  EXPECT_EQ(log.lines()[2], "[WARNING] w");
  EXPECT_EQ(log.lines()[3], "[ERROR] e");
}

TEST(Log, stderr_gets_info_and_above_by_default_and_follows_its_level) {
  Log log;
  testing::internal::CaptureStderr();
  log.debug("hidden detail");
  log.info("shown note");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[INFO] shown note\n");

  log.setStderrLevel(Log::Level::Error);
  testing::internal::CaptureStderr();
  log.warning("quiet warning");
  log.error("loud error");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ERROR] loud error\n");
  EXPECT_TRUE(log.contains("quiet warning"));
}

TEST(Log, a_text_with_line_breaks_becomes_one_tagged_line_per_part) {
  Log log;
  log.setStderrLevel(Log::Level::Error);
  // Splits into "first", "second", an empty part and "fourth". The carriage return is dropped, the
  // blank line is kept, and the final newline adds no fifth line.
  log.info("first\r\nsecond\n\nfourth\n");
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[1], "[INFO] second");
  EXPECT_EQ(log.lines()[2], "[INFO] ");
  EXPECT_EQ(log.lines()[3], "[INFO] fourth");
}

TEST(Log, the_file_gets_every_line_and_is_appended_to_across_runs) {
  TempDir dir;
  const std::string path = dir.file("game.log");
  {
    // The scope destroys this log before the next one opens the same path, as two separate runs
    // would.
    Log log(path);
    log.setStderrLevel(Log::Level::Error);
    EXPECT_TRUE(log.fileOpen());
    log.debug("one");
  }
  {
    Log log(path);
    log.setStderrLevel(Log::Level::Error);
    log.warning("two");
  }
  EXPECT_EQ(readAll(path), "[DEBUG] one\n[WARNING] two\n");
}

TEST(Log, a_file_that_cannot_be_opened_is_reported_once_and_logging_goes_on) {
  TempDir dir;
  const std::string path = dir.file("no-such-folder/game.log");
  // Capture begins before construction so that a failure reported by the constructor is seen.
  testing::internal::CaptureStderr();
  Log log(path);
  log.setStderrLevel(Log::Level::Error);
  log.info("still here");
  log.info("and here");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(path), std::string::npos);
  // The first and last positions are equal only if the path occurs once.
  EXPECT_EQ(err.find(path), err.rfind(path)) << "reported more than once: " << err;
  EXPECT_FALSE(log.fileOpen());
  EXPECT_TRUE(log.contains("and here"));
}

TEST(Log, memory_keeps_the_newest_lines_up_to_its_cap) {
  Log log;
  log.setStderrLevel(Log::Level::Error);
  // Numbers 0 to kMaxLines + 2 are written, three over the cap, so 0, 1 and 2 are dropped and 3
  // becomes the oldest.
  for (std::size_t i = 0; i < Log::kMaxLines + 3; ++i) log.debug(std::to_string(i));
  ASSERT_EQ(log.lines().size(), Log::kMaxLines);
  EXPECT_EQ(log.lines().front(), "[DEBUG] 3");
  EXPECT_EQ(log.lines().back(), "[DEBUG] " + std::to_string(Log::kMaxLines + 2));
}

TEST(Log, contains_finds_a_piece_of_any_kept_line) {
  Log log;
  log.setStderrLevel(Log::Level::Error);
  log.info("arg1: shell on arg2: crab");
  EXPECT_TRUE(log.contains("shell on arg2"));
  EXPECT_TRUE(log.contains("[INFO] arg1"));
  // Both words occur in the line but not next to each other: the match is one unbroken piece.
  EXPECT_FALSE(log.contains("shell on crab"));
}
