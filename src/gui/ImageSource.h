#pragma once
// What an image shows: a colour emoji glyph, a vector shape, or a PNG file.

#include <string>

#include "engine/Renderer.h"

namespace gui {

struct ImageSource {
  enum class Kind { None, Emoji, Shape, File };
  Kind kind = Kind::None;
  std::string glyph;        // Emoji: the UTF-8 glyph, e.g. "🪓"
  engine::ShapeSpec shape;  // Shape
  std::string path;         // File: absolute, or relative to the asset folder
  friend bool operator==(const ImageSource&, const ImageSource&) = default;
};

}  // namespace gui
