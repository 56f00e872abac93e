#pragma once
// A line or block of text in a box: font, size, colour, alignment inside the box, wrapping at
// the box's width, bold and outline. The renderer rasterises the text once per look (font,
// size, colour, text, wrap width...) and caches it, so a steady frame rasterises nothing.
//
// Auto-size: Both (the default) makes the box the text's size and never wraps; Height keeps the
// width, wraps at it when wrapping is on, and makes the height the text's; None keeps the box.
// Sizes follow the text at once while a game runs (measured through its renderer), else at the
// next draw.

#include <string>

#include "engine/Renderer.h"
#include "gui/Object.h"

namespace gui {

enum class AutoSize { None, Both, Height };

class TextField : public Object {
 public:
  using AutoSize = gui::AutoSize;

  TextField();
  ~TextField() override;
  const char* kind() const override { return "text"; }

  std::string text() const override { return text_; }
  void setText(std::string text) override;
  // Empty: the toolkit's default font.
  const std::string& font() const { return font_; }
  void setFont(std::string name);
  int fontSize() const { return fontSize_; }
  void setFontSize(int pixels);
  Color color() const override { return color_; }
  void setColor(Color c) override;
  engine::HAlign align() const { return align_; }
  void setAlign(engine::HAlign a);
  engine::VAlign valign() const { return valign_; }
  void setVAlign(engine::VAlign a);
  bool wrap() const { return wrap_; }
  void setWrap(bool wrap);
  bool bold() const { return bold_; }
  void setBold(bool bold);
  // Alpha 0 or width 0: no outline.
  Color outlineColor() const { return outline_; }
  int outlineWidth() const { return outlineWidth_; }
  void setOutline(Color c, int width);
  AutoSize autoSize() const { return autoSize_; }
  void setAutoSize(AutoSize a);

  // The size of the rendered text (its texture), measured through the running game's
  // renderer; without one, what the last draw measured. Empty text measures 0 x 0.
  Vec2 textSize() const;
  // The style the text is rasterised with (the default font filled in).
  engine::TextStyle style() const;
  // The width the text wraps at, 0 for none.
  int wrapWidth() const;

 protected:
  void drawSelf(const DrawContext& ctx) override;
  void onSizeChanged() override;

 private:
  engine::TextureRef texture(engine::Renderer& r) const;
  // Measures through `r` and resizes the box as auto-size asks.
  void refresh(engine::Renderer& r);
  // refresh() through the running game's renderer, if any and if auto-size needs it.
  void changed();

  std::string text_;
  std::string font_;
  int fontSize_ = 24;
  Color color_{0, 0, 0, 255};
  engine::HAlign align_ = engine::HAlign::Left;
  engine::VAlign valign_ = engine::VAlign::Top;
  bool wrap_ = false;
  bool bold_ = false;
  Color outline_{0, 0, 0, 0};
  int outlineWidth_ = 0;
  AutoSize autoSize_ = AutoSize::Both;
  Vec2 measured_;
  bool refreshing_ = false;
};

}  // namespace gui
