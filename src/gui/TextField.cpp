/*
 * Draws a string as one texture from the renderer and, when auto-sizing, fits the box to it.
 * Setters that can alter the text's extent call changed(), which measures at once through
 * refresh() if an app is running; drawSelf refreshes again before drawing. The texture is
 * requested anew for each use from text, style and wrap width, so no copy here can go stale.
 */
#include "gui/TextField.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "gui/Toolkit.h"

namespace gui {

namespace {

// Text sizes a font can sensibly be rasterised at; outside input beyond them is clamped.
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 512;

engine::Renderer* gameRenderer() {
  engine::App* app = engine::App::current();
  return app ? &app->renderer() : nullptr;
}

// Rounds to whole units. Text larger than its box gets a negative offset: a box of 100 and a text
// of 140 give -20 when centred, so it overhangs both sides equally.
float offsetFor(engine::HAlign a, float box, float text) {
  switch (a) {
    case engine::HAlign::Center: return std::round((box - text) / 2);
    case engine::HAlign::Right: return std::round(box - text);
    case engine::HAlign::Left: break;
  }
  return 0;
}

float offsetFor(engine::VAlign a, float box, float text) {
  switch (a) {
    case engine::VAlign::Middle: return std::round((box - text) / 2);
    case engine::VAlign::Bottom: return std::round(box - text);
    case engine::VAlign::Top: break;
  }
  return 0;
}

}  // namespace

TextField::TextField() = default;
TextField::~TextField() = default;

void TextField::setText(std::string text) {
  if (isDisposed() || text == text_) return;
  text_ = std::move(text);
  changed();
}

void TextField::setFont(std::string name) {
  if (isDisposed() || name == font_) return;
  font_ = std::move(name);
  changed();
}

void TextField::setFontSize(int pixels) {
  if (isDisposed()) return;
  fontSize_ = std::clamp(pixels, kMinFontSize, kMaxFontSize);
  changed();
}

void TextField::setColor(Color c) {
  // Colour and alignment leave the box size alone, so there is no changed() call; the next draw
  // picks them up.
  if (!isDisposed()) color_ = c;
}

void TextField::setAlign(engine::HAlign a) {
  if (!isDisposed()) align_ = a;
}

void TextField::setVAlign(engine::VAlign a) {
  if (!isDisposed()) valign_ = a;
}

void TextField::setWrap(bool wrap) {
  if (isDisposed()) return;
  wrap_ = wrap;
  changed();
}

void TextField::setBold(bool bold) {
  if (isDisposed()) return;
  bold_ = bold;
  changed();
}

void TextField::setOutline(Color c, int width) {
  if (isDisposed()) return;
  outline_ = c;
  outlineWidth_ = std::clamp(width, 0, kMaxFontSize);
  changed();
}

void TextField::setAutoSize(AutoSize a) {
  if (isDisposed()) return;
  autoSize_ = a;
  changed();
}

engine::TextStyle TextField::style() const {
  engine::TextStyle s;
  const Toolkit* tk = Toolkit::current();
  s.font = !font_.empty() || !tk ? font_ : tk->defaultFont();
  s.size = fontSize_;
  s.color = color_;
  s.align = align_;
  s.bold = bold_;
  s.outline = outline_;
  s.outlineWidth = outlineWidth_;
  return s;
}

int TextField::wrapWidth() const {
  // Zero stands for no wrapping. Written as !(width >= 1) so that a NaN width lands here too; the
  // cap below keeps the conversion to int in range.
  if (!wrap_ || autoSize_ == AutoSize::Both || !(width() >= 1)) return 0;
  return int(std::min(width(), 1e6f));
}

engine::TextureRef TextField::texture(engine::Renderer& r) const {
  return text_.empty() ? nullptr : r.text(text_, style(), wrapWidth());
}

Vec2 TextField::textSize() const {
  engine::Renderer* r = gameRenderer();
  // Without a renderer the last measured size is the best answer.
  if (!r || isDisposed()) return measured_;
  const engine::TextureRef tex = texture(*r);
  return tex ? Vec2{float(tex->width()), float(tex->height())} : Vec2{};
}

void TextField::refresh(engine::Renderer& r) {
  // Resizing re-enters through onSizeChanged; one pass is enough (the width is settled then).
  if (refreshing_) return;
  refreshing_ = true;
  const engine::TextureRef tex = texture(r);
  measured_ = tex ? Vec2{float(tex->width()), float(tex->height())} : Vec2{};
  // setSize can lead through onSizeChanged and changed() back into refresh(), where refreshing_
  // ends the recursion.
  if (autoSize_ == AutoSize::Both) setSize(measured_.x, measured_.y);
  else if (autoSize_ == AutoSize::Height) setSize(width(), measured_.y);
  refreshing_ = false;
}

void TextField::changed() {
  // Without auto-size the box does not depend on the text, so measuring waits until drawing.
  if (autoSize_ == AutoSize::None) return;
  if (engine::Renderer* r = gameRenderer()) refresh(*r);
}

void TextField::onSizeChanged() {
  // A new width moves the wrap; the height follows it.
  if (wrap_ && autoSize_ == AutoSize::Height) changed();
}

void TextField::drawSelf(const DrawContext& ctx) {
  // Catches up on changes made while no app was current, when changed() could not measure; it must
  // precede the offsets below, which use the box size.
  refresh(ctx.renderer);
  const engine::TextureRef tex = texture(ctx.renderer);
  if (!tex) return;
  const float tw = float(tex->width()), th = float(tex->height());
  const Rect dst{offsetFor(align_, width(), tw), offsetFor(valign_, height(), th), tw, th};
  ctx.renderer.draw(*tex, dst, ctx.toScreen, ctx.alpha, {}, {}, ctx.grey);
}

}  // namespace gui
