#include "game/core/GameLog.h"

#include <string>

#include "engine/App.h"
#include "engine/Log.h"

namespace game {

namespace {

// Messages go to the running game's log; with no game running there is nowhere to write.
void write(engine::Log::Level level, std::string_view message) {
  if (auto* app = engine::App::current()) app->log().write(level, message);
}

}  // namespace

// Trace and Debug are the chatty ones: they stay out of stderr (the file and `expect log`
// still see them); Info is an ordinary line.
void Log::Trace(std::string_view message) { write(engine::Log::Level::Debug, message); }
void Log::Debug(std::string_view message) { write(engine::Log::Level::Debug, message); }
void Log::Info(std::string_view message) { write(engine::Log::Level::Info, message); }
void Log::Warning(std::string_view message) { write(engine::Log::Level::Warning, message); }
void Log::Error(std::string_view message) { write(engine::Log::Level::Error, message); }

void Log::Error(std::string_view message, const std::exception& e) {
  std::string line(message);
  line += ": ";
  line += e.what();
  write(engine::Log::Level::Error, line);
}

}  // namespace game
