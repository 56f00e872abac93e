/*
 * Checks what a Loader shows for a url, how it fits that into its box and when it frees it. A url
 * leads to a picture, to a component instance owned by the loader as its content, or to nothing.
 * Loaders are set up by the fixture's helper and drawn into a FakeRenderer, whose recorded draw
 * calls are turned into screen rectangles and compared with worked-out ones. The last two tests
 * follow a component into the drag agent, the second of them through the real renderer and its
 * pixels.
 */
#include "gui/Loader.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "gui/Component.h"
#include "gui/DragDropManager.h"
#include "gui/HitTest.h"
#include "gui/PackageRegistry.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "support/FakeRenderer.h"
#include "support/HeadlessApp.h"

namespace gui {
namespace {

using test_support::DrawCall;
using test_support::FakeRenderer;
using Kind = test_support::FakeTexture::Kind;

constexpr const char* kCrab = "ui://dispkit1p01";      // emoji picture, 80 x 80
constexpr const char* kPlank = "ui://dispkit1p02";     // shape picture
constexpr const char* kWideProp = "ui://dispkit1c01";  // component 200 x 100: a shape and the crab
constexpr const char* kTallProp = "ui://dispkit1c02";  // component 50 x 200: one shape

struct LoaderTest : ::testing::Test {
  // Must stay above the toolkit, which is constructed from it.
  test_support::HeadlessApp app;
  Toolkit tk{app.app()};
  FakeRenderer r;

  // The urls above resolve only once this package is loaded; a fatal failure here keeps the test
  // body from running.
  void SetUp() override { ASSERT_TRUE(tk.packages().addPackageFile(std::string(FI_TEST_DATA) + "/ui/DisplayKit.json")); }

  // Makes a loader that is not in the tree; tests that need hit testing or a real frame add theirs
  // to the root.
  Ref<Loader> loader(const std::string& url, float w = 100, float h = 100) {
    auto l = std::make_shared<Loader>();
    l->setSize(w, h);
    l->setUrl(url);
    return l;
  }
  // Screen rectangle of a draw.
  static Rect onScreen(const DrawCall& c) {
    const Vec2 a = c.screenTopLeft(), b = c.screenBottomRight();
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
};

// A failure is reported at these lines rather than at the caller, so what has to tell which
// rectangle was wrong.
void expectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

// The box allows 200 / 80 = 2.5 across but only 100 / 80 = 1.25 down, and the smaller factor wins.
// The crab grows to 100 x 100 and is centred at x = 10 + (200 - 100) / 2 = 60.
TEST_F(LoaderTest, anImageItemShowsItsPictureFittedAndCentred) {
  auto l = loader(kCrab, 200, 100);
  l->setPosition(10, 10);
  ASSERT_TRUE(l->picture().has_value());
  EXPECT_EQ(l->content(), nullptr);
  r.renderObject(*l);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].kind, Kind::Emoji);
  EXPECT_EQ(r.calls[0].texture->key, "🦀");
  expectRect(onScreen(r.calls[0]), {60, 10, 100, 100}, "crab");
}

// Unlike the emoji, a shape is drawn at the size of the box, so it keeps no aspect of its own.
TEST_F(LoaderTest, aShapePictureFillsTheBox) {
  auto l = loader(kPlank, 120, 40);
  r.renderObject(*l);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].kind, Kind::Shape);
  EXPECT_EQ(r.calls[0].texW, 120);
  EXPECT_EQ(r.calls[0].texH, 40);
}

// 200 x 100 fits a box of 100 at half size, giving 100 x 50 with 25 free above and below. The
// crab's 80 becomes 40 by the same factor, which shows that the scale reaches the children.
TEST_F(LoaderTest, aComponentItemIsAFreshInstanceScaledToFitKeepingItsAspectCentred) {
  auto a = loader(kWideProp), b = loader(kWideProp);
  ASSERT_NE(a->content(), nullptr);
  EXPECT_NE(a->content(), b->content()) << "each loader owns its own instance";
  EXPECT_EQ(a->content()->item().itemName, "wideProp");
  a->setPosition(300, 200);
  r.renderObject(*a);
  ASSERT_EQ(r.calls.size(), 2u);
  expectRect(onScreen(r.calls[0]), {300, 225, 100, 50}, "the body, half size, centred vertically");
  expectRect(onScreen(r.calls[1]), {330, 230, 40, 40}, "the crab inside it");
  EXPECT_EQ(a->content()->width(), 200) << "the content keeps its own size; it is scaled";
}

