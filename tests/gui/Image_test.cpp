/*
 * Checks what an Image sends to the renderer for each kind of source: the texture asked for, the
 * box it covers, and the tint, alpha and grey. Small helpers build sources and images, a fake
 * renderer records the draw calls, and the tests read those records. Partial fills make up the
 * second half: linear ones become a cut quad, radial ones a fan of points around the centre. The
 * last tests cover disposed images and broken amounts.
 */
#include "gui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gui/Component.h"
#include "support/FakeRenderer.h"

namespace gui {
namespace {

using test_support::DrawCall;
using test_support::FakeRenderer;
using Kind = test_support::FakeTexture::Kind;

ImageSource emoji(const char* glyph) {
  ImageSource s;
  s.kind = ImageSource::Kind::Emoji;
  s.glyph = glyph;
  return s;
}

ImageSource shape(Color fill = {200, 80, 40, 255}) {
  ImageSource s;
  s.kind = ImageSource::Kind::Shape;
  s.shape.kind = engine::ShapeKind::RoundRect;
  s.shape.fill = fill;
  s.shape.cornerRadius = 12;
  return s;
}

ImageSource file(const char* path) {
  ImageSource s;
  s.kind = ImageSource::Kind::File;
  s.path = path;
  return s;
}

Ref<Image> image(ImageSource src, float w, float h) {
  auto img = std::make_shared<Image>();
  img->setSource(std::move(src));
  img->setSize(w, h);
  return img;
}

// Area of a fan's polygon (its rim, in order), by the shoelace formula.
float fanArea(const std::vector<Vec2>& pts) {
  float twice = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // The index wraps round, so the edge from the last point back to the first is counted too.
    const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  // The sign of the sum depends on the winding; dropping it lets fans in either direction be
  // compared.
  return std::abs(twice) / 2;
}

TEST(Image, anEmojiFitsItsBoxKeepingItsAspectCentred) {
  FakeRenderer r;
  auto img = image(emoji("🪓"), 200, 100);
  img->setPosition(10, 20);
  r.renderObject(*img);
  ASSERT_EQ(r.calls.size(), 1u);
  const DrawCall& c = r.calls[0];
  EXPECT_EQ(c.kind, Kind::Emoji);
  EXPECT_EQ(c.texture->key, "🪓");
  // The glyph is square, so the shorter side sets its size: 100 by 100, with (200 - 100) / 2 = 50
  // left over on each side. This box is local; the position adds (10, 20), which gives (60, 20) on
  // screen.
  EXPECT_EQ(c.dst, (Rect{50, 0, 100, 100}));
  EXPECT_EQ(c.screenTopLeft(), (Vec2{60, 20}));
  EXPECT_EQ(c.texW, 112) << "100 px on screen rounds up to the 112 bucket";
}

TEST(Image, emojiPixelSizesFollowTheSizeOnScreenInBucketsOfSixteenUpTo256) {
  // The expected size is side times scale, rounded up to a multiple of 16 and held at 256. So 65
  // gives 80, 10 at half scale is 5 and gives 16, and 100 at triple scale is 300 and stops at 256.
  // A turn changes nothing: 100 at scale 2 gives 208 with and without rotation.
  struct Case {
    float side, parentScale, rotation;
    int px;
  } cases[] = {
      {64, 1, 0, 64},   {65, 1, 0, 80},   {40, 1, 0, 48},  {10, 0.5f, 0, 16}, {100, 2, 0, 208},
      {100, 3, 0, 256}, {100, 2, 90, 208}, {100, 1.5f, 30, 160}, {2000, 1, 0, 256},
  };
  for (const Case& k : cases) {
    FakeRenderer r;
    auto parent = std::make_shared<Component>();
    parent->setPosition(400, 300);  // on screen whatever the turn: off-screen pictures are not drawn
    parent->setScale(k.parentScale, k.parentScale);
    parent->setRotation(k.rotation);
    parent->addChild(image(emoji("🌴"), k.side, k.side));
    r.renderObject(*parent);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].texW, k.px) << "side " << k.side << " scale " << k.parentScale << " rot " << k.rotation;
    EXPECT_EQ(r.calls[0].dst.w, k.side) << "the glyph still covers its box in local units";
  }
}

