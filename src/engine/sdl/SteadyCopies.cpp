/*
 * Decides when a bitmap asked for again and again under one key has earned a stored copy, and
 * holds those copies within limits on age, number and bytes. A caller looks in kept() first; on a
 * miss, due() counts the run of frames, and once it returns true keep() takes the finished pixels.
 * The frame numbers passed in drive both the counting and the eviction.
 */
#include "engine/sdl/SteadyCopies.h"

#include <algorithm>
#include <utility>

#include "engine/sdl/CacheKeys.h"

namespace engine::sdl {

namespace {
std::size_t bytesOf(const SDL_Surface& s) { return std::size_t(s.w) * std::size_t(s.h) * 4; }
// -0 and +0 are equal keys, so they must hash alike: adding zero makes -0 into +0.
std::size_t hashSide(float f) { return hashFloat(f + 0.0f); }
}  // namespace

std::size_t SteadyCopies::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::size_t(k.width) * 4099 + std::size_t(k.height) * 2 + (k.grey ? 1 : 0);
  hashMix(h, hashSide(k.across.x));
  hashMix(h, hashSide(k.across.y));
  hashMix(h, hashSide(k.down.x));
  hashMix(h, hashSide(k.down.y));
  return h;
}

std::optional<SteadyCopies::View> SteadyCopies::kept(const Key& key, long frame) {
  const auto it = copies_.find(key);
  if (it == copies_.end()) return std::nullopt;
  Copy& c = it->second;
  c.lastUsed = frame;
  return View{c.pixels.get(), c.rows.data(), c.opaque};
}

bool SteadyCopies::due(const Key& key, long frame) {
  const auto it = asks_.find(key);
  if (it == asks_.end()) {
    // Remember the key; with all slots taken, forget the one asked for longest ago.
    if (asks_.size() >= kMaxCopies)
      asks_.erase(std::min_element(asks_.begin(), asks_.end(),
                                   [](const auto& a, const auto& b) { return a.second.last < b.second.last; }));
    asks_.emplace(key, Ask{frame, frame});
    return false;
  }
  Ask& ask = it->second;
  // Asks at frames 10, 11 and 12 count as 3, repeats within a frame add nothing, and a next ask at
  // 14 restarts at 1.
  if (ask.last < frame - 1) ask.first = frame;  // a gap: start counting again
  ask.last = frame;
  if (frame - ask.first + 1 < kSteadyFrames) return false;
  asks_.erase(it);
  return true;
}

// Needs at least one copy; the bytes are subtracted while the entry still exists.
void SteadyCopies::dropOldest() {
  const auto oldest = std::min_element(copies_.begin(), copies_.end(), [](const auto& a, const auto& b) {
    return a.second.lastUsed < b.second.lastUsed;
  });
  bytes_ -= bytesOf(*oldest->second.pixels);
  copies_.erase(oldest);
}

SteadyCopies::View SteadyCopies::keep(const Key& key, long frame, SurfacePtr pixels, long& made) {
  std::erase_if(copies_, [this, frame](const auto& kv) {
    if (kv.second.lastUsed + kIdleFrames >= frame) return false;
    bytes_ -= bytesOf(*kv.second.pixels);
    return true;
  });
  // Measured before the move below empties `pixels`.
  const std::size_t adding = bytesOf(*pixels);
  // Below kFewCopies copies the byte budget is ignored, so even a huge bitmap can be stored.
  while (!copies_.empty() && (copies_.size() >= kMaxCopies ||
                              (copies_.size() >= kFewCopies && bytes_ + adding > kManyCopiesBytes)))
    dropOldest();
  Copy c{std::move(pixels), {}, false, frame};
  c.rows = rowSpans(*c.pixels);
  c.opaque = allOpaque(c.rows, c.pixels->w);
  bytes_ += adding;
  ++made;
  const Copy& kept = copies_.insert_or_assign(key, std::move(c)).first->second;
  // The view borrows from the stored copy, so it dangles once that copy is dropped.
  return View{kept.pixels.get(), kept.rows.data(), kept.opaque};
}

std::size_t SteadyCopies::byteSize() const { return bytes_; }

}  // namespace engine::sdl
