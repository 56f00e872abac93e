/*
 * Translates between platform names and Platform values by scanning one shared table, so the two
 * directions stay inverses.
 */
#include "engine/Platform.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// A new enumerator needs a row here and a larger array size.
constexpr std::array<std::pair<std::string_view, Platform>, 5> kNames{{
    {"android", Platform::Android},
    {"ios", Platform::IPhone},
    {"editor", Platform::Editor},
    {"desktop", Platform::Desktop},
    {"web", Platform::Web},
}};
}  // namespace

std::optional<Platform> parsePlatform(std::string_view text) {
  for (const auto& [name, platform] : kNames) {
    if (name == text) return platform;
  }
  return std::nullopt;
}

std::string_view platformName(Platform platform) {
  for (const auto& [name, p] : kNames) {
    if (p == platform) return name;
  }
  // Reached only by a value with no row in kNames.
  return "desktop";
}

}  // namespace engine