TEST(Image, aSteadyFrameAndASmallScaleTweenRasteriseNothingNew) {
  FakeRenderer r;
  auto img = image(emoji("🦀"), 100, 100);
  r.renderObject(*img);
  // The count is taken after the first draw, so the glyph made there is the baseline for the loop.
  const long glyphs = r.stats().glyphsRasterised;
  EXPECT_EQ(glyphs, 1);
  for (float s = 1.0f; s < 1.1f; s += 0.01f) {  // 100 .. 110 px: all in the 112 bucket
    img->setScale(s, s);
    r.renderObject(*img);
  }
  EXPECT_EQ(r.stats().glyphsRasterised, glyphs);
  // Guards against passing for the wrong reason: no new glyphs must not mean that nothing was
  // drawn.
  EXPECT_GT(r.stats().drawCalls, 10);
}

TEST(Image, aShapeIsRasterisedAtTheBoxSizeAndCoversTheBox) {
  FakeRenderer r;
  auto img = image(shape(), 120.4f, 80.6f);
  img->setScale(2, 2);  // scaling stretches the texture; it is not rasterised again
  r.renderObject(*img);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].kind, Kind::Shape);
  // Texture sides are whole pixels, rounded to the nearest (120.4 to 120, 80.6 to 81), while the
  // box drawn keeps its fractions so no edge shifts.
  EXPECT_EQ(r.calls[0].texW, 120);
  EXPECT_EQ(r.calls[0].texH, 81);
  EXPECT_EQ(r.calls[0].dst, (Rect{0, 0, 120.4f, 80.6f}));
  EXPECT_EQ(r.calls[0].texture->shape, shape().shape);
}

TEST(Image, aFileIsStretchedToTheBoxAndRelativePathsAreUnderTheAssetFolder) {
  FakeRenderer r;
  // The fake knows the picture by its full path, so a draw happens only if the image puts the
  // asset folder in front of its relative path. The picture is twice as wide as high and still
  // fills a square box, unlike an emoji, which keeps its aspect.
  r.imageSizes[std::string(FI_ASSET_DIR) + "/pictures/sea.png"] = {64, 32};
  auto img = image(file("pictures/sea.png"), 300, 300);
  r.renderObject(*img);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].kind, Kind::Image);
  EXPECT_EQ(r.calls[0].dst, (Rect{0, 0, 300, 300}));
}

TEST(Image, missingPicturesAndEmptyBoxesDrawNothing) {
  FakeRenderer r;
  r.missingGlyphs.insert("🫥");
  // Four ways to have nothing to draw: a glyph the font lacks, a file that is not there, a box
  // without width, and a source that was never set.
  r.renderObject(*image(emoji("🫥"), 50, 50));
  r.renderObject(*image(file("/nowhere/none.png"), 50, 50));
  r.renderObject(*image(emoji("🌴"), 0, 50));
  r.renderObject(*image(ImageSource{}, 50, 50));
  EXPECT_TRUE(r.calls.empty());
}

TEST(Image, tintAlphaAndGreyReachTheDraw) {
  FakeRenderer r;
  auto parent = std::make_shared<Component>();
  parent->setAlpha(0.5f);
  parent->setGrayed(true);
  auto img = image(emoji("🐚"), 32, 32);
  img->setAlpha(0.5f);
  img->setColor({255, 0, 0, 255});
  parent->addChild(img);
  r.renderObject(*parent);
  ASSERT_EQ(r.calls.size(), 1u);
  // Alpha multiplies down the tree, 0.5 * 0.5 = 0.25, and grey is taken over from the parent
  // although the image's own flag is off.
  EXPECT_FLOAT_EQ(r.calls[0].alpha, 0.25f);
  EXPECT_TRUE(r.calls[0].grey);
  EXPECT_EQ(r.calls[0].tint, (Color{255, 0, 0, 255}));
  EXPECT_EQ(img->color(), (Color{255, 0, 0, 255}));
}

TEST(Image, linearFillsDrawTheMatchingStripOfBoxAndTexture) {
  // A quarter of 200 is 50 wide; origin 0 keeps it at the near edge and origin 1 moves it to 200 -
  // 50 = 150. Box and texture strips have equal numbers because a shape is rasterised at its box
  // size, here 200 by 100.
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Rect dst, src;
  } cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 100}, {0, 0, 50, 100}},
      {FillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 100}, {150, 0, 50, 100}},
      {FillMethod::Vertical, 0, 0.5f, {0, 0, 200, 50}, {0, 0, 200, 50}},
      {FillMethod::Vertical, 1, 0.5f, {0, 50, 200, 50}, {0, 50, 200, 50}},
      {FillMethod::Vertical, 7, 0.1f, {0, 0, 200, 10}, {0, 0, 200, 10}},  // unknown origins start at the top
  };
  for (const Case& k : cases) {
    FakeRenderer r;
    auto img = image(shape(), 200, 100);
    img->setFillMethod(k.method);
    img->setFillOrigin(k.origin);
    img->setFillAmount(k.amount);
    r.renderObject(*img);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].type, DrawCall::Type::Quad);
    EXPECT_EQ(r.calls[0].dst, k.dst) << int(k.method) << " origin " << k.origin;
    EXPECT_EQ(r.calls[0].src, k.src) << int(k.method) << " origin " << k.origin;
  }
}

