#pragma once
// A keyed cache of rasterised textures with a memory budget. Each entry remembers the last
// frame it was used in (looked up here or drawn, see SdlTexture::markUsed); once the cache
// holds more than its budget, entries idle for kIdleFrames are dropped. Failures are cached
// too (a null value), so a missing file is reported and tried once, not every frame.
//
// Value needs byteSize(), lastUsed() and markUsed(long). Dropping an entry only releases the
// cache's share: a texture someone still holds stays valid.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>

namespace engine::sdl {

template <class Key, class Value, class Hash = std::hash<Key>>
class TextureCache {
 public:
  static constexpr long kIdleFrames = 600;
  // How often (in frames) trim() measures the cache; measuring walks every entry.
  static constexpr long kTrimInterval = 60;

  explicit TextureCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

  // The entry for `key` (possibly a cached failure), or null when there is none.
  const std::shared_ptr<Value>* find(const Key& key, long frame) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    if (it->second.value) it->second.value->markUsed(frame);
    it->second.askedAt = frame;
    return &it->second.value;
  }

  // Stores a texture, or a failure when `value` is null.
  void insert(Key key, std::shared_ptr<Value> value, long frame) {
    if (value) value->markUsed(frame);
    entries_.insert_or_assign(std::move(key), Entry{std::move(value), frame});
  }

  // Drops idle entries when over budget; call once per frame.
  void trim(long frame) {
    if (frame % kTrimInterval != 0 || bytes() <= budget_) return;
    std::erase_if(entries_, [frame](const auto& kv) { return lastUse(kv.second) + kIdleFrames < frame; });
  }

  std::size_t bytes() const {
    std::size_t total = 0;
    for (const auto& [key, e] : entries_) total += e.value ? e.value->byteSize() : 0;
    return total;
  }
  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    std::shared_ptr<Value> value;
    long askedAt = 0;  // last lookup: all a cached failure has to go by
  };
  static long lastUse(const Entry& e) { return e.value ? e.value->lastUsed() : e.askedAt; }

  std::size_t budget_;
  std::unordered_map<Key, Entry, Hash> entries_;
};

}  // namespace engine::sdl
