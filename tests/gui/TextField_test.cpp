/*
 * Checks how a text field sizes its box, places its text and asks the renderer for it. Most tests
 * draw a field through a FakeRenderer and then read the recorded call, so the expected numbers
 * follow from the fake's simple text metrics. The field's size is read after that draw. The
 * fixture tests run a headless app with a Toolkit instead, and there sizes are read straight after
 * a change, with loose bounds because real fonts are measured.
 */
#include "gui/TextField.h"

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Renderer.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "support/FakeRenderer.h"
#include "support/HeadlessApp.h"

namespace gui {
namespace {

using test_support::FakeRenderer;
using Kind = test_support::FakeTexture::Kind;

// Leaves automatic sizing and wrapping at their defaults: the box follows the text in both
// directions and wrapping is off. A test that needs a fixed box has to set AutoSize::None itself.
Ref<TextField> field(const std::string& text, int size = 20) {
  auto t = std::make_shared<TextField>();
  t->setFontSize(size);
  t->setText(text);
  return t;
}

TEST(TextField, autoSizeBothMakesTheBoxTheTextsSizeAndNeverWraps) {
  FakeRenderer r;
  auto t = field("Hello", 20);
  t->setSize(30, 10);
  t->setWrap(true);  // ignored: the box follows the text
  r.renderObject(*t);
  // Five ASCII letters at half of 20 px give 50, and one line is 20 * 5 / 4 = 25, so the 30 x 10
  // set earlier does not survive.
  EXPECT_EQ(t->width(), 50);
  EXPECT_EQ(t->height(), 25);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].texture->wrapWidth, 0);
  EXPECT_EQ(r.calls[0].dst, (Rect{0, 0, 50, 25}));
}

TEST(TextField, autoSizeHeightKeepsTheWidthWrapsAtItAndTakesTheTextsHeight) {
  FakeRenderer r;
  auto t = field("abcdefghijklmnopqrstuvwxyz", 20);
  t->setAutoSize(AutoSize::Height);
  t->setWrap(true);
  t->setSize(100, 10);
  r.renderObject(*t);
  EXPECT_EQ(t->width(), 100);
  EXPECT_EQ(t->height(), 75) << "26 letters of 10 px in lines of 100 px: three lines";
  EXPECT_EQ(r.calls.back().texture->wrapWidth, 100);
  // Fourteen letters of 10 px now fit on a line, so 26 letters take two lines: 2 * 25 = 50. The
  // height has to shrink as well as grow.
  t->setWidth(140);
  r.renderObject(*t);
  EXPECT_EQ(t->height(), 50);
}

TEST(TextField, withoutWrappingALongTextStaysOnOneLine) {
  FakeRenderer r;
  auto t = field("abcdefghijklmnopqrstuvwxyz", 20);
  t->setAutoSize(AutoSize::None);
  t->setSize(100, 30);
  r.renderObject(*t);
  EXPECT_EQ(r.calls.back().texture->wrapWidth, 0);
  // 26 letters of 10 px, wider than the 100 px box: with AutoSize::None neither the text nor the
  // box adapts to the other.
  EXPECT_EQ(r.calls.back().texW, 260);
  EXPECT_EQ(t->width(), 100);
  EXPECT_EQ(t->height(), 30);
}

TEST(TextField, theTextIsAlignedInsideAFixedBox) {
  struct Case {
    engine::HAlign h;
    engine::VAlign v;
    // Where the 20 x 25 text starts in the 200 x 100 box. Centred across it is (200 - 20) / 2 =
    // 90; the middle is (100 - 25) / 2 = 37.5, expected as 38, so offsets land on whole pixels.
    Vec2 at;
  } cases[] = {
      {engine::HAlign::Left, engine::VAlign::Top, {0, 0}},
      {engine::HAlign::Center, engine::VAlign::Middle, {90, 38}},
      {engine::HAlign::Right, engine::VAlign::Bottom, {180, 75}},
      {engine::HAlign::Center, engine::VAlign::Top, {90, 0}},
  };
  for (const Case& k : cases) {
    FakeRenderer r;
    auto t = field("Hi", 20);  // 20 x 25
    t->setAutoSize(AutoSize::None);
    t->setSize(200, 100);
    t->setAlign(k.h);
    t->setVAlign(k.v);
    r.renderObject(*t);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].dst, (Rect{k.at.x, k.at.y, 20, 25})) << int(k.h) << "/" << int(k.v);
    EXPECT_EQ(r.calls[0].texture->style.align, k.h) << "lines align the same way inside the block";
  }
}

TEST(TextField, theStyleCarriesEveryLookProperty) {
  FakeRenderer r;
  auto t = field("岛", 36);
  t->setFont("LXGW WenKai");
  t->setColor({200, 40, 40, 255});
  t->setBold(true);
  t->setOutline({255, 255, 255, 255}, 3);
  r.renderObject(*t);
  ASSERT_EQ(r.calls.size(), 1u);
  const engine::TextStyle& s = r.calls[0].texture->style;
  EXPECT_EQ(s.font, "LXGW WenKai");
  EXPECT_EQ(s.size, 36);
  EXPECT_EQ(s.color, (Color{200, 40, 40, 255}));
  EXPECT_TRUE(s.bold);
  EXPECT_EQ(s.outline, (Color{255, 255, 255, 255}));
  EXPECT_EQ(s.outlineWidth, 3);
  EXPECT_EQ(r.calls[0].tint, Color{}) << "the colour is in the texture, not a tint";
}

