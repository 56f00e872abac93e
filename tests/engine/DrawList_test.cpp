// A frame's draws as recorded: when two frames ask for the same picture, and what an opaque
// draw over the whole surface hides.

#include "engine/DrawList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Affine;
using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

// The surface a cover has to fill, used both for dropHidden() and as the journal's logical size.
constexpr Vec2 kSurface{1280, 720};

// Has a size and an opaque flag but no pixels. The width also serves as its name in the journal,
// where 10 is the small texture and 1280 a full-screen one.
class PlainTexture final : public engine::Texture {
 public:
  PlainTexture(int w, int h, bool opaque) : w_(w), h_(h), opaque_(opaque) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  bool opaque() const override { return opaque_; }

 private:
  int w_, h_;
  bool opaque_;
};

// Replays a list and writes what reaches the renderer, one word a call.
class Journal final : public engine::Renderer {
 public:
  std::vector<std::string> calls;
  Vec2 logicalSize() const override { return kSurface; }
  // Replaying a list only passes on textures it already holds, so these makers can return null.
  engine::TextureRef emoji(std::string_view, int) override { return nullptr; }
  engine::TextureRef text(std::string_view, const engine::TextStyle&, int) override { return nullptr; }
  engine::TextureRef shape(const engine::ShapeSpec&, int, int) override { return nullptr; }
  engine::TextureRef image(std::string_view) override { return nullptr; }
  void draw(const engine::Texture& tex, const Rect&, const Affine&, float, Color, const Rect&, bool) override {
    calls.push_back("draw " + std::to_string(tex.width()));
  }
  void drawFan(const engine::Texture&, const std::vector<Vec2>& pts, const std::vector<Vec2>&, const Affine&, float,
               bool) override {
    calls.push_back("fan " + std::to_string(pts.size()));
  }
  void pushClip(const Rect&) override { calls.push_back("clip"); }
  void popClip() override { calls.push_back("unclip"); }
  void clear(Color) override {}
  void present() override {}
  bool saveScreenshot(const std::string&) override { return false; }
  const engine::RenderStats& stats() const override { return stats_; }

 private:
  engine::RenderStats stats_;
};

std::vector<std::string> replayed(const DrawList& list) {
  Journal j;
  list.replay(j);
  return j.calls;
}

// Shared pointers are needed here, because a list leaves out the draw of a texture that no
// shared_ptr owns.
const auto kSmall = std::make_shared<PlainTexture>(10, 10, false);
const auto kPanel = std::make_shared<PlainTexture>(1280, 720, true);
const auto kGlass = std::make_shared<PlainTexture>(1280, 720, false);  // a full-screen picture with clear parts

// One way of drawing over the surface, and whether it may remove the draws before it.
struct Cover {
  const char* what;
  std::shared_ptr<PlainTexture> texture;
  Rect dst;
  Affine toScreen;
  float alpha;
  Color tint;
  Rect clip;  // empty: none
  bool hides;
};

