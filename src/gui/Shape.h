#pragma once
// A vector shape filling its box: rectangle, rounded rectangle, ellipse or polygon, flat or
// with a gradient, with an optional stroke and soft edge. Rasterised at the box's size (a
// polygon's points are in the box's own units) and cached by the renderer.

#include "engine/Renderer.h"
#include "gui/Object.h"

namespace gui {

class Shape : public Object {
 public:
  Shape();
  ~Shape() override;
  const char* kind() const override { return "shape"; }

  const engine::ShapeSpec& shape() const { return spec_; }
  void setShape(engine::ShapeSpec look);

  // The fill colour (the gradient's start colour when there is one).
  Color color() const override { return spec_.fill; }
  void setColor(Color c) override;

 protected:
  void drawSelf(const DrawContext& ctx) override;

 private:
  engine::ShapeSpec spec_;
};

}  // namespace gui
