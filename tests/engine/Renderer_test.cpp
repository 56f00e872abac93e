// The off-screen SDL renderer, checked through the engine::Renderer interface by reading back
// the pixels of presented frames.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

ShapeSpec solid(Color c, ShapeKind kind = ShapeKind::Rect) {
  ShapeSpec s;
  s.kind = kind;
  s.fill = c;
  return s;
}

// A 40 x 20 strip going red (left) to blue (right): shows where a transform sends each end.
ShapeSpec redToBlue() {
  ShapeSpec s = solid(kRed);
  s.fill2 = kBlue;
  s.gradient = GradientDir::Horizontal;
  return s;
}

// The limits leave a gap: the middle of a red to blue gradient, near (128, 0, 128), counts as
// neither.
bool isReddish(Color c) { return c.r > 150 && c.b < 100 && c.g < 100; }
bool isBluish(Color c) { return c.b > 150 && c.r < 100 && c.g < 100; }

class RendererTest : public ::testing::Test {
 protected:
  // Builds a new renderer for each test, so counters and caches start afresh, and clears to white
  // so that untouched pixels compare equal to kWhite.
  void SetUp() override {
    log_.setStderrLevel(Log::Level::Error);
    renderer_ = sdl::createRenderer({nullptr, 640, 360, false, {}, {}}, log_);
    ASSERT_NE(renderer_, nullptr);
    r().clear(kWhite);
  }

  Renderer& r() { return *renderer_; }

  // Draws at the texture's own size, without scaling. A failed assertion here returns from this
  // helper alone; the calling test carries on.
  void drawAt(const TextureRef& tex, float x, float y) {
    ASSERT_NE(tex, nullptr);
    r().draw(*tex, {x, y, float(tex->width()), float(tex->height())}, {}, 1.f);
  }

  // Pixels in [x, x+w) x [y, y+h) of the presented frame that satisfy `pred`.
  int count(int x, int y, int w, int h, const std::function<bool(Color)>& pred) const {
    int n = 0;
    // r() is not const, so this const helper goes through renderer_ directly.
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += pred(renderer_->readPixel(i, j)) ? 1 : 0;
    return n;
  }

  int errorLines() const {
    int n = 0;
    // rfind with position 0 tests for a prefix, so a line that merely mentions the tag further on
    // is not counted.
    for (const std::string& line : log_.lines()) n += line.rfind("[ERROR]", 0) == 0 ? 1 : 0;
    return n;
  }

  // Members are destroyed in reverse order, so the log given to the renderer is still there while
  // the renderer shuts down.
  Log log_;
  std::unique_ptr<Renderer> renderer_;
  test_support::TempDir dir_;
};

TEST_F(RendererTest, a_scene_of_emoji_panel_and_chinese_text_shows_each_where_it_was_drawn) {
  ShapeSpec panel = solid({40, 90, 220, 255}, ShapeKind::RoundRect);
  panel.fill2 = {40, 200, 90, 255};
  panel.gradient = GradientDir::Vertical;
  panel.cornerRadius = 20;
  drawAt(r().shape(panel, 200, 120), 20, 20);
  drawAt(r().emoji("🍎", 96), 300, 20);
  drawAt(r().text("你好，失忆岛 Level 12", TextStyle{"", 32, {0, 0, 0, 255}}, 0), 20, 200);
  r().present();

  // The panel covers x 20 to 220 and y 20 to 140, so these two samples lie ten pixels inside its
  // top and bottom edges.
  const Color top = r().readPixel(120, 30), bottom = r().readPixel(120, 130);
  EXPECT_GT(top.b, top.g) << "the gradient starts blue";
  EXPECT_GT(bottom.g, bottom.b) << "and ends green";
  // The corner arc is centred on (40, 40) with radius 20; this pixel is about 25 away, outside the
  // arc.
  EXPECT_EQ(r().readPixel(22, 22), kWhite) << "the rounded corner leaves the background";
  EXPECT_GT(count(300, 20, 96, 96, isReddish), 96 * 96 / 4) << "the apple is red";
  EXPECT_GT(count(20, 200, 300, 40, [](Color c) { return c.r < 80 && c.g < 80 && c.b < 80; }), 300)
      << "the text line leaves dark strokes";
  EXPECT_EQ(count(450, 200, 150, 150, [](Color c) { return c != kWhite; }), 0) << "nothing elsewhere";

  // Saving and loading the frame again shows that the screenshot is a readable PNG of the full
  // size.
  const std::string shot = dir_.file("scene.png");
  ASSERT_TRUE(r().saveScreenshot(shot));
  const TextureRef back = r().image(shot);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), 640);
  EXPECT_EQ(back->height(), 360);
}

