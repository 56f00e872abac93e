#pragma once
// Shows a package item by `ui://` address: an image item's picture, or a whole component made
// afresh from its package, scaled to fit the loader's box and centred. The loader owns the
// component it shows (disposed with it and when the url changes) and is the only thing hit:
// the content is drawn, never hit on its own. The content has no parent (it is not on stage),
// so its transitions do not auto-play.

#include <optional>
#include <string>

#include "gui/ImageSource.h"
#include "gui/Object.h"

namespace gui {

enum class LoaderFill {
  None,       // natural size, centred
  Scale,      // as large as fits keeping the aspect, centred (the default)
  ScaleFree,  // stretched to the box
};

class Loader : public Object {
 public:
  using LoaderFill = gui::LoaderFill;

  Loader();
  ~Loader() override;
  const char* kind() const override { return "loader"; }

  const std::string& url() const { return url_; }
  // Resolves through the toolkit's packages at once when a toolkit runs, else at the first
  // draw. Empty or unknown urls show nothing. Safe from a handler.
  void setUrl(std::string url);
  std::string text() const override { return url_; }
  void setText(std::string t) override { setUrl(std::move(t)); }

  LoaderFill fill() const { return fill_; }
  void setFill(LoaderFill fill);

  // The component shown, or null (a picture, nothing, or not resolved yet).
  Ref<Object> content() const { return content_; }
  // The picture shown, or nothing.
  const std::optional<ImageSource>& picture() const { return picture_; }

  // Tint of the picture (white: as drawn); a component content keeps its own colours.
  Color color() const override { return color_; }
  void setColor(Color c) override;

 protected:
  void drawSelf(const DrawContext& ctx) override;
  void onDispose() override;

 private:
  void resolve();
  void clearContent();
  // Scales and places the content component in the box as the fill says.
  void layoutContent();

  std::string url_;
  LoaderFill fill_ = LoaderFill::Scale;
  Color color_{255, 255, 255, 255};
  bool resolved_ = true;
  std::optional<ImageSource> picture_;
  Ref<Object> content_;
};

}  // namespace gui
