#include "engine/sdl/ResizedCopies.h"

#include <algorithm>

namespace engine::sdl {

namespace {

template <class T>
bool sameSize(const T& t, int width, int height, bool grey) {
  return t.width == width && t.height == height && t.grey == grey;
}

}  // namespace

std::optional<ResizedCopies::View> ResizedCopies::find(const SDL_Surface& source, int width, int height, bool grey,
                                                      long frame, long& made) {
  for (Copy& c : copies_) {
    if (!sameSize(c, width, height, grey)) continue;
    c.lastUsed = frame;
    return View{c.pixels.get(), c.rows.data(), c.opaque};
  }
  auto ask = std::find_if(asks_.begin(), asks_.end(), [&](const Ask& a) { return sameSize(a, width, height, grey); });
  if (ask == asks_.end()) {
    // Remember the size; with all slots taken, forget the one asked for longest ago.
    if (asks_.size() < kMaxCopies)
      asks_.push_back({width, height, grey, frame, frame});
    else
      *std::min_element(asks_.begin(), asks_.end(), [](const Ask& a, const Ask& b) { return a.last < b.last; }) =
          {width, height, grey, frame, frame};
    return std::nullopt;
  }
  if (ask->last < frame - 1) ask->first = frame;  // a gap: start counting again
  ask->last = frame;
  if (frame - ask->first + 1 < kSteadyFrames) return std::nullopt;
  asks_.erase(ask);
  if (source.w <= 0 || source.h <= 0) return std::nullopt;
  const View copy = make(source, width, height, grey, frame);
  if (!copy.pixels) return std::nullopt;
  ++made;
  return copy;
}

ResizedCopies::View ResizedCopies::make(const SDL_Surface& source, int width, int height, bool grey, long frame) {
  std::erase_if(copies_, [frame](const Copy& c) { return c.lastUsed + kIdleFrames < frame; });
  if (copies_.size() >= kMaxCopies)
    copies_.erase(std::min_element(copies_.begin(), copies_.end(),
                                   [](const Copy& a, const Copy& b) { return a.lastUsed < b.lastUsed; }));
  Copy c{width, height, grey, resample(source, width, height), {}, false, frame};
  if (!c.pixels) return View{nullptr, nullptr, false};
  c.rows = rowSpans(*c.pixels);
  c.opaque = allOpaque(c.rows, width);
  copies_.push_back(std::move(c));
  const Copy& kept = copies_.back();
  return View{kept.pixels.get(), kept.rows.data(), kept.opaque};
}

std::size_t ResizedCopies::byteSize() const {
  std::size_t total = 0;
  for (const Copy& c : copies_) total += std::size_t(c.width) * std::size_t(c.height) * 4;
  return total;
}

}  // namespace engine::sdl