TEST(TextField, aSteadyFrameRasterisesNoTextAndAChangeRasterisesOnce) {
  FakeRenderer r;
  auto t = field("体力 5", 24);
  // The fake counts a rasterisation when its cache holds no texture for this text, style and wrap
  // width, so repeated draws of an unchanged field add nothing.
  for (int i = 0; i < 5; ++i) r.renderObject(*t);
  EXPECT_EQ(r.stats().textRasterised, 1);
  t->setText("体力 4");
  for (int i = 0; i < 5; ++i) r.renderObject(*t);
  EXPECT_EQ(r.stats().textRasterised, 2);
  // Colour is part of the style and so of the cache key: the same words in another colour need a
  // new texture.
  t->setColor({255, 0, 0, 255});
  r.renderObject(*t);
  EXPECT_EQ(r.stats().textRasterised, 3);
}

TEST(TextField, emptyTextDrawsNothingAndMeasuresNothing) {
  FakeRenderer r;
  auto t = field("", 24);
  r.renderObject(*t);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_EQ(t->textSize(), Vec2{});
  EXPECT_EQ(t->width(), 0);
}

TEST(TextField, greyAndAlphaComeFromTheTree) {
  FakeRenderer r;
  auto t = field("x");
  t->setAlpha(0.5f);
  t->setGrayed(true);
  // renderObject starts with full alpha and no grey, so both recorded values must come from the
  // object itself.
  r.renderObject(*t);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_TRUE(r.calls[0].grey);
  EXPECT_FLOAT_EQ(r.calls[0].alpha, 0.5f);
}

TEST(TextField, aDisposedFieldIsInert) {
  FakeRenderer r;
  auto t = field("before");
  t->dispose();
  t->setText("after");
  t->setFontSize(99);
  r.renderObject(*t);
  EXPECT_TRUE(r.calls.empty());
  // Setters called after dispose change nothing: the old text stays, and so does the helper's
  // default size of 20.
  EXPECT_EQ(t->text(), "before");
  EXPECT_EQ(t->fontSize(), 20);
}

TEST(TextField, outsideSizesAreClampedToWhatAFontCanBe) {
  auto t = field("x", 0);
  EXPECT_EQ(t->fontSize(), 1);
  t->setFontSize(100000);
  EXPECT_EQ(t->fontSize(), 512);
}

// With a game running, sizes follow at once, measured by the real renderer.
struct TextFieldInAGame : ::testing::Test {
  // Must stay before tk, which is built from it; members are destroyed in reverse order, so the
  // toolkit also goes first.
  test_support::HeadlessApp app;
  Toolkit tk{app.app()};
};

TEST_F(TextFieldInAGame, theToolkitsDefaultFontIsUsedUnlessTheFieldNamesOne) {
  tk.setDefaultFont("站酷快乐体2016修订版");
  auto t = field("失忆岛");
  EXPECT_EQ(t->style().font, "站酷快乐体2016修订版");
  t->setFont("LXGW WenKai");
  EXPECT_EQ(t->style().font, "LXGW WenKai");
}

TEST_F(TextFieldInAGame, autoSizeFollowsTheTextAtOnceThroughTheRenderer) {
  auto t = field("失忆岛", 32);
  // No frame has run yet, so the size must already be right when it is asked for.
  const Vec2 short_ = t->textSize();
  EXPECT_GT(short_.x, 32 * 2);
  EXPECT_GE(short_.y, 32);
  EXPECT_EQ(t->width(), short_.x);
  EXPECT_EQ(t->height(), short_.y);
  t->setText("失忆岛 欢迎你!");
  // Eight characters against three: a factor of 1.5 leaves room for narrow glyphs, while the
  // unchanged height shows the text is still on one line.
  EXPECT_GT(t->width(), short_.x * 1.5f);
  EXPECT_EQ(t->height(), short_.y);
}

TEST_F(TextFieldInAGame, wrappingAtTheWidthAddsLines) {
  auto t = field("失忆岛 欢迎你! 失忆岛 欢迎你!", 24);
  t->setAutoSize(AutoSize::Height);
  t->setWrap(true);
  // Taken while the box still has the width automatic sizing gave it, where the text fits on one
  // line.
  const float oneLine = t->textSize().y;
  t->setWidth(120);
  EXPECT_GE(t->height(), oneLine * 2);
  EXPECT_LE(t->textSize().x, 120);
}

TEST_F(TextFieldInAGame, aSteadyFrameRasterisesNoText) {
  auto t = field("失忆岛 欢迎你!", 28);
  tk.root().addChild(t);
  app.frames(2);
  // The first frames have to rasterise the text, so the count is compared from here on and not
  // with zero.
  const long before = app->renderer().stats().textRasterised;
  app.frames(3);
  EXPECT_EQ(app->renderer().stats().textRasterised, before);
}

}  // namespace
}  // namespace gui