TEST_F(RendererTest, asking_for_the_same_art_again_rasterises_nothing) {
  const TextStyle style{"", 24, {0, 0, 0, 255}};
  const std::string png = dir_.file("art.png");
  // Something must be presented first, since the screenshot supplies the file for the image case
  // below.
  r().present();
  ASSERT_TRUE(r().saveScreenshot(png));

  struct Case {
    const char* what;
    std::function<TextureRef()> make;
    // A pointer to member, so one loop can read a different counter for each kind of art.
    long RenderStats::*counter;
  };
  const Case cases[] = {
      {"text", [&] { return r().text("同一句话 twice", style, 0); }, &RenderStats::textRasterised},
      {"emoji", [&] { return r().emoji("🐚", 48); }, &RenderStats::glyphsRasterised},
      {"shape", [&] { return r().shape(redToBlue(), 40, 20); }, &RenderStats::shapesRasterised},
      {"image", [&] { return r().image(png); }, &RenderStats::imagesLoaded},
  };
  for (const Case& c : cases) {
    const long before = r().stats().*c.counter;
    const TextureRef first = c.make();
    ASSERT_NE(first, nullptr) << c.what;
    for (int frame = 0; frame < 3; ++frame) {
      // Equal handles mean the same texture object came back. As first is held throughout, this
      // says nothing about how long unheld art stays cached.
      EXPECT_EQ(c.make(), first) << c.what;
      r().draw(*first, {0, 0, 10, 10}, {}, 1.f);
      r().present();
    }
    // One real rasterisation or load for four requests.
    EXPECT_EQ(r().stats().*c.counter - before, 1) << c.what;
  }
}

