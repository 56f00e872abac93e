#pragma once
// Read-only text assets (tables and UI package descriptions) from the game's asset folder.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextAssets {
 public:
  explicit TextAssets(std::string assetDir);

  // The text of "<dir>/<name>.json", else "<dir>/tables/<name>.json", else
  // "<dir>/ui/<name>.json"; nullopt when none exists or the name is unsafe (empty, or holding
  // '/', '\', ".." or a NUL).
  std::optional<std::string> load(std::string_view name) const;

  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace engine
