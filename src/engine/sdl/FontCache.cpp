#include "engine/sdl/FontCache.h"

#include <utility>

#include "engine/Log.h"

namespace engine::sdl {

FontCache::FontCache(std::string textPath, std::string emojiPath, Log& log)
    : textPath_(std::move(textPath)), emojiPath_(std::move(emojiPath)), log_(log) {
  if (TTF_Init() != 0) log_.error(std::string("font library failed to start: ") + TTF_GetError());
  // Probe both faces now so a missing file shows in the log at start-up, not at first use.
  emoji_ = open(emojiPath_, kEmojiStrike);
  if (!emoji_) log_.error("emoji font missing or unreadable: " + emojiPath_ + " (" + TTF_GetError() + ")");
  // No text path is asked for on purpose (the window icon needs the emoji face only).
  if (textPath_.empty()) {
    textMissing_ = true;
  } else if (!text(kTextFace, 24, false, 0)) {
    log_.error("text font missing or unreadable: " + textPath_ + " (" + TTF_GetError() + ")");
    textMissing_ = true;
  }
}

FontCache::~FontCache() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (emoji_) TTF_CloseFont(emoji_);
  TTF_Quit();
}

int FontCache::resolveFace(std::string_view name) {
  struct Alias {
    std::string_view name;
    int face;
  };
  static constexpr Alias kAliases[] = {{"", kTextFace}, {"LXGW WenKai", kTextFace}, {"站酷快乐体2016修订版", kTextFace}};
  for (const Alias& alias : kAliases)
    if (name == alias.name) return alias.face;
  return kTextFace;  // an unknown name still gets readable text
}

TTF_Font* FontCache::open(const std::string& path, int size) {
  if (path.empty()) {
    TTF_SetError("no font file configured");
    return nullptr;
  }
  return TTF_OpenFont(path.c_str(), size);
}

TTF_Font* FontCache::text(int face, int size, bool bold, int outline) {
  if (textMissing_ || face != kTextFace || size <= 0 || size > kMaxTextSize || outline < 0 || outline > size) return nullptr;
  const auto key = std::make_tuple(face, size, bold, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = open(textPath_, size);
  if (!font) return nullptr;
  // Style and outline are fixed per font object: changing them flushes the glyph cache.
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  // No hinting: FreeType's light hinting runs its auto-hinter, which first surveys the whole
  // CJK character map of every font object and then fits each glyph; text rasterised twice as
  // fast without it and looks the same at the sizes the game uses.
  TTF_SetFontHinting(font, TTF_HINTING_NONE);
  fonts_.emplace(key, font);
  return font;
}

TTF_Font* FontCache::emoji() { return emoji_; }

}  // namespace engine::sdl
