/*
 * Resolves a url into either a picture or a component and draws it fitted to the box. A new url
 * first drops the old content, then is looked up at once when a toolkit runs; otherwise resolved_
 * stays false and drawSelf tries again on each draw. A component is scaled and placed anew before
 * each render, so size and fill changes need no separate relayout.
 */
#include "gui/Loader.h"

#include <algorithm>
#include <utility>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "gui/PackageRegistry.h"
#include "gui/Toolkit.h"
#include "gui/detail/Picture.h"

namespace gui {

namespace {

detail::PictureFit pictureFit(LoaderFill fill) {
  switch (fill) {
    case LoaderFill::None: return detail::PictureFit::Natural;
    case LoaderFill::ScaleFree: return detail::PictureFit::Stretch;
    case LoaderFill::Scale: break;
  }
  return detail::PictureFit::Contain;
}

void warnUnknown(const std::string& url) {
  if (engine::App* app = engine::App::current()) app->log().warning("loader: no image or component at " + url);
}

}  // namespace

Loader::Loader() = default;
Loader::~Loader() {
  if (content_) content_->dispose();
}

void Loader::setUrl(std::string url) {
  if (isDisposed() || url == url_) return;
  clearContent();
  url_ = std::move(url);
  // An empty url counts as resolved, so it is neither looked up nor warned about.
  resolved_ = url_.empty();
  if (!resolved_ && Toolkit::current()) resolve();
}

void Loader::setFill(LoaderFill fill) {
  if (!isDisposed()) fill_ = fill;
}

void Loader::setColor(Color c) {
  if (!isDisposed()) color_ = c;
}

void Loader::resolve() {
  Toolkit* tk = Toolkit::current();
  if (!tk) return;
  // Set before the lookup, so a url that fails is warned about once and not on each draw.
  resolved_ = true;
  PackageRegistry& packages = tk->packages();
  if (auto image = packages.imageForURL(url_)) {
    picture_ = std::move(*image);
  } else if (packages.isComponentURL(url_)) {
    // Creating may run game code (an extension class); it must not find us half-done.
    Ref<Object> made = packages.createObjectFromURL(url_);
    // The dispose has already cleared the content, so the new object must not be stored.
    if (isDisposed()) {
      if (made) made->dispose();
      return;
    }
    content_ = std::move(made);
  }
  if (!picture_ && !content_) warnUnknown(url_);
}

void Loader::clearContent() {
  picture_.reset();
  // content_ is emptied before dispose() runs, so code it triggers finds no content here.
  if (Ref<Object> old = std::exchange(content_, nullptr)) old->dispose();
}

void Loader::onDispose() { clearContent(); }

void Loader::layoutContent() {
  Object& c = *content_;
  const float cw = c.width(), ch = c.height();
  float sx = 1, sy = 1;
  // Content without an area keeps scale 1, which avoids dividing by zero.
  if (cw > 0 && ch > 0 && fill_ != LoaderFill::None) {
    sx = width() / cw, sy = height() / ch;
    if (fill_ == LoaderFill::Scale) sx = sy = std::min(sx, sy);
  }
  c.setScale(sx, sy);
  // The top-left the scaled content should have; then undo what its pivot adds.
  const float left = (width() - cw * sx) / 2, top = (height() - ch * sy) / 2;
  // Scaling about the pivot moves the left edge by pv.x * cw * (1 - sx): with pivot 0.5, width 100
  // and scale 2 that is -50, so x becomes left + 50.
  const Vec2 pv = c.pivot();
  if (c.pivotAsAnchor())
    c.setPosition(left + pv.x * cw * sx, top + pv.y * ch * sy);
  else
    c.setPosition(left - pv.x * cw * (1 - sx), top - pv.y * ch * (1 - sy));
}

void Loader::drawSelf(const DrawContext& ctx) {
  if (!resolved_) resolve();
  if (content_) {
    layoutContent();
    content_->render(ctx);
    return;
  }
  if (!picture_) return;
  const detail::Picture pic =
      detail::picture(ctx.renderer, *picture_, {width(), height()}, ctx.toScreen, pictureFit(fill_));
  if (pic.texture) ctx.renderer.draw(*pic.texture, pic.dst, ctx.toScreen, ctx.alpha, color_, {}, ctx.grey);
}

}  // namespace gui