TEST_F(LoaderTest, fillModesScaleStretchOrKeepTheNaturalSize) {
  struct Case {
    LoaderFill fill;
    Rect body;
  } cases[] = {
      {LoaderFill::Scale, {37.5f, 0, 25, 100}},
      {LoaderFill::ScaleFree, {0, 0, 100, 100}},
      {LoaderFill::None, {25, -50, 50, 200}},
  };
  for (const Case& k : cases) {
    FakeRenderer fr;
    auto l = loader(kTallProp);
    l->setFill(k.fill);
    fr.renderObject(*l);
    ASSERT_EQ(fr.calls.size(), 1u);
    expectRect(onScreen(fr.calls[0]), k.body, "tall prop");
  }
}

TEST_F(LoaderTest, aPivotedOrAnchoredContentIsPlacedTheSame) {
  for (bool anchor : {false, true}) {
    FakeRenderer fr;
    auto l = loader(kWideProp);
    // The pivot is set after the loader has made its content. Halving 200 x 100 about the centre
    // instead of the corner would shift it by (50, 25) if the loader did not make up for it.
    l->content()->setPivot(0.5f, 0.5f, anchor);
    fr.renderObject(*l);
    ASSERT_FALSE(fr.calls.empty());
    expectRect(onScreen(fr.calls[0]), {0, 25, 100, 50}, anchor ? "anchored pivot" : "pivot");
  }
}

// Goes through each change of kind: component to component, component to picture, picture to
// component, and the loader's own disposal. The Refs outlive the loader's hold on each instance so
// that its disposal can be seen. Picture and content are never set together.
TEST_F(LoaderTest, theContentIsDisposedWhenTheUrlChangesAndWithTheLoader) {
  auto l = loader(kWideProp);
  Ref<Object> first = l->content();
  l->setUrl(kTallProp);
  EXPECT_TRUE(first->isDisposed());
  Ref<Object> second = l->content();
  ASSERT_NE(second, nullptr);
  l->setUrl(kCrab);
  EXPECT_TRUE(second->isDisposed());
  EXPECT_EQ(l->content(), nullptr);
  EXPECT_TRUE(l->picture().has_value());
  l->setUrl(kWideProp);
  Ref<Object> third = l->content();
  EXPECT_FALSE(l->picture().has_value());
  l->dispose();
  EXPECT_TRUE(third->isDisposed());
  EXPECT_EQ(l->content(), nullptr);
}

// Setting the same url must not rebuild the instance, or any state the content has gathered would
// be lost.
TEST_F(LoaderTest, theSameUrlAgainKeepsTheContent) {
  auto l = loader(kWideProp);
  Ref<Object> first = l->content();
  l->setUrl(kWideProp);
  EXPECT_EQ(l->content(), first);
  EXPECT_FALSE(first->isDisposed());
  EXPECT_EQ(l->url(), kWideProp);
  EXPECT_EQ(l->text(), kWideProp);
}

TEST_F(LoaderTest, theLoaderNotItsContentIsHit) {
  auto l = loader(kWideProp);
  l->setName("loader");
  l->setPosition(100, 100);
  tk.root().addChild(l);
  // At y 150 the point is over the content, which covers 125..175; y 110 below lies in the empty
  // band above it.
  auto hit = hitTest(tk.root(), {150, 150});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit.get(), l.get());
  EXPECT_EQ(hitTest(tk.root(), {150, 110}).get(), l.get()) << "the whole box hits, content or not";
}

// None of these urls draws anything or stops the test; the unknown one is also named in the log.
TEST_F(LoaderTest, emptyAndUnknownUrlsShowNothing) {
  auto empty = loader("");
  auto unknown = loader("ui://nosuchpkgx999");
  auto garbage = loader("not a url at all");
  r.renderObject(*empty);
  r.renderObject(*unknown);
  r.renderObject(*garbage);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_EQ(unknown->content(), nullptr);
  EXPECT_FALSE(unknown->picture().has_value());
  EXPECT_TRUE(app->log().contains("ui://nosuchpkgx999"));
}

