/*
 * Checks what a Shape asks of the renderer: the texture size, the place, the tint and how often it
 * is rasterised. A FakeRenderer records the draw calls, and each test renders a shape made by
 * panel() directly, without an app.
 */
#include "gui/Shape.h"

#include <gtest/gtest.h>

#include "gui/Component.h"
#include "support/FakeRenderer.h"

namespace gui {
namespace {

using test_support::FakeRenderer;
using Kind = test_support::FakeTexture::Kind;

Ref<Shape> panel(float w, float h) {
  engine::ShapeSpec look;
  look.kind = engine::ShapeKind::RoundRect;
  look.cornerRadius = 16;
  look.fill = {250, 240, 220, 255};
  look.fill2 = {230, 200, 160, 255};
  look.gradient = engine::GradientDir::Vertical;
  auto s = std::make_shared<Shape>();
  s->setShape(look);
  s->setSize(w, h);
  return s;
}

TEST(Shape, isRasterisedAtItsBoxSizeAndDrawnOverTheBox) {
  FakeRenderer r;
  auto s = panel(300, 180);
  s->setPosition(40, 50);
  r.renderObject(*s);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].kind, Kind::Shape);
  EXPECT_EQ(r.calls[0].texW, 300);
  EXPECT_EQ(r.calls[0].texH, 180);
  // The target box is in the shape's own coordinates. The position arrives separately and shows in
  // the screen corner checked next.
  EXPECT_EQ(r.calls[0].dst, (Rect{0, 0, 300, 180}));
  EXPECT_EQ(r.calls[0].screenTopLeft(), (Vec2{40, 50}));
  EXPECT_EQ(r.calls[0].texture->shape, s->shape());
}

TEST(Shape, aSteadyFrameReusesTheTextureAndAResizeOrRecolourMakesANewOne) {
  FakeRenderer r;
  auto s = panel(100, 40);
  r.renderObject(*s);
  r.renderObject(*s);
  // A running total for the renderer: 1 after two equal frames, then 2 after the resize and 3
  // after the new colour.
  EXPECT_EQ(r.stats().shapesRasterised, 1);
  s->setSize(120, 40);
  r.renderObject(*s);
  EXPECT_EQ(r.stats().shapesRasterised, 2);
  s->setColor({10, 20, 30, 255});
  r.renderObject(*s);
  EXPECT_EQ(r.stats().shapesRasterised, 3);
  EXPECT_EQ(r.calls.back().texture->shape.fill, (Color{10, 20, 30, 255}));
  EXPECT_EQ(s->color(), (Color{10, 20, 30, 255}));
  EXPECT_EQ(s->shape().fill2, (Color{230, 200, 160, 255})) << "the gradient's end colour stays";
}

TEST(Shape, greyAndAlphaComeFromTheTree) {
  FakeRenderer r;
  auto parent = std::make_shared<Component>();
  parent->setGrayed(true);
  auto s = panel(50, 50);
  s->setAlpha(0.4f);
  parent->addChild(s);
  r.renderObject(*parent);
  // The parent draws nothing itself, so the one call is the shape's. Grey comes from the parent,
  // alpha from the shape.
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_TRUE(r.calls[0].grey);
  EXPECT_FLOAT_EQ(r.calls[0].alpha, 0.4f);
}

TEST(Shape, anEmptyOrAbsurdBoxDrawsNothing) {
  FakeRenderer r;
  r.renderObject(*panel(0, 50));
  // A box too large for a texture is skipped entirely, not cut down to size.
  r.renderObject(*panel(50, 1e9f));
  EXPECT_TRUE(r.calls.empty());
}

TEST(Shape, aDisposedShapeIsInert) {
  FakeRenderer r;
  auto s = panel(50, 50);
  s->dispose();
  // Ignored after dispose(), so the fill from panel() is still reported below.
  s->setColor({1, 1, 1, 1});
  r.renderObject(*s);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_EQ(s->color(), (Color{250, 240, 220, 255}));
}

}  // namespace
}  // namespace gui
