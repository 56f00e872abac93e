#pragma once
// The game's log: every line goes to memory (for the script driver's `expect log`) and to the
// log file; lines at or above the stderr level also go to stderr. A log file that cannot be
// opened is reported once on stderr and the log keeps working without it.

#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  enum class Level { Debug, Info, Warning, Error };

  // Lines kept in memory; older ones are dropped first.
  static constexpr std::size_t kMaxLines = 200000;

  // Empty path: no file, stderr only. The file is opened for append.
  explicit Log(std::string filePath = {});
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Writes "[LEVEL] text"; a text with line breaks becomes one line per part.
  void write(Level level, std::string_view text);
  void debug(std::string_view text) { write(Level::Debug, text); }
  void info(std::string_view text) { write(Level::Info, text); }
  void warning(std::string_view text) { write(Level::Warning, text); }
  void error(std::string_view text) { write(Level::Error, text); }

  // Lowest level echoed to stderr (Info by default). The file and memory get every level.
  void setStderrLevel(Level level) { stderrLevel_ = level; }
  Level stderrLevel() const { return stderrLevel_; }

  // Every line since launch (up to kMaxLines), formatted as written: "[INFO] text".
  const std::deque<std::string>& lines() const { return lines_; }
  // Whether any kept line contains the text.
  bool contains(std::string_view text) const;

  const std::string& filePath() const { return filePath_; }
  bool fileOpen() const { return file_ != nullptr; }

  static const char* levelName(Level level);

 private:
  void writeLine(Level level, std::string_view text);

  std::string filePath_;
  std::FILE* file_ = nullptr;
  Level stderrLevel_ = Level::Info;
  std::deque<std::string> lines_;
};

}  // namespace engine