TEST_F(RendererTest, font_aliases_share_one_text_texture) {
  // The empty name, an alias and an unknown name must all resolve to the same font, and the cache
  // must work on the resolved font rather than the name as given.
  TextStyle a{"", 24, {0, 0, 0, 255}}, b = a, c = a;
  b.font = "站酷快乐体2016修订版";
  c.font = "Some Font We Do Not Ship";
  const TextureRef t = r().text("别名", a, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(r().text("别名", b, 0), t);
  EXPECT_EQ(r().text("别名", c, 0), t);
  EXPECT_EQ(r().stats().textRasterised, 1);
}

TEST_F(RendererTest, changing_any_text_property_makes_a_new_texture) {
  const TextStyle base{"", 24, {0, 0, 0, 255}};
  const TextureRef t = r().text("变化", base, 0);
  const std::function<void(TextStyle&)> changes[] = {
      [](TextStyle& s) { s.size = 25; },
      [](TextStyle& s) { s.color = kRed; },
      [](TextStyle& s) { s.bold = true; },
      [](TextStyle& s) { s.align = HAlign::Right; },
      [](TextStyle& s) { s.outline = kWhite, s.outlineWidth = 2; },
  };
  for (const auto& change : changes) {
    TextStyle s = base;
    change(s);
    // t stays held, so its address cannot be reused by a later texture and the comparison is
    // meaningful.
    EXPECT_NE(r().text("变化", s, 0), t);
  }
  EXPECT_NE(r().text("变化", base, 100), t);
  // One for the base, five for the changed styles and one for the wrap width of 100.
  EXPECT_EQ(r().stats().textRasterised, 7);
}

TEST_F(RendererTest, rotation_by_90_degrees_turns_the_strip_downwards) {
  const TextureRef strip = r().shape(redToBlue(), 40, 20);
  ASSERT_NE(strip, nullptr);
  // (x, y) -> (200 - y, 100 + x): the strip's left end lands at the top, its body left of x=200.
  r().draw(*strip, {0, 0, 40, 20}, Affine::translate(200, 100) * Affine::rotateDegrees(90), 1.f);
  r().present();
  // By the mapping above, strip point (3, 10) lands at (190, 103) near the red end, and (37, 10)
  // lands at (190, 137) near the blue end.
  EXPECT_TRUE(isReddish(r().readPixel(190, 103)));
  EXPECT_TRUE(isBluish(r().readPixel(190, 137)));
  // These would be strip points (20, -10) and (45, 10), both outside its 40 by 20 area.
  EXPECT_EQ(r().readPixel(210, 120), kWhite);
  EXPECT_EQ(r().readPixel(190, 145), kWhite);
  // The footprint is x 180 to 200 and y 100 to 140, checked with a two-pixel margin. Equal counts
  // for this box and the whole frame leave no stray pixels.
  EXPECT_EQ(count(178, 98, 24, 44, [](Color c) { return c != kWhite; }), count(0, 0, 640, 360, [](Color c) {
              return c != kWhite;
            })) << "every drawn pixel lies in the rotated footprint";
}

TEST_F(RendererTest, scale_and_translation_place_a_quad_exactly) {
  // The right-hand factor applies first: the square is scaled to 30 by 20, then moved, so its last
  // pixel is (79, 79). The test's texture handle ends with this statement, before present(), so
  // the result must not depend on the caller keeping it.
  r().draw(*r().shape(solid(kRed), 10, 10), {0, 0, 10, 10}, Affine::translate(50, 60) * Affine::scale(3, 2), 1.f);
  r().present();
  EXPECT_EQ(count(0, 0, 640, 360, [](Color c) { return c == kRed; }), 30 * 20);
  EXPECT_EQ(r().readPixel(50, 60), kRed);
  EXPECT_EQ(r().readPixel(79, 79), kRed);
}

TEST_F(RendererTest, alpha_zero_draws_nothing_and_half_alpha_blends) {
  const TextureRef red = r().shape(solid(kRed), 50, 50);
  // Three ways to fade: zero alpha, a tint with zero alpha, and half alpha. The quads sit 60
  // pixels apart so they can be checked separately.
  r().draw(*red, {0, 0, 50, 50}, {}, 0.f);
  r().draw(*red, {60, 0, 50, 50}, {}, 1.f, {255, 255, 255, 0});
  r().draw(*red, {120, 0, 50, 50}, {}, 0.5f);
  r().present();
  EXPECT_EQ(count(0, 0, 115, 50, [](Color c) { return c != kWhite; }), 0);
  const Color half = r().readPixel(140, 20);
  EXPECT_EQ(half.r, 255);
  // Red over white leaves red at 255 and takes green to 255 * (1 - 0.5), about 128; the tolerance
  // allows for rounding.
  EXPECT_NEAR(half.g, 128, 3);
  // The two invisible quads must be skipped before they are counted, not just blended to no
  // effect.
  EXPECT_EQ(r().stats().drawCalls, 1);
}

TEST_F(RendererTest, tint_multiplies_and_grey_desaturates) {
  const TextureRef white = r().shape(solid(kWhite), 20, 20);
  const TextureRef red = r().shape(solid(kRed), 20, 20);
  r().clear({0, 0, 0, 255});
  r().draw(*white, {0, 0, 20, 20}, {}, 1.f, {0, 255, 0, 255});
  r().draw(*red, {40, 0, 20, 20}, {}, 1.f, {}, {}, true);
  r().present();
  EXPECT_EQ(r().readPixel(10, 10), (Color{0, 255, 0, 255}));
  const Color grey = r().readPixel(50, 10);
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);
  // The red weight of the usual luma formula gives 0.299 * 255, about 76.
  EXPECT_NEAR(grey.r, 76, 2) << "luma of pure red";
}

