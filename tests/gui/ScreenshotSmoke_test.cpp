// Renders a small beach scene built by code through the real renderer, headless, writes it as
// PNG and checks that each thing drawn shows where it was put. Set FI_SCREENSHOT_DIR to keep a
// copy of the picture for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/App.h"
#include "engine/Renderer.h"
#include "gui/Component.h"
#include "gui/Image.h"
#include "gui/Root.h"
#include "gui/Shape.h"
#include "gui/TextField.h"
#include "gui/Toolkit.h"
#include "support/HeadlessApp.h"

namespace gui {
namespace {

// Sets kind and fill only. Stroke, blur, corner radius and gradient keep the defaults of ShapeSpec
// until the caller changes them.
engine::ShapeSpec flat(engine::ShapeKind kind, Color fill) {
  engine::ShapeSpec s;
  s.kind = kind;
  s.fill = fill;
  return s;
}

// The top colour goes into fill and the bottom one into fill2.
engine::ShapeSpec gradient(Color top, Color bottom) {
  engine::ShapeSpec s = flat(engine::ShapeKind::Rect, top);
  s.fill2 = bottom;
  s.gradient = engine::GradientDir::Vertical;
  return s;
}

// The box is in the coordinates of whatever parent the shape is added to, not of the screen. The
// same holds for the other helpers here.
Ref<Shape> shape(const engine::ShapeSpec& look, Rect box) {
  auto s = std::make_shared<Shape>();
  s->setShape(look);
  s->setPosition(box.x, box.y);
  s->setSize(box.w, box.h);
  return s;
}

Ref<Image> emoji(const char* glyph, float x, float y, float side) {
  auto img = std::make_shared<Image>();
  ImageSource src;
  src.kind = ImageSource::Kind::Emoji;
  src.glyph = glyph;
  img->setSource(src);
  img->setPosition(x, y);
  img->setSize(side, side);
  return img;
}

Ref<TextField> label(const std::string& text, int size, Color color, Rect box) {
  auto t = std::make_shared<TextField>();
  // Keeps the box at the size given below, so that centring is measured against that box and a
  // button's title lands in the button's middle.
  t->setAutoSize(AutoSize::None);
  t->setFontSize(size);
  t->setColor(color);
  t->setAlign(engine::HAlign::Center);
  t->setVAlign(engine::VAlign::Middle);
  t->setText(text);
  t->setPosition(box.x, box.y);
  t->setSize(box.w, box.h);
  return t;
}

// A rounded panel over a soft shadow, as dialogs are drawn.
Ref<Component> panel(Rect box, Color fill, float radius) {
  auto p = std::make_shared<Component>();
  p->setPosition(box.x, box.y);
  p->setSize(box.w, box.h);
  engine::ShapeSpec shadow = flat(engine::ShapeKind::RoundRect, {40, 30, 20, 110});
  shadow.cornerRadius = radius;
  shadow.blur = 10;
  // A blur spreads beyond the outline, so the shadow's box is larger by the margin on all four
  // sides: it starts at -m and is 2m wider and higher. That keeps the shadow in line with the
  // panel, and the extra 8 moves it down so that it shows below the lower edge.
  const float m = float(shadow.blurMargin());
  p->addChild(shape(shadow, {-m, -m + 8, box.w + 2 * m, box.h + 2 * m}));
  engine::ShapeSpec face = flat(engine::ShapeKind::RoundRect, fill);
  face.cornerRadius = radius;
  face.stroke = {200, 150, 90, 255};
  face.strokeWidth = 3;
  // Added after the shadow, since children are drawn in the order they were added and the face has
  // to cover it.
  p->addChild(shape(face, {0, 0, box.w, box.h}));
  return p;
}

Ref<Component> button(const std::string& title, Rect box, Color fill, bool greyed) {
  // A radius of half the height rounds the ends fully: a button 72 high gets 36.
  auto b = panel(box, fill, box.h / 2);
  b->addChild(label(title, 34, {255, 255, 255, 255}, {0, 0, box.w, box.h}));
  // Set on the whole component, so it reaches the face, the shadow and the title through the tree.
  b->setGrayed(greyed);
  return b;
}

// Uses an Image with a shape as its source, not a Shape, because the partial fill is set on the
// image. The amount is a share from 0 to 1.
Ref<Image> filled(const engine::ShapeSpec& look, Rect box, FillMethod method, float amount) {
  auto img = std::make_shared<Image>();
  ImageSource src;
  src.kind = ImageSource::Kind::Shape;
  src.shape = look;
  img->setSource(src);
  img->setPosition(box.x, box.y);
  img->setSize(box.w, box.h);
  img->setFillMethod(method);
  img->setFillAmount(amount);
  return img;
}

// Stamina as a bar three fifths full, and a dial seven tenths round.
Ref<Component> staminaWidget(Color track, Color bar, Color dial) {
  auto w = std::make_shared<Component>();
  // The pixel tests rely on this origin. The bar at x 156 starts at 30 + 156 = 186 on screen, and
  // the dial, 80 across, has its centre at (30 + 40, 24 + 40) = (70, 64).
  w->setPosition(30, 24);
  w->setSize(420, 90);
  w->addChild(shape(flat(engine::ShapeKind::Ellipse, track), {0, 0, 80, 80}));
  w->addChild(filled(flat(engine::ShapeKind::Ellipse, dial), {0, 0, 80, 80}, FillMethod::Radial360, 0.7f));
  // A light disc of radius 24 over the dial of radius 40 leaves a ring 16 wide, in which the dial
  // and its track can be seen.
  w->addChild(shape(flat(engine::ShapeKind::Ellipse, {255, 250, 240, 255}), {16, 16, 48, 48}));
  w->addChild(emoji("⏳", 24, 24, 32));
  engine::ShapeSpec pill = flat(engine::ShapeKind::RoundRect, {255, 255, 255, 190});
  pill.cornerRadius = 32;
  w->addChild(shape(pill, {90, 8, 210, 64}));
  w->addChild(emoji("❤️", 96, 12, 56));
  engine::ShapeSpec groove = flat(engine::ShapeKind::RoundRect, track);
  groove.cornerRadius = 12;
  w->addChild(shape(groove, {156, 28, 134, 24}));
  engine::ShapeSpec fill = flat(engine::ShapeKind::RoundRect, bar);
  fill.cornerRadius = 12;
  // Has the same box and corners as the groove beneath it, so the groove shows exactly where the
  // fill stops.
  w->addChild(filled(fill, {156, 28, 134, 24}, FillMethod::Horizontal, 0.6f));
  return w;
}

// Colours that tests compare with pixels are named here, so that the scene and the checks cannot
// drift apart. Moving anything in build() means moving the probe points in the tests as well.
struct Scene {
  static constexpr Color kSky{120, 200, 250, 255};
  static constexpr Color kSea{30, 120, 180, 255};
  static constexpr Color kSand{242, 212, 146, 255};
  static constexpr Color kPanel{255, 247, 226, 255};
  static constexpr Color kInk{110, 60, 30, 255};
  static constexpr Color kOrange{240, 150, 50, 255};
  static constexpr Color kTrack{120, 90, 60, 255};
  static constexpr Color kBar{110, 200, 80, 255};
  static constexpr Color kDial{250, 120, 40, 255};

