#pragma once
// The game's logging utility, writing to the engine's log.

#include <exception>
#include <string_view>

namespace game {

struct Log {
  static void Trace(std::string_view message);
  static void Debug(std::string_view message);
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Error(std::string_view message, const std::exception& e);
};

}  // namespace game
