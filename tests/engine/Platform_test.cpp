/*
 * Checks that platform names convert both ways and that parsing is exact: letter case and stray
 * spaces count, so "Android" and " ios" give no platform.
 */
#include "engine/Platform.h"

#include <gtest/gtest.h>

namespace {

using engine::Platform;

TEST(Platform, KnownNamesParseAndPrintBack) {
  const std::pair<const char*, Platform> cases[] = {
      {"android", Platform::Android},
      {"ios", Platform::IPhone},
      {"editor", Platform::Editor},
      {"desktop", Platform::Desktop},
      {"web", Platform::Web},
  };
  for (const auto& [name, platform] : cases) {
    EXPECT_EQ(engine::parsePlatform(name), platform) << name;
    EXPECT_EQ(engine::platformName(platform), name);
  }
}

TEST(Platform, AnythingElseIsAnErrorForTheCaller) {
  // Platform::IPhone is spelled "ios" as text, so "iphone" is refused too.
  for (const char* text : {"", "Android", "iphone", "linux", "desktop ", " ios"}) {
    EXPECT_FALSE(engine::parsePlatform(text)) << '"' << text << '"';
  }
}

}  // namespace