TEST(Image, aLinearFillOfAnEmojiCutsTheFittedGlyphInTexturePixels) {
  FakeRenderer r;
  auto img = image(emoji("🍉"), 200, 100);
  img->setFillMethod(FillMethod::Horizontal);
  img->setFillAmount(0.5f);
  r.renderObject(*img);
  ASSERT_EQ(r.calls.size(), 1u);
  // The cut applies to the fitted glyph, not to the box: the 100 wide square at x 50 keeps its
  // left half. The source strip is in texture pixels, half of the 112 bucket, which is 56.
  EXPECT_EQ(r.calls[0].dst, (Rect{50, 0, 50, 100}));
  EXPECT_EQ(r.calls[0].src, (Rect{0, 0, 56, 112}));
}

TEST(Image, aFillOfNothingDrawsNothingAndAFullFillDrawsTheWholePicture) {
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
    FakeRenderer r;
    auto img = image(shape(), 80, 60);
    img->setFillMethod(m);
    img->setFillAmount(0);
    r.renderObject(*img);
    EXPECT_TRUE(r.calls.empty()) << int(m);
    // Amounts above 1 are held at 1. The renderer is used again, but the empty fill left no call
    // in it, so the one call counted below is this draw.
    img->setFillAmount(1.5f);
    EXPECT_EQ(img->fillAmount(), 1);
    r.renderObject(*img);
    ASSERT_EQ(r.calls.size(), 1u) << int(m);
    // A complete radial fill also goes out as a plain quad, not as a fan.
    EXPECT_EQ(r.calls[0].type, DrawCall::Type::Quad);
    EXPECT_EQ(r.calls[0].src, Rect{});
    EXPECT_EQ(r.calls[0].dst, (Rect{0, 0, 80, 60}));
  }
}

TEST(Image, aRadialFillIsAFanFromTheCentreStartingAtItsOriginInItsDirection) {
  // Points start with the centre, then follow the rim, with a corner added wherever the sweep
  // passes one. Origins 0 to 3 are top, right, bottom and left. The rim is listed clockwise even
  // for a sweep the other way, which therefore begins at its far end: origin 0 anticlockwise by a
  // quarter runs from (0, 50) to (50, 0). A tenth is 36 degrees, so from the right edge it ends at
  // y = 50 + 50 * tan(36) = 86.3271.
  struct Case {
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> pts;
  } cases[] = {
      {0, true, 0.25f, {{50, 50}, {50, 0}, {100, 0}, {100, 50}}},
      {0, false, 0.25f, {{50, 50}, {0, 50}, {0, 0}, {50, 0}}},
      {3, true, 0.5f, {{50, 50}, {0, 50}, {0, 0}, {100, 0}, {100, 50}}},
      {1, true, 0.1f, {{50, 50}, {100, 50}, {100, 86.3271f}}},
      {2, false, 0.5f, {{50, 50}, {50, 0}, {100, 0}, {100, 100}, {50, 100}}},
  };
  for (const Case& k : cases) {
    FakeRenderer r;
    auto img = image(shape(), 100, 100);
    img->setFillMethod(FillMethod::Radial360);
    img->setFillOrigin(k.origin);
    img->setFillClockwise(k.clockwise);
    img->setFillAmount(k.amount);
    r.renderObject(*img);
    ASSERT_EQ(r.calls.size(), 1u);
    const DrawCall& c = r.calls[0];
    EXPECT_EQ(c.type, DrawCall::Type::Fan);
    ASSERT_EQ(c.pts.size(), k.pts.size()) << "origin " << k.origin << " cw " << k.clockwise;
    for (std::size_t i = 0; i < k.pts.size(); ++i) {
      EXPECT_NEAR(c.pts[i].x, k.pts[i].x, 1e-3) << "origin " << k.origin << " point " << i;
      EXPECT_NEAR(c.pts[i].y, k.pts[i].y, 1e-3) << "origin " << k.origin << " point " << i;
      // The box is 100 by 100, so dividing a point by 100 gives its share of the texture; the
      // picture is uncovered in place and not squeezed into the fan.
      EXPECT_NEAR(c.uvs[i].x, k.pts[i].x / 100, 1e-5);
      EXPECT_NEAR(c.uvs[i].y, k.pts[i].y / 100, 1e-5);
    }
  }
}