TEST_F(RendererTest, a_source_rectangle_draws_only_that_part) {
  const TextureRef strip = r().shape(redToBlue(), 40, 20);
  // Stretches the strip's first ten columns over 80 pixels. At column 10 of 40 the blend is a
  // quarter blue, about (191, 0, 64), still reddish, so the whole target must pass. The second
  // draw does the same at the blue end.
  r().draw(*strip, {0, 0, 80, 20}, {}, 1.f, {}, {0, 0, 10, 20});
  r().draw(*strip, {0, 40, 80, 20}, {}, 1.f, {}, {30, 0, 10, 20});
  r().present();
  EXPECT_EQ(count(0, 0, 80, 20, isReddish), 80 * 20);
  EXPECT_EQ(count(0, 40, 80, 20, isBluish), 80 * 20);
}

TEST_F(RendererTest, a_fan_fills_only_its_wedge) {
  const TextureRef red = r().shape(solid(kRed), 8, 8);
  // A quarter disc from 12 o'clock to 3 o'clock around (100, 100).
  std::vector<Vec2> pts{{100, 100}}, uvs{{0.5f, 0.5f}};
  for (int i = 0; i <= 8; ++i) {
    const float a = float(i) / 8 * 3.14159265f / 2;
    // y grows downwards, so the cosine is subtracted to begin at the top.
    pts.push_back({100 + 50 * std::sin(a), 100 - 50 * std::cos(a)});
    uvs.push_back({0.5f, 0.5f});
  }
  r().drawFan(*red, pts, uvs, {}, 1.f);
  r().present();
  // Offset (20, -20) is about 28 from the centre, inside the radius of 50. The next two samples
  // are as far away but in neighbouring quarters.
  EXPECT_EQ(r().readPixel(120, 80), kRed);
  EXPECT_EQ(r().readPixel(80, 80), kWhite);
  EXPECT_EQ(r().readPixel(120, 120), kWhite);
}

TEST_F(RendererTest, clipping_clips_and_nested_clips_intersect) {
  const TextureRef red = r().shape(solid(kRed), 8, 8);
  r().pushClip({100, 100, 50, 50});
  r().draw(*red, {0, 0, 640, 360}, {}, 1.f);
  // Intersected with the clip below it, this leaves x and y from 130 to 150, the 20 by 20 red
  // pixels counted later.
  r().pushClip({130, 130, 100, 100});
  r().clear(kWhite);  // clearing ignores clips: start from white again
  r().draw(*red, {0, 0, 640, 360}, {}, 1.f);
  r().pushClip({0, 0, 10, 10});  // disjoint from the clip above: nothing at all
  r().draw(*red, {0, 0, 640, 360}, {}, 1.f);
  r().popClip();
  r().popClip();
  r().popClip();
  r().popClip();  // one too many is harmless
  r().draw(*red, {600, 300, 10, 10}, {}, 1.f);
  r().present();
  // The counted area stops short of (600, 300), where the unclipped square was drawn.
  EXPECT_EQ(count(0, 0, 600, 300, [](Color c) { return c == kRed; }), 20 * 20);
  EXPECT_EQ(r().readPixel(140, 140), kRed);
  // Inside the outer clip but outside the inner one, so it would be red if the inner clip had
  // replaced nothing.
  EXPECT_EQ(r().readPixel(120, 120), kWhite);
  EXPECT_EQ(r().readPixel(605, 305), kRed) << "after the last pop nothing clips";
}

TEST_F(RendererTest, a_clip_left_pushed_does_not_leak_into_the_next_frame) {
  r().pushClip({0, 0, 10, 10});
  // Presents with the clip still on the stack: the renderer has to drop it and log the fact.
  r().present();
  r().draw(*r().shape(solid(kRed), 8, 8), {100, 100, 10, 10}, {}, 1.f);
  r().present();
  EXPECT_EQ(r().readPixel(105, 105), kRed);
  EXPECT_TRUE(log_.contains("clip"));
}

