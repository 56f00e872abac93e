#pragma once
// The draws of one frame, in order, as the UI asked for them: quads, fans and clips. The frame
// loop records a frame into one before drawing it, so that
//   - a frame that asks for exactly the draws of the frame on screen is not drawn at all (the
//     picture stays as it is: a still menu costs the walk of its tree, not a redraw), and
//   - what an opaque draw over the whole surface hides is never drawn (a full-screen panel
//     over the menu it was opened from).
// Comparing the draws themselves, rather than flagging the changes of every object that can
// change, cannot miss one: whatever would change the picture changes a draw. Each draw holds
// its texture, so a texture the list refers to cannot be freed and its address reused by
// another while the list is kept.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Renderer.h"

namespace engine {

class DrawList {
 public:
  void clear();
  // As Renderer::draw and drawFan. A texture not held by a shared pointer cannot be kept, and
  // no renderer of ours draws one (its textures all come from its own caches): it is left out.
  void draw(const Texture& tex, const Rect& dst, const Affine& toScreen, float alpha, Color tint, const Rect& src,
            bool grey);
  void drawFan(const Texture& tex, const std::vector<Vec2>& pts, const std::vector<Vec2>& uvs, const Affine& toScreen,
               float alpha, bool grey);
  void pushClip(const Rect& screenRect);
  void popClip();

  // Leaves out every draw that an opaque draw after it, over the whole `surface` (design size)
  // and outside any clip that cuts into it, hides. Clips stay, so the replay is balanced.
  void dropHidden(Vec2 surface);
  // Draws the list on `renderer`, in order.
  void replay(Renderer& renderer) const;

  std::size_t draws() const;
  friend bool operator==(const DrawList& a, const DrawList& b);

 private:
  enum class Kind : unsigned char { Quad, Fan, PushClip, PopClip };
  struct Op {
    Kind kind = Kind::Quad;
    bool grey = false;
    std::shared_ptr<const Texture> texture;
    Rect dst;  // a quad's box in local space; a clip's rectangle on screen
    Affine toScreen;
    float alpha = 1;
    Color tint;
    Rect src;
    std::size_t firstPoint = 0, points = 0;  // a fan's, in points_ and uvs_
    bool sameAs(const Op& o) const;
  };
  // Whether the op, drawn where the clips then pushed allow, covers all of `surface` opaquely.
  static bool covers(const Op& op, Vec2 surface, bool clipped);

  std::vector<Op> ops_;
  std::vector<Vec2> points_, uvs_;
};

}  // namespace engine
