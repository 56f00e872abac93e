/*
 * Finds a JSON text asset by its bare name in three folders under the asset root and returns the
 * file's whole content. load() turns unsuitable names away first, then tries the folders in order,
 * and the first file that readFile() can read wins.
 */
#include "engine/TextAssets.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <filesystem>

namespace engine {

namespace {

// Names come from tables and scripts; only plain file names may reach the file system.
bool safeName(std::string_view name) {
  if (name.empty()) return false;
  // The explicit length 3 keeps the NUL in the set; without it the view would stop after the
  // backslash.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
  return name.find("..") == std::string_view::npos;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  // With an error_code the check answers false instead of throwing, so load() just moves on to the
  // next folder.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

}  // namespace

TextAssets::TextAssets(std::string assetDir) : dir_(std::move(assetDir)) {}

std::optional<std::string> TextAssets::load(std::string_view name) const {
  if (!safeName(name)) return std::nullopt;
  const std::string file = std::string(name) + ".json";
  const std::filesystem::path root(dir_);
  for (const auto& place : {root / file, root / "tables" / file, root / "ui" / file}) {
    if (auto text = readFile(place)) return text;
  }
  return std::nullopt;
}

}  // namespace engine
