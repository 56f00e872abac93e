/*
 * Text goes through four steps: fetch the fonts, break the string into lines, render each line,
 * then composite them into one block. The block is sized from the rendered surfaces, not from the
 * measured widths, so lines are kept until the last one is done. Fill and outline come from
 * separate fonts of the same face and size.
 */
#include "engine/sdl/TextRaster.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sdl/FontCache.h"
#include "engine/sdl/LineBreak.h"

namespace engine::sdl {

namespace {

// Refuse blocks bigger than this many pixels (a runaway text from a data file).
constexpr long kMaxTextPixels = 4096L * 4096L;

SDL_Color sdlColor(Color c) { return {c.r, c.g, c.b, c.a}; }

// An empty line gives null, which the caller counts as zero width but still gives a line skip of
// height. Other formats are converted because blendOver reads raw ARGB words.
SurfacePtr renderLine(TTF_Font* font, const std::string& line, Color color) {
  if (line.empty()) return nullptr;
  SurfacePtr s(TTF_RenderUTF8_Blended(font, line.c_str(), sdlColor(color)));
  if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) s = toArgb(*s);
  return s;
}

struct RenderedLine {
  SurfacePtr fill, outline;
  int width = 0;  // including the outline on both sides
};

int alignedX(HAlign align, int blockWidth, int lineWidth) {
  switch (align) {
    case HAlign::Center: return (blockWidth - lineWidth) / 2;
    case HAlign::Right: return blockWidth - lineWidth;
    case HAlign::Left: break;
  }
  return 0;
}

}  // namespace

SurfacePtr rasteriseText(FontCache& fonts, std::string_view utf8, const TextStyle& style, int wrapWidth) {
  if (utf8.empty()) return nullptr;
  const int face = FontCache::resolveFace(style.font);
  TTF_Font* fill = fonts.text(face, style.size, style.bold, 0);
  const int ow = (style.outline.a > 0 && style.outlineWidth > 0) ? std::min(style.outlineWidth, style.size) : 0;
  TTF_Font* outline = ow > 0 ? fonts.text(face, style.size, style.bold, ow) : nullptr;
  if (!fill || (ow > 0 && !outline)) return nullptr;

  const MeasureFn measure = [&](std::string_view s) {
    int w = 0, h = 0;
    // Counts the outline on both sides, so wrapping agrees with the width the line finally takes.
    if (s.empty() || TTF_SizeUTF8(fill, std::string(s).c_str(), &w, &h) != 0) return 0;
    return w + 2 * ow;
  };
  std::vector<RenderedLine> lines;
  int blockWidth = 0;
  for (const std::string& text : breakLines(utf8, wrapWidth, measure)) {
    RenderedLine line{renderLine(fill, text, style.color), ow > 0 ? renderLine(outline, text, style.outline) : nullptr};
    line.width = line.fill ? line.fill->w + 2 * ow : 0;
    blockWidth = std::max(blockWidth, line.width);
    lines.push_back(std::move(line));
  }
  const int skip = TTF_FontLineSkip(fill);
  // Three lines with a skip of 20 and an outline of 2 make 64 rows.
  const int blockHeight = int(lines.size()) * skip + 2 * ow;
  if (blockWidth <= 0 || long(blockWidth) * blockHeight > kMaxTextPixels) return nullptr;

  const Color rim = ow > 0 ? style.outline : style.color;
  // The block starts transparent but tinted, so filtered edges fade towards the rim colour and not
  // black.
  SurfacePtr block = makeSurface(blockWidth, blockHeight, packArgb(rim.r, rim.g, rim.b, 0));
  if (!block) return nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].fill) continue;
    const int x = alignedX(style.align, blockWidth, lines[i].width), y = int(i) * skip;
    if (lines[i].outline) blendOver(*block, *lines[i].outline, x, y);
    blendOver(*block, *lines[i].fill, x + ow, y + ow);
  }
  return block;
}

}  // namespace engine::sdl
