#pragma once
// Shows a package item by `ui://` address: an image item's picture or a whole component
// (made afresh from its package) scaled to fit the loader's box.

#include <string>

#include "gui/Component.h"

namespace gui {

class Loader : public Object {
 public:
  Loader();
  ~Loader() override;
  const char* kind() const override { return "loader"; }

  const std::string& url() const { return url_; }
  void setUrl(std::string url);
  std::string text() const override { return url_; }
  void setText(std::string t) override { setUrl(std::move(t)); }

 protected:
  void drawSelf(const DrawContext& ctx) override;
  void onDispose() override;

 private:
  std::string url_;
};

}  // namespace gui
