#pragma once
// Opens the game's font files once per (face, size, bold, outline) and keeps them open for the
// renderer's life. Font names from packages resolve through a small alias table:
//
//   "" (default), "LXGW WenKai", "站酷快乐体2016修订版"  -> the text face (LXGW WenKai)
//   any other name                                        -> the text face
//
// The emoji face (Noto Color Emoji) is a bitmap font with one strike; it is opened at that
// strike's size only. A missing font file is logged once as an error; its fonts are then null.

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {
class Log;
}

namespace engine::sdl {

class FontCache {
 public:
  // Native strike of the colour emoji font, in pixels.
  static constexpr int kEmojiStrike = 109;
  static constexpr int kMaxTextSize = 512;
  static constexpr int kTextFace = 0;

  FontCache(std::string textPath, std::string emojiPath, Log& log);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Index of the face a font name resolves to (see the alias table above).
  static int resolveFace(std::string_view name);

  // A text face at `size` pixels; null when the face is missing or the size is out of range.
  TTF_Font* text(int face, int size, bool bold, int outline);
  // The emoji face at its native strike; null when missing.
  TTF_Font* emoji();

 private:
  TTF_Font* open(const std::string& path, int size);

  std::string textPath_, emojiPath_;
  Log& log_;
  bool textMissing_ = false;
  TTF_Font* emoji_ = nullptr;
  std::map<std::tuple<int, int, bool, int>, TTF_Font*> fonts_;
};

}  // namespace engine::sdl
