/*
 * Decides when a repeated draw earns a stored copy. find() looks in copies_ through kept(), then
 * counts the request through due(), and once that returns true passes the new pixels to keep(). A
 * key thus moves from asks_ to copies_, each capped at kMaxCopies.
 */
#include "engine/sdl/SteadyCopies.h"

#include <algorithm>
#include <utility>

namespace engine::sdl {

std::optional<SteadyCopies::View> SteadyCopies::kept(const Key& key, long frame) {
  for (Copy& c : copies_) {
    if (!(c.key == key)) continue;
    c.lastUsed = frame;
    return View{c.pixels.get(), c.rows.data(), c.opaque};
  }
  return std::nullopt;
}

bool SteadyCopies::due(const Key& key, long frame) {
  auto ask = std::find_if(asks_.begin(), asks_.end(), [&](const Ask& a) { return a.key == key; });
  if (ask == asks_.end()) {
    // Remember the key; with all slots taken, forget the one asked for longest ago.
    if (asks_.size() < kMaxCopies)
      asks_.push_back({key, frame, frame});
    else
      *std::min_element(asks_.begin(), asks_.end(), [](const Ask& a, const Ask& b) { return a.last < b.last; }) =
          {key, frame, frame};
    return false;
  }
  // Asked for in frames 10 and 11, the count is 11 - 10 + 1 = 2; in 10 and 12, first becomes 12
  // and the count is 1.
  if (ask->last < frame - 1) ask->first = frame;  // a gap: start counting again
  ask->last = frame;
  if (frame - ask->first + 1 < kSteadyFrames) return false;
  // Dropped before the pixels are made, so if making them fails the key counts afresh.
  asks_.erase(ask);
  return true;
}

SteadyCopies::View SteadyCopies::keep(const Key& key, long frame, SurfacePtr pixels, long& made) {
  std::erase_if(copies_, [frame](const Copy& c) { return c.lastUsed + kIdleFrames < frame; });
  // One removal is enough, as each call adds one copy.
  if (copies_.size() >= kMaxCopies)
    copies_.erase(std::min_element(copies_.begin(), copies_.end(),
                                   [](const Copy& a, const Copy& b) { return a.lastUsed < b.lastUsed; }));
  Copy c{key, std::move(pixels), {}, false, frame};
  c.rows = rowSpans(*c.pixels);
  c.opaque = allOpaque(c.rows, c.pixels->w);
  copies_.push_back(std::move(c));
  ++made;
  const Copy& kept = copies_.back();
  return View{kept.pixels.get(), kept.rows.data(), kept.opaque};
}

std::size_t SteadyCopies::byteSize() const {
  std::size_t total = 0;
  for (const Copy& c : copies_) total += std::size_t(c.pixels->w) * std::size_t(c.pixels->h) * 4;
  return total;
}

}  // namespace engine::sdl