// The component case draws twice, and both the body and the crab inside must carry the loader's
// alpha and grey.
TEST_F(LoaderTest, tintAlphaAndGreyReachThePictureAndTheContent) {
  auto pic = loader(kCrab);
  pic->setColor({255, 128, 128, 255});
  pic->setAlpha(0.5f);
  pic->setGrayed(true);
  r.renderObject(*pic);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].tint, (Color{255, 128, 128, 255}));
  EXPECT_FLOAT_EQ(r.calls[0].alpha, 0.5f);
  EXPECT_TRUE(r.calls[0].grey);
  r.calls.clear();
  auto comp = loader(kWideProp);
  comp->setAlpha(0.5f);
  comp->setGrayed(true);
  r.renderObject(*comp);
  ASSERT_EQ(r.calls.size(), 2u);
  for (const DrawCall& c : r.calls) {
    EXPECT_FLOAT_EQ(c.alpha, 0.5f);
    EXPECT_TRUE(c.grey);
  }
}

// After dispose the setters have no effect: no content is made for the new url, and fill still
// reads Scale.
TEST_F(LoaderTest, aDisposedLoaderIsInert) {
  auto l = loader(kCrab);
  l->dispose();
  l->setUrl(kWideProp);
  l->setFill(LoaderFill::None);
  r.renderObject(*l);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_EQ(l->content(), nullptr);
  EXPECT_EQ(l->fill(), LoaderFill::Scale);
}

// The agent's box spans 590..690 by 310..410 around the finger. The half-size prop starts at 310 +
// 25 = 335, and its crab covers 620..660 by 340..380, with its centre exactly at (640, 360).
TEST_F(LoaderTest, theDragAgentShowsTheDraggedComponentCentredOnTheFinger) {
  DragDropManager& dd = tk.dragDrop();
  dd.startDrag(nullptr, kWideProp, {});
  dd.pointerMoved({640, 360});
  ASSERT_NE(dd.agent().content(), nullptr);
  r.renderObject(tk.root());
  ASSERT_EQ(r.calls.size(), 2u);
  expectRect(onScreen(r.calls[0]), {590, 335, 100, 50}, "the prop fits the agent's 100 x 100 box");
  expectRect(onScreen(r.calls[1]), {620, 340, 40, 40}, "its crab is centred on the finger");
  dd.cancel();
}

TEST_F(LoaderTest, theDragAgentIsDrawnAboveTheSceneThroughTheRealRenderer) {
  // Fills the screen with one flat colour, so that a pixel the agent leaves uncovered can be told
  // from the prop.
  auto sand = std::make_shared<Loader>();
  sand->setSize(1280, 720);
  sand->setFill(LoaderFill::ScaleFree);
  sand->setUrl(kPlank);
  tk.root().addChild(sand);
  DragDropManager& dd = tk.dragDrop();
  dd.startDrag(nullptr, kWideProp, {});
  dd.pointerMoved({640, 360});
  // The pixels below can be read only after a frame has been drawn with the agent in place.
  app.frames(1);
  engine::Renderer& real = app->renderer();
  // Optional: a picture is kept only if the environment names a directory for it.
  if (const char* keep = std::getenv("FI_SCREENSHOT_DIR")) real.saveScreenshot(std::string(keep) + "/drag-agent.png");
  const Color plank{0xc0, 0x80, 0x40, 255}, body{0x33, 0x66, 0x99, 255};
  EXPECT_EQ(real.readPixel(300, 300), plank);
  EXPECT_EQ(real.readPixel(595, 340), body) << "the prop's body, inside the agent's box";
  EXPECT_EQ(real.readPixel(585, 340), plank) << "left of the agent's box";
  // Still inside the agent's box, whose top is at 310, so the band around the fitted prop has to
  // be transparent.
  EXPECT_EQ(real.readPixel(595, 330), plank) << "above the scaled prop";
  const Color crab = real.readPixel(640, 362);
  // Bounds instead of an exact colour for the emoji; the prop's body, with red 51 and blue 153,
  // would fail both.
  EXPECT_GT(crab.r, 150) << "the crab sits on the finger";
  EXPECT_LT(crab.b, 120);
  dd.cancel();
}

}  // namespace
}  // namespace gui
