#include "engine/Log.h"

#include <cerrno>
#include <cstring>

namespace engine {

Log::Log(std::string filePath) : filePath_(std::move(filePath)) {
  if (filePath_.empty()) return;
  file_ = std::fopen(filePath_.c_str(), "a");
  if (!file_) {
    // Reported once; the log carries on with memory and stderr only.
    std::fprintf(stderr, "[WARNING] cannot open log file %s: %s\n", filePath_.c_str(),
                 std::strerror(errno));
  }
}

Log::~Log() {
  if (file_) std::fclose(file_);
}

const char* Log::levelName(Level level) {
  switch (level) {
    case Level::Debug: return "DEBUG";
    case Level::Info: return "INFO";
    case Level::Warning: return "WARNING";
    case Level::Error: return "ERROR";
  }
  return "INFO";
}

void Log::write(Level level, std::string_view text) {
  // One record per line, so that every kept line carries its level and a search in lines()
  // never has to cross a line break.
  std::size_t begin = 0;
  while (true) {
    std::size_t end = text.find('\n', begin);
    std::string_view part = text.substr(begin, end == std::string_view::npos ? end : end - begin);
    if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
    writeLine(level, part);
    if (end == std::string_view::npos || end + 1 == text.size()) break;
    begin = end + 1;
  }
}

void Log::writeLine(Level level, std::string_view text) {
  std::string line = "[";
  line += levelName(level);
  line += "] ";
  line += text;
  if (level >= stderrLevel_) std::fprintf(stderr, "%s\n", line.c_str());
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushed per line: the last lines before a crash are the ones worth reading.
    std::fflush(file_);
  }
  if (lines_.size() >= kMaxLines) lines_.pop_front();
  lines_.push_back(std::move(line));
}

bool Log::contains(std::string_view text) const {
  for (const auto& line : lines_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
