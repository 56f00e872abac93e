/*
 * Collects labels between begin() and end(), then draws them and keeps them readable until the
 * next end().
 */
#include "engine/DebugGui.h"

#include "engine/Renderer.h"

namespace engine {

void DebugGui::label(Rect rect, std::string_view text) {
  if (active_) collecting_.push_back({rect, std::string(text)});
}

void DebugGui::begin() {
  collecting_.clear();
  active_ = true;
}

void DebugGui::end(Renderer& renderer) {
  active_ = false;
  shown_ = std::move(collecting_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  collecting_.clear();

  TextStyle style;
  style.size = kTextSize;
  style.color = {0, 0, 0, 255};
  for (const Label& l : shown_) {
    if (l.text.empty() || l.rect.w <= 0 || l.rect.h <= 0) continue;
    const TextureRef tex = renderer.text(l.text, style, static_cast<int>(l.rect.w));
    if (!tex) continue;
    const Rect dst{l.rect.x, l.rect.y, float(tex->width()), float(tex->height())};
    // The texture keeps its own size, so text taller than the label is cut off here, not squeezed.
    renderer.pushClip(l.rect);
    renderer.draw(*tex, dst, Affine{}, 1.f);
    renderer.popClip();
  }
}

}  // namespace engine