TEST_F(RendererTest, a_missing_or_corrupt_png_is_null_with_one_error_line) {
  const std::string garbage = dir_.file("garbage.png");
  // The temporary stream closes at the end of this statement, so the bytes are on disk before
  // image() reads them.
  std::ofstream(garbage) << "not a png at all";
  for (const std::string& path : {dir_.file("missing.png"), garbage}) {
    const int before = errorLines();
    EXPECT_EQ(r().image(path), nullptr) << path;
    // The second request must fail again but quietly, or a bad file asked for on each frame would
    // flood the log.
    EXPECT_EQ(r().image(path), nullptr) << path;
    EXPECT_EQ(errorLines() - before, 1) << path;
    EXPECT_TRUE(log_.contains(path));
  }
}

TEST_F(RendererTest, text_wraps_within_the_wrap_width_and_keeps_newlines) {
  const TextStyle style{"", 24, {0, 0, 0, 255}};
  const TextureRef one = r().text("第一行", style, 0);
  const TextureRef two = r().text("第一行\n第二行", style, 0);
  const TextureRef wrapped = r().text("这是一段很长的中文句子，需要换行显示出来。Mixed with English words too.", style, 200);
  ASSERT_TRUE(one && two && wrapped);
  // Two lines need not be exactly twice as tall as one, so the check asks for more than one and a
  // half times.
  EXPECT_GT(two->height(), one->height() * 3 / 2);
  EXPECT_LE(wrapped->width(), 200);
  // The long sentence must break into at least about four lines to fit 200 pixels.
  EXPECT_GE(wrapped->height(), one->height() * 4);
}

TEST_F(RendererTest, alignment_places_short_lines_inside_the_block) {
  TextStyle style{"", 24, {0, 0, 0, 255}};
  // Redraws the same two lines with another alignment and returns the x where the short second
  // line begins, or -1 if no ink is found.
  auto inkStartsAt = [&](HAlign align) {
    style.align = align;
    r().clear(kWhite);
    drawAt(r().text("很长很长的第一行\n短", style, 0), 0, 0);
    r().present();
    // First dark column in the second line's band.
    for (int x = 0; x < 300; ++x)
      if (count(x, 34, 1, 20, [](Color c) { return c.r < 128; }) > 0) return x;
    return -1;
  };
  const int left = inkStartsAt(HAlign::Left), centre = inkStartsAt(HAlign::Center), right = inkStartsAt(HAlign::Right);
  EXPECT_GE(left, 0);
  // The first line has eight characters and the second one. If a character advances about 24
  // pixels, the slack is 168, so centring shifts by some 84 and right alignment by 168; 50 is a
  // loose lower limit.
  EXPECT_GT(centre, left + 50);
  EXPECT_GT(right, centre + 50);
}

TEST_F(RendererTest, an_outline_surrounds_the_fill) {
  TextStyle style{"", 40, kWhite};
  style.outline = kBlue;
  style.outlineWidth = 3;
  const TextureRef plain = r().text("口", TextStyle{"", 40, kWhite}, 0);
  const TextureRef outlined = r().text("口", style, 0);
  ASSERT_TRUE(plain && outlined);
  // An outline of 3 extends the texture on both sides, which adds 6 to each dimension.
  EXPECT_EQ(outlined->width(), plain->width() + 6);
  EXPECT_EQ(outlined->height(), plain->height() + 6);
  // On black, both the white fill and the blue outline can be told apart from the background.
  r().clear({0, 0, 0, 255});
  drawAt(outlined, 10, 10);
  r().present();
  EXPECT_GT(count(10, 10, outlined->width(), outlined->height(), isBluish), 50);
  EXPECT_GT(count(10, 10, outlined->width(), outlined->height(), [](Color c) { return c == kWhite; }), 0);
}

TEST_F(RendererTest, joined_emoji_render_as_one_glyph) {
  const TextureRef cook = r().emoji("🧑‍🍳", 64), person = r().emoji("🧑", 64);
  ASSERT_TRUE(cook && person);
  // Two glyphs set side by side would not fit a 64 by 64 square at this size.
  EXPECT_EQ(cook->width(), 64);
  EXPECT_EQ(cook->height(), 64);
  drawAt(cook, 0, 0);
  drawAt(person, 100, 0);
  drawAt(r().emoji("❤️", 64), 200, 0);
  r().present();
  int differing = 0;
  // Compares the two pictures pixel by pixel, with the second drawn 100 pixels to the right.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) differing += r().readPixel(x, y) != r().readPixel(100 + x, y) ? 1 : 0;
  EXPECT_GT(differing, 400) << "the cook wears a hat the plain person lacks";
  EXPECT_GT(count(200, 0, 64, 64, isReddish), 64 * 64 / 4) << "a heart with a variation selector";

}