TEST(Image, aRadialFillStaysInsideItsBoxForAnyAmountOriginAndDirection) {
  for (int origin = 0; origin < 4; ++origin)
    for (bool cw : {true, false})
      for (float amount : {0.01f, 0.1f, 0.3f, 0.5f, 0.62f, 0.875f, 0.99f}) {
        FakeRenderer r;
        // The box is not square, so its corners are not at even 45 degree steps around the centre,
        // and a rim point worked out for a square would fall outside or short.
        auto img = image(shape(), 160, 90);
        img->setFillMethod(FillMethod::Radial360);
        img->setFillOrigin(origin);
        img->setFillClockwise(cw);
        img->setFillAmount(amount);
        r.renderObject(*img);
        ASSERT_EQ(r.calls.size(), 1u);
        const auto& pts = r.calls[0].pts;
        for (const Vec2& p : pts) {
          EXPECT_GE(p.x, -1e-3f);
          EXPECT_LE(p.x, 160 + 1e-3f);
          EXPECT_GE(p.y, -1e-3f);
          EXPECT_LE(p.y, 90 + 1e-3f);
        }
        // A fan without area would pass the bounds above, so the area has to be positive as well.
        EXPECT_GT(fanArea(pts), 0);
        EXPECT_LT(fanArea(pts), 160 * 90 + 1e-2f);
      }
  // On a square, whole quarter turns cover exact shares of the area.
  for (float amount : {0.25f, 0.5f, 0.75f}) {
    FakeRenderer r;
    auto img = image(shape(), 100, 100);
    img->setFillMethod(FillMethod::Radial360);
    img->setFillAmount(amount);
    r.renderObject(*img);
    // A quarter of the 100 by 100 square is 2500, whichever side the sweep starts from.
    EXPECT_NEAR(fanArea(r.calls.at(0).pts), amount * 100 * 100, 0.5f);
  }
}

TEST(Image, aRadialFillGrowsSteadilyWithItsAmount) {
  for (int origin = 0; origin < 4; ++origin)
    for (bool cw : {true, false}) {
      // Starts again from 0 for each origin and direction, since areas are compared within one
      // sweep.
      float last = 0;
      for (int i = 1; i < 100; ++i) {
        FakeRenderer r;
        auto img = image(shape(), 160, 90);
        img->setFillMethod(FillMethod::Radial360);
        img->setFillOrigin(origin);
        img->setFillClockwise(cw);
        img->setFillAmount(i / 100.f);
        r.renderObject(*img);
        const float area = fanArea(r.calls.at(0).pts);
        // The comparison is strict from one percent to the next, so a corner added too late or
        // left out, which would make the area stall or drop, shows up here.
        EXPECT_GT(area, last) << "origin " << origin << " cw " << cw << " amount " << i / 100.f;
        last = area;
      }
      // At 99 percent nearly the whole box must be covered: more than 13968 of its 14400 units.
      EXPECT_GT(last, 0.97f * 160 * 90);
    }
}

TEST(Image, aDisposedImageIsInert) {
  FakeRenderer r;
  auto img = image(emoji("🪨"), 50, 50);
  img->dispose();
  img->setSource(shape());
  img->setColor({1, 2, 3, 4});
  img->setFillMethod(FillMethod::Vertical);
  img->setFillAmount(0.5f);
  r.renderObject(*img);
  EXPECT_TRUE(r.calls.empty());
  // The setters called after dispose must leave no trace: the source is still the emoji, and the
  // fill is still none at the full amount of 1.
  EXPECT_EQ(img->source().kind, ImageSource::Kind::Emoji);
  EXPECT_EQ(img->fillMethod(), FillMethod::None);
  EXPECT_EQ(img->fillAmount(), 1);
}

TEST(Image, aBrokenFillAmountCountsAsEmpty) {
  auto img = image(shape(), 50, 50);
  // NaN passes no range comparison, so it needs its own handling; it ends at 0, as negative
  // amounts do, and never reaches the fill geometry.
  img->setFillAmount(std::nanf(""));
  EXPECT_EQ(img->fillAmount(), 0);
  img->setFillAmount(-3);
  EXPECT_EQ(img->fillAmount(), 0);
}

}  // namespace
}  // namespace gui