TEST(DrawList, onlyAnOpaqueDrawOverTheWholeSurfaceHidesWhatWasDrawnBefore) {
  // The scaled row doubles {-10, -10, 650, 370}, so it reaches from -20 to 1280 across and from
  // -20 to 720 down and just covers the surface. The row that is half a pixel off ends at 1279.5.
  // The mirrored row does land on 0 to 1280, yet a flipped draw is not taken as a cover.
  const Cover cases[] = {
      {"an opaque panel over the surface", kPanel, {0, 0, 1280, 720}, {}, 1, {}, {}, true},
      {"larger than the surface, scaled", kPanel, {-10, -10, 650, 370}, Affine::scale(2, 2), 1, {}, {}, true},
      {"inside a clip that holds the whole surface", kPanel, {0, 0, 1280, 720}, {}, 1, {}, {0, 0, 1280, 720}, true},
      {"a texture with clear parts", kGlass, {0, 0, 1280, 720}, {}, 1, {}, {}, false},
      {"faded a little", kPanel, {0, 0, 1280, 720}, {}, 0.99f, {}, {}, false},
      {"tinted see-through", kPanel, {0, 0, 1280, 720}, {}, 1, {255, 255, 255, 254}, {}, false},
      {"a pixel short", kPanel, {0, 0, 1279, 720}, {}, 1, {}, {}, false},
      {"half a pixel off, so snapped short", kPanel, {-0.5f, 0, 1280, 720}, {}, 1, {}, {}, false},
      {"turned", kPanel, {0, 0, 1280, 720}, Affine::rotateDegrees(1), 1, {}, {}, false},
      {"mirrored", kPanel, {-1280, 0, 1280, 720}, Affine::scale(-1, 1), 1, {}, {}, false},
      {"inside a clip that cuts into the surface", kPanel, {0, 0, 1280, 720}, {}, 1, {}, {0, 0, 1280, 700}, false},
  };
  for (const Cover& c : cases) {
    DrawList list;
    // Two draws go before the cover, one of each kind, and one goes after it. Only the earlier two
    // may vanish; the later one lies on top and has to stay in every row.
    list.draw(*kSmall, {5, 5, 10, 10}, {}, 1, {}, {}, false);
    list.drawFan(*kSmall, {{0, 0}, {10, 0}, {10, 10}}, {{0, 0}, {1, 0}, {1, 1}}, {}, 1, false);
    // A clip of zero width stands for no clip, so no push or pop is recorded for it.
    const bool clipped = c.clip.w > 0;
    if (clipped) list.pushClip(c.clip);
    list.draw(*c.texture, c.dst, c.toScreen, c.alpha, c.tint, {}, false);
    if (clipped) list.popClip();
    list.draw(*kSmall, {50, 50, 10, 10}, {}, 1, {}, {}, false);
    list.dropHidden(kSurface);
    std::vector<std::string> expected;
    // The earlier draws are expected only when the cover does not hide them. The clip calls are
    // expected either way, in their place around the cover.
    if (!c.hides) expected = {"draw 10", "fan 3"};
    if (clipped) expected.push_back("clip");
    expected.push_back("draw 1280");
    if (clipped) expected.push_back("unclip");
    expected.push_back("draw 10");
    EXPECT_EQ(replayed(list), expected) << c.what;
  }
}

TEST(DrawList, aClipPushedBeforeACoverStaysSoTheReplayIsBalanced) {
  DrawList list;
  list.pushClip({0, 0, 100, 100});
  list.draw(*kSmall, {5, 5, 10, 10}, {}, 1, {}, {}, false);
  list.popClip();
  list.draw(*kPanel, {0, 0, 1280, 720}, {}, 1, {}, {}, false);
  list.dropHidden(kSurface);
  // The small draw inside the clip is gone, but its push and pop remain as a pair. Dropping just
  // one of them would leave the renderer's clips unbalanced.
  EXPECT_EQ(replayed(list), (std::vector<std::string>{"clip", "unclip", "draw 1280"}));
  // Counts draws only, so the two clip calls do not add to it.
  EXPECT_EQ(list.draws(), 1u);
}