TEST_F(RendererTest, a_sequence_the_font_cannot_join_falls_back_to_its_first_emoji) {
  const TextureRef odd = r().emoji("🦀\u200D🍎", 64), crab = r().emoji("🦀", 64);
  ASSERT_TRUE(odd && crab);
  // The sequence gets a texture of its own, although its pixels match the plain crab's.
  EXPECT_NE(odd, crab);
  drawAt(odd, 0, 0);
  drawAt(crab, 100, 0);
  r().present();
  int differing = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) differing += r().readPixel(x, y) != r().readPixel(100 + x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0);
  // Two blank pictures would also show no difference, so this makes sure something was drawn.
  EXPECT_GT(count(0, 0, 64, 64, [](Color c) { return c != kWhite; }), 1000);
}

TEST_F(RendererTest, unknown_or_malformed_glyphs_and_bad_sizes_give_no_emoji) {
  // The refused inputs are a plain letter, sizes of zero and below, empty text, and bytes that can
  // never occur in UTF-8.
  EXPECT_EQ(r().emoji("x", 64), nullptr);
  EXPECT_EQ(r().emoji("🍎", 0), nullptr);
  EXPECT_EQ(r().emoji("🍎", -5), nullptr);
  EXPECT_EQ(r().emoji("", 64), nullptr);
  EXPECT_EQ(r().emoji("\xff\xfe", 64), nullptr);
}

TEST_F(RendererTest, a_blurred_shape_fades_out_towards_its_edges) {
  ShapeSpec shadow = solid({0, 0, 0, 255}, ShapeKind::RoundRect);
  shadow.cornerRadius = 10;
  shadow.blur = 6;
  const int m = shadow.blurMargin();
  ASSERT_GT(m, 0);
  // The requested size includes a margin of m on each side for the blur, so the 100 by 60 body
  // starts at (m, m).
  drawAt(r().shape(shadow, 100 + 2 * m, 60 + 2 * m), 0, 0);
  r().present();
  const int centre = r().readPixel(50 + m, 30 + m).r;
  // The shape is black on white, so a higher channel value means less shadow. Samples run from the
  // centre to the body's left edge and on to the middle of the margin, and must grow lighter in
  // that order.
  const int bodyEdge = r().readPixel(m, 30 + m).r;
  const int outside = r().readPixel(m / 2, 30 + m).r;
  EXPECT_LT(centre, 10);
  EXPECT_GT(bodyEdge, centre + 50);
  EXPECT_GT(outside, bodyEdge + 30);
  EXPECT_EQ(r().readPixel(0, 0), kWhite);
}

TEST_F(RendererTest, foreign_and_orphaned_textures_are_harmless) {
  class Foreign : public Texture {
   public:
    int width() const override { return 4; }
    int height() const override { return 4; }
  } foreign;
  // A Texture subclass the renderer did not create must be ignored, not treated as one of its own.
  r().draw(foreign, {0, 0, 4, 4}, {}, 1.f);
  TextureRef kept = r().shape(solid(kRed), 8, 8);
  Log otherLog;
  otherLog.setStderrLevel(Log::Level::Error);
  auto other = sdl::createRenderer({nullptr, 64, 64, false, {}, {}}, otherLog);
  other->draw(*kept, {0, 0, 8, 8}, {}, 1.f);  // not its texture: ignored
  other->present();
  // The second renderer was never cleared by the test, so this opaque black is its starting
  // background.
  EXPECT_EQ(other->readPixel(4, 4), (Color{0, 0, 0, 255}));
  EXPECT_EQ(other->stats().drawCalls, 0);
  renderer_.reset();
  EXPECT_EQ(kept->width(), 8);  // still answers after its renderer is gone
  // Releases the last handle after the renderer is destroyed, so the texture's cleanup must not
  // rely on the renderer.
  kept.reset();
}

