/*
 * A texture cache keyed by strings is driven by hand-given frame numbers, with a fake texture of
 * fixed size in place of a real one. Eviction happens in trim() and needs both a total over the
 * budget and an entry idle for kIdleFrames; a lookup or a draw mark counts as use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sdl/TextureCache.h"

using engine::sdl::TextureCache;

namespace {

struct FakeTexture {
  std::size_t bytes = 100;
  // Mutable so that markUsed() can stay const; taking the maximum there keeps an older frame from
  // moving the mark back.
  mutable long used = 0;
  std::size_t byteSize() const { return bytes; }
  long lastUsed() const { return used; }
  void markUsed(long frame) const { used = std::max(used, frame); }
};

using Cache = TextureCache<std::string, FakeTexture>;
constexpr long kIdle = Cache::kIdleFrames;

// Runs trim() for every frame in (from, to].
void framesPass(Cache& cache, long from, long to) {
  for (long f = from + 1; f <= to; ++f) cache.trim(f);
}

TEST(TextureCache, keeps_everything_while_under_budget) {
  Cache cache(1000);
  cache.insert("a", std::make_shared<FakeTexture>(), 0);
  framesPass(cache, 0, 10 * kIdle);
  EXPECT_NE(cache.find("a", 10 * kIdle), nullptr);
}

TEST(TextureCache, over_budget_drops_only_entries_idle_for_the_idle_span) {
  // Three textures of 100 bytes make 300 against 150. Dropping "old" leaves 200, still over
  // budget, yet the other two stay because they are in use.
  Cache cache(150);
  cache.insert("old", std::make_shared<FakeTexture>(), 0);
  cache.insert("looked-up", std::make_shared<FakeTexture>(), 0);
  auto drawn = std::make_shared<FakeTexture>();
  cache.insert("drawn", drawn, 0);
  for (long f = 1; f <= 2 * kIdle; ++f) {
    if (f % 100 == 0) cache.find("looked-up", f);
    drawn->markUsed(f);  // the renderer marks a texture whenever it is drawn
    cache.trim(f);
  }
  EXPECT_EQ(cache.find("old", 2 * kIdle), nullptr);
  EXPECT_NE(cache.find("looked-up", 2 * kIdle), nullptr);
  EXPECT_NE(cache.find("drawn", 2 * kIdle), nullptr);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.bytes(), 200u);
}

TEST(TextureCache, remembers_failures_so_they_are_not_retried) {
  Cache cache(0);
  cache.insert("missing.png", nullptr, 0);
  const auto* hit = cache.find("missing.png", 1);
  // A null result means no entry; a pointer to a null texture means a remembered failure.
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(*hit, nullptr);
  EXPECT_EQ(cache.bytes(), 0u);
}

TEST(TextureCache, a_dropped_texture_stays_valid_for_whoever_holds_it) {
  Cache cache(0);
  auto held = std::make_shared<FakeTexture>();
  cache.insert("x", held, 0);
  framesPass(cache, 0, 2 * kIdle);
  EXPECT_EQ(cache.find("x", 2 * kIdle), nullptr);
  // Only the test's own reference is left, so the cache has let go of its one.
  EXPECT_EQ(held.use_count(), 1);
  cache.clear();
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
