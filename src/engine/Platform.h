#pragma once
// Which kind of device the game believes it runs on. Desktop builds default to Desktop; the
// command line can pretend to be a phone so platform-dependent paths can be exercised.

#include <optional>
#include <string_view>

namespace engine {

enum class Platform { Android, IPhone, Editor, Desktop, Web };

// "android", "ios", "editor", "desktop" or "web" (exactly, lower case); anything else is nullopt and
// the caller reports it.
std::optional<Platform> parsePlatform(std::string_view text);
// The inverse of parsePlatform.
std::string_view platformName(Platform platform);

}  // namespace engine