  void build(Root& root) {
    // Things are added from back to front: sky, sea, sand, emoji, stamina widget, dialog. Sky and
    // sea meet at y 440 and together fill 1280 x 720.
    root.addChild(shape(gradient(kSky, {225, 245, 255, 255}), {0, 0, 1280, 440}));
    root.addChild(shape(gradient({70, 170, 220, 255}, kSea), {0, 440, 1280, 280}));
    root.addChild(shape(flat(engine::ShapeKind::Ellipse, kSand), {330, 470, 620, 190}));
    root.addChild(emoji("☀️", 1090, 40, 130));
    root.addChild(emoji("☁️", 120, 190, 120));
    root.addChild(emoji("☁️", 990, 230, 90));
    root.addChild(emoji("🌴", 390, 300, 200));
    root.addChild(emoji("🧑", 620, 430, 120));
    root.addChild(emoji("🦀", 790, 560, 70));
    root.addChild(emoji("🐚", 540, 600, 50));
    root.addChild(emoji("⛵", 1060, 500, 110));
    root.addChild(staminaWidget(kTrack, kBar, kDial));

    auto dialog = panel({340, 60, 600, 250}, kPanel, 28);
    dialog->addChild(label("失忆岛 欢迎你!", 60, kInk, {0, 15, 600, 110}));
    // Positions inside the dialog count from its corner at (340, 60), so this button covers x 410
    // to 620 and y 210 to 282 on screen.
    dialog->addChild(button("开始", {70, 150, 210, 72}, kOrange, false));
    dialog->addChild(button("继续", {320, 150, 210, 72}, kOrange, true));
    root.addChild(dialog);
  }
};

// Distance between two colours (largest channel difference).
int distance(Color a, Color b) {
  // Alpha is left out. The orange (240, 150, 50) and the ink (110, 60, 30) differ by 130, 90 and
  // 20, which makes a distance of 130.
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The first test holds green and blue to within 6 of red, which would still let them lie 12 apart.
// With (100, 106, 94) it passes, and the second test rejects the colour.
bool isGrey(Color c) { return distance(c, {c.r, c.r, c.r, 255}) <= 6 && std::abs(c.g - c.b) <= 6; }

// Pixels in the box within `tolerance` of the colour.
int countNear(const engine::Renderer& r, Rect box, Color c, int tolerance) {
  int n = 0;
  // The right and lower edges are left out, so a box 70 wide covers 70 columns.
  for (int y = int(box.y); y < int(box.y + box.h); ++y)
    for (int x = int(box.x); x < int(box.x + box.w); ++x) n += distance(r.readPixel(x, y), c) <= tolerance;
  return n;
}

// Pixels in the box that differ from every colour of the background around them.
int countUnlike(const engine::Renderer& r, Rect box, std::initializer_list<Color> background, int tolerance) {
  int n = 0;
  for (int y = int(box.y); y < int(box.y + box.h); ++y)
    for (int x = int(box.x); x < int(box.x + box.w); ++x) {
      const Color p = r.readPixel(x, y);
      bool like = false;
      // A pixel counts as background if it is near any one of the colours. A gradient can
      // therefore be described by a few samples and a tolerance.
      for (Color b : background) like = like || distance(p, b) <= tolerance;
      n += !like;
    }
  return n;
}

class ScreenshotSmoke : public ::testing::Test {
 protected:
  test_support::HeadlessApp app;
  // Built from app, so it has to be declared after it. It is then also destroyed before it.
  Toolkit tk{app.app()};
  Scene scene;

  void SetUp() override {
    scene.build(tk.root());
    // Pixels can be read only once the scene has been drawn, so the frames run before the test
    // body.
    app.frames(2);
  }
  engine::Renderer& r() { return app->renderer(); }
};

TEST_F(ScreenshotSmoke, theSceneIsWrittenAsAPictureThatIsNotBlank) {
  const std::string path = app.dir().file("beach.png");
  ASSERT_TRUE(r().saveScreenshot(path));
  // A picture of one flat colour would compress to far less than this, so the size serves as a
  // sign that something was drawn.
  EXPECT_GT(std::filesystem::file_size(path), 20000u);
  // The copy is made only if the variable is set, and its folder must exist. Overwriting is
  // allowed because copy_file would otherwise throw on the second run.
  if (const char* keep = std::getenv("FI_SCREENSHOT_DIR"))
    std::filesystem::copy_file(path, std::filesystem::path(keep) / "display-smoke.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(ScreenshotSmoke, gradientsShapesAndPanelsShowTheirColoursWhereTheyWereDrawn) {
  // One probe near the top of the sky and one 10 above its lower end. Red runs from 120 to 225
  // over 440 rows, so the two should lie about 100 apart, well over the 60 asked for.
  const Color skyTop = r().readPixel(700, 5), skyLow = r().readPixel(20, 430);
  EXPECT_LE(distance(skyTop, Scene::kSky), 8);
  EXPECT_GT(distance(skyTop, skyLow), 60) << "the sky is a gradient";
  EXPECT_LE(distance(r().readPixel(20, 710), Scene::kSea), 10);
  // The ellipse has its centre at (640, 565) and radii 310 and 95. For (900, 520) the squared
  // shares are 0.70 + 0.22, below 1 and so inside. For (335, 475) they are 0.97 + 0.90, which is
  // outside although still within the box.
  EXPECT_LE(distance(r().readPixel(900, 520), Scene::kSand), 4) << "the sand ellipse";
  EXPECT_GT(distance(r().readPixel(335, 475), Scene::kSand), 60) << "outside the ellipse's curve";
  EXPECT_LE(distance(r().readPixel(360, 90), Scene::kPanel), 4) << "the panel";
  EXPECT_GT(distance(r().readPixel(342, 62), Scene::kPanel), 30) << "its rounded corner";
  // The shadow darkens the sky just below the panel.
  const Color besideShadow = r().readPixel(1000, 330), underShadow = r().readPixel(640, 318);
  // Blue is compared because it hardly changes over the sky, from 250 to 255. A drop of more than
  // 20 must come from the shadow, not from the different heights.
  EXPECT_LT(underShadow.b + 20, besideShadow.b);
}

TEST_F(ScreenshotSmoke, partFilledBarsAndDialsShowOnlyTheirShare) {
  // The bar spans x 186..320 on screen; three fifths of it (to 266) is filled.
  EXPECT_LE(distance(r().readPixel(200, 64), Scene::kBar), 4);
  // This probe and the next lie 6 to either side of the fill's end at 266. Row 64 is the middle of
  // the bar, which covers y 52 to 76.
  EXPECT_LE(distance(r().readPixel(260, 64), Scene::kBar), 4);
  EXPECT_LE(distance(r().readPixel(272, 64), Scene::kTrack), 4);
  EXPECT_LE(distance(r().readPixel(310, 64), Scene::kTrack), 4);
  // The dial (centre 70, 64) is filled clockwise from the top for 70 %: right, bottom and lower
  // left are coloured; the left (at 75 %) and the upper left show the track.
  EXPECT_LE(distance(r().readPixel(102, 64), Scene::kDial), 4) << "right";
  EXPECT_LE(distance(r().readPixel(70, 96), Scene::kDial), 4) << "bottom";
  // The probes lie about 32 from the centre, in the middle of the visible ring. This one is at
  // some 216 degrees clockwise from the top, or 60 %, so it is still filled. The upper left one at
  // 315 degrees, or 87.5 %, is not.
  EXPECT_LE(distance(r().readPixel(51, 90), Scene::kDial), 4) << "lower left";
  EXPECT_LE(distance(r().readPixel(38, 64), Scene::kTrack), 4) << "left";
  EXPECT_LE(distance(r().readPixel(47, 41), Scene::kTrack), 4) << "upper left";
}

TEST_F(ScreenshotSmoke, emojiArtIsDrawnInColourWhereItWasPut) {
  struct Art {
    const char* what;
    Rect box;
    std::initializer_list<Color> background;
  } arts[] = {
      {"sun", {1090, 40, 130, 130}, {Scene::kSky, {160, 215, 250, 255}}},
      {"palm", {390, 300, 200, 200}, {Scene::kSand, {180, 225, 250, 255}, {70, 170, 220, 255}}},
      {"crab", {790, 560, 70, 70}, {Scene::kSand}},
  };
  for (const Art& a : arts) {
    const int inside = countUnlike(r(), a.box, a.background, 40);
    // At least an eighth of the box must stand out from the background, which for the sun is 130 x
    // 130 / 8 = 2112 pixels. Details of the art are left open.
    EXPECT_GT(inside, int(a.box.w * a.box.h / 8)) << a.what;
  }
  // The crab is red, the palm's leaves green.
  EXPECT_GT(countNear(r(), {790, 560, 70, 70}, {230, 60, 50, 255}, 60), 200);
  int green = 0;
  for (int y = 320; y < 440; ++y)
    for (int x = 390; x < 590; ++x) {
      const Color c = r().readPixel(x, y);
      // Green has to lead both other channels. Sky and sea have more blue than green and the sand
      // more red, so the background adds nothing. The rows stop at 440 to stay with the leaves in
      // the upper part of the palm.
      green += c.g > c.r + 15 && c.g > c.b + 30;
    }
  EXPECT_GT(green, 1000);
}

TEST_F(ScreenshotSmoke, theWelcomeTextIsDrawnInItsInkInsideThePanel) {
  const Rect textBox{340, 75, 600, 110};
  EXPECT_GT(countNear(r(), textBox, Scene::kInk, 30), 1500);
  // The strip includes the panel's upper border, but that differs from the ink by 90 in red and
  // green, so it is not counted.
  EXPECT_EQ(countNear(r(), {340, 60, 600, 20}, Scene::kInk, 30), 0) << "nothing above the text's line";
}

TEST_F(ScreenshotSmoke, aGreyedButtonIsDrawnGreyBesideAColouredOne) {
  // Both points lie 30 from their button's left end at half its height, which is clear of the
  // centred title.
  const Color live = r().readPixel(340 + 100, 60 + 150 + 36), greyed = r().readPixel(340 + 350, 60 + 150 + 36);
  EXPECT_LE(distance(live, Scene::kOrange), 6);
  EXPECT_TRUE(isGrey(greyed)) << int(greyed.r) << "," << int(greyed.g) << "," << int(greyed.b);
  // Makes sure that the button still stands out and has not simply faded into the panel.
  EXPECT_GT(distance(greyed, Scene::kPanel), 40);
  // Its white title is still there.
  EXPECT_GT(countNear(r(), {340 + 320, 60 + 150, 210, 72}, {255, 255, 255, 255}, 20), 200);
}

TEST_F(ScreenshotSmoke, aSteadyFrameRasterisesNothing) {
  const engine::RenderStats before = r().stats();
  // A whole pixel to and fro: the frames are drawn (a still one would not be), their art the same.
  for (int i = 1; i <= 3; ++i) {
    tk.root().setX(float(i % 2));
    app.frames(1);
  }
  const engine::RenderStats& after = r().stats();
  EXPECT_EQ(after.textRasterised, before.textRasterised);
  EXPECT_EQ(after.glyphsRasterised, before.glyphsRasterised);
  EXPECT_EQ(after.shapesRasterised, before.shapesRasterised);
  EXPECT_GT(after.drawCalls, before.drawCalls);
}

}  // namespace
}  // namespace gui