TEST_F(RendererTest, bad_numbers_from_data_files_draw_nothing_and_do_not_crash) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ShapeSpec weird = solid(kRed, ShapeKind::Polygon);
  weird.points = {{0, 0}, {nan, 5}, {inf, 10}, {10, 10}, {0, 10}};
  weird.cornerRadius = nan;
  weird.strokeWidth = inf;
  weird.blur = nan;
  const TextureRef t = r().shape(weird, 10, 10);
  ASSERT_NE(t, nullptr);
  // NaN never equals itself, so a key compared with plain float equality would miss on each
  // request and rasterise the shape again.
  EXPECT_EQ(r().shape(weird, 10, 10), t) << "NaN fields still make a stable cache key";
  r().draw(*t, {0, 0, 10, 10}, Affine::scale(nan, 1), 1.f);
  // The corners stay finite as floats, about 1e31, yet lie far beyond any drawable position, so a
  // check for NaN and infinity alone would let them through.
  r().draw(*t, {0, 0, 10, 10}, Affine::scale(1e30f, 1e30f), 1.f);
  r().draw(*t, {0, 0, 10, 10}, {}, nan);
  // The pair checks that a NaN clip can be pushed and popped without harm.
  r().pushClip({nan, 0, 10, 10});
  r().popClip();
  EXPECT_EQ(r().shape(weird, 0, 10), nullptr);
  EXPECT_EQ(r().shape(weird, 100000, 10), nullptr);
  EXPECT_EQ(r().text("大", TextStyle{"", 0, kRed}, 0), nullptr);
  EXPECT_EQ(r().text("大", TextStyle{"", 100000, kRed}, 0), nullptr);
  EXPECT_EQ(r().text("", TextStyle{}, 0), nullptr);
  EXPECT_EQ(r().emoji("🍎", 100000), nullptr);
  r().present();
  // Zero draw calls confirm that the three bad draws above were dropped.
  EXPECT_EQ(r().stats().drawCalls, 0);
}

TEST(RendererFonts, missing_font_files_are_logged_and_give_null_art_while_the_rest_works) {
  Log log;
  log.setStderrLevel(Log::Level::Error);
  // Both font paths point nowhere, yet creation must succeed: text and emoji become null while
  // shapes, which need no font, still work.
  auto r = sdl::createRenderer({nullptr, 64, 64, false, "/no/such/text.ttf", "/no/such/emoji.ttf"}, log);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(log.contains("/no/such/text.ttf"));
  EXPECT_TRUE(log.contains("/no/such/emoji.ttf"));
  EXPECT_EQ(r->text("字", TextStyle{}, 0), nullptr);
  EXPECT_EQ(r->emoji("🍎", 32), nullptr);
  EXPECT_NE(r->shape(ShapeSpec{}, 8, 8), nullptr);
}

TEST(RendererSetup, an_invalid_size_gives_no_renderer) {
  Log log;
  log.setStderrLevel(Log::Level::Error);
  // A width of zero is refused with a null result and a log line, even though the height is valid.
  EXPECT_EQ(sdl::createRenderer({nullptr, 0, 720, false, {}, {}}, log), nullptr);
  EXPECT_TRUE(log.contains("invalid size"));
}

TEST(RendererSetup, the_off_screen_renderer_reports_its_design_size_and_no_vsync) {
  Log log;
  log.setStderrLevel(Log::Level::Error);
  // Default settings give the 1280 by 720 design size checked below.
  auto r = sdl::createRenderer({}, log);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->logicalSize(), (Vec2{1280, 720}));
  EXPECT_FALSE(r->vsyncActive());
  // Reads outside the frame give transparent black. Columns run from 0 to 1279, so 1280 is the
  // first one past the right edge.
  EXPECT_EQ(r->readPixel(-1, 0), (Color{0, 0, 0, 0}));
  EXPECT_EQ(r->readPixel(1280, 0), (Color{0, 0, 0, 0}));
}

}  // namespace