// Two frames asking for the same draws are the same picture; any one thing changed is not.
TEST(DrawList, framesCompareByEveryPartOfEveryDraw) {
  // Builds the same small frame each time, but first hands every part of it to `change` by
  // reference. A test can so alter one value and leave the rest equal.
  const auto frame = [](auto change) {
    DrawList list;
    Rect dst{5, 5, 10, 10};
    Affine toScreen = Affine::translate(100, 0);
    float alpha = 0.5f;
    Color tint{};
    Rect src{};
    bool grey = false;
    const PlainTexture* tex = kSmall.get();
    std::vector<Vec2> fan{{0, 0}, {10, 0}, {10, 10}};
    Rect clip{0, 0, 640, 360};
    change(dst, toScreen, alpha, tint, src, grey, tex, fan, clip);
    list.pushClip(clip);
    list.draw(*tex, dst, toScreen, alpha, tint, src, grey);
    list.popClip();
    list.drawFan(*kSmall, fan, {{0, 0}, {1, 0}, {1, 1}}, {}, 1, false);
    return list;
  };
  const auto same = frame([](auto&...) {});
  // The two lists are built separately, so they are equal by content and not because they are one
  // object.
  EXPECT_EQ(same, frame([](auto&...) {}));
  const PlainTexture other(10, 10, false);
  // Same size and same flag as kSmall, so only the identity of the texture differs, and that alone
  // must make the frames unequal.
  const auto otherShared = std::make_shared<PlainTexture>(10, 10, false);
  using F = std::function<void(Rect&, Affine&, float&, Color&, Rect&, bool&, const PlainTexture*&, std::vector<Vec2>&,
                               Rect&)>;
  const std::pair<const char*, F> changes[] = {
      {"moved", [](Rect& d, auto&...) { d.x += 1; }},
      {"its parent moved", [](Rect&, Affine& m, auto&...) { m.tx += 0.25f; }},
      {"faded", [](Rect&, Affine&, float& a, auto&...) { a = 0.6f; }},
      {"tinted", [](Rect&, Affine&, float&, Color& t, auto&...) { t = {255, 0, 0, 255}; }},
      {"another part of the picture", [](Rect&, Affine&, float&, Color&, Rect& s, auto&...) { s = {0, 0, 5, 10}; }},
      {"greyed", [](Rect&, Affine&, float&, Color&, Rect&, bool& g, auto&...) { g = true; }},
      {"another picture",
       [&](Rect&, Affine&, float&, Color&, Rect&, bool&, const PlainTexture*& t, auto&...) { t = otherShared.get(); }},
      {"the fan swept on",
       [](Rect&, Affine&, float&, Color&, Rect&, bool&, const PlainTexture*&, std::vector<Vec2>& f, Rect&) {
         // Only the last corner moves, from {10, 10} to {10, 11}; the number of points stays the
         // same, so the comparison has to look at the points themselves.
         f[2] = {10, 11};
       }},
      {"scrolled",
       [](Rect&, Affine&, float&, Color&, Rect&, bool&, const PlainTexture*&, std::vector<Vec2>&, Rect& c) {
         c.y = 1;
       }},
  };
  // Each change is applied to a fresh frame, so the changes do not add up and a failure names the
  // one part that was overlooked.
  for (const auto& [what, change] : changes) EXPECT_FALSE(same == frame(change)) << what;
}

TEST(DrawList, whatACoverHidesDoesNotTellFramesApart) {
  const auto frame = [](float hiddenTurn) {
    DrawList list;
    // The turn is the one difference between the two frames. It would make them unequal if
    // dropHidden() did not remove this draw from under the opaque panel before they are compared.
    list.draw(*kSmall, {0, 0, 10, 10}, Affine::rotateDegrees(hiddenTurn), 1, {}, {}, false);
    list.draw(*kPanel, {0, 0, 1280, 720}, {}, 1, {}, {}, false);
    list.dropHidden(kSurface);
    return list;
  };
  EXPECT_EQ(frame(10), frame(20));
}

TEST(DrawList, aTextureNotHeldBySharedPointersIsLeftOut) {
  // draw() takes a plain reference, and a list keeps a draw only if a shared_ptr owns the texture.
  // For an object on the stack it records nothing, so the count stays at 0 and no draw is left
  // that could outlast its texture.
  const PlainTexture onTheStack(10, 10, true);
  DrawList list;
  list.draw(onTheStack, {0, 0, 10, 10}, {}, 1, {}, {}, false);
  EXPECT_EQ(list.draws(), 0u);
}

}  // namespace
