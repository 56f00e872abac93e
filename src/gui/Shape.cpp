/*
 * Draws a stored shape spec as a picture requested at the box's current size on each visible draw,
 * so setters and resizes need no redraw step; setters do nothing after disposal.
 */
#include "gui/Shape.h"

#include "gui/detail/Picture.h"

namespace gui {

Shape::Shape() = default;
Shape::~Shape() = default;

void Shape::setShape(engine::ShapeSpec look) {
  if (!isDisposed()) spec_ = std::move(look);
}

void Shape::setColor(Color c) {
  if (!isDisposed()) spec_.fill = c;
}

void Shape::drawSelf(const DrawContext& ctx) {
  if (detail::offScreen(ctx.renderer, {width(), height()}, ctx.toScreen)) return;
  const detail::Picture pic = detail::shapePicture(ctx.renderer, spec_, {width(), height()});
  if (pic.texture) ctx.renderer.draw(*pic.texture, pic.dst, ctx.toScreen, ctx.alpha, {}, {}, ctx.grey);
}

}  // namespace gui
