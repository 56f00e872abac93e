/*
 * Records a frame's draws and clips as a flat list of ops that can be thinned, compared with
 * another list and replayed on a renderer. Fans keep their points and uvs in two arrays shared by
 * the whole list, and each fan op holds only an offset and a count. dropHidden() walks the ops
 * with a stack of clips to find the last quad that covers the surface, then erases the draws
 * before it. Equality goes by content, so lists that store the same fan at different offsets still
 * match.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// [from, to] holds all of [0, size] and, drawn snapped to whole pixels as a quad at its
// texture's size is, still does: on whole pixels, or a pixel beyond each end.
bool spans(float from, float to, float size) {
  // For a size of 1280, 0 to 1280 passes and so does -1.2 to 1281.3, but -0.5 to 1280.5 fails: its
  // ends are neither whole nor a full pixel outside, so snapping could uncover an edge.
  if (!(from <= 0 && to >= size)) return false;
  const bool whole = from == std::floor(from) && to == std::floor(to);
  return whole || (from <= -1 && to >= size + 1);
}

bool clipHoldsAll(const Rect& clip, Vec2 surface) {
  return clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= surface.x && clip.y + clip.h >= surface.y;
}

}  // namespace

void DrawList::clear() {
  ops_.clear();
  points_.clear();
  uvs_.clear();
}

void DrawList::draw(const Texture& tex, const Rect& dst, const Affine& toScreen, float alpha, Color tint,
                    const Rect& src, bool grey) {
  std::shared_ptr<const Texture> held = tex.weak_from_this().lock();
  if (!held) return;
  Op op;
  op.kind = Kind::Quad;
  op.grey = grey;
  op.texture = std::move(held);
  op.dst = dst;
  op.toScreen = toScreen;
  op.alpha = alpha;
  op.tint = tint;
  op.src = src;
  ops_.push_back(std::move(op));
}

void DrawList::drawFan(const Texture& tex, const std::vector<Vec2>& pts, const std::vector<Vec2>& uvs,
                       const Affine& toScreen, float alpha, bool grey) {
  std::shared_ptr<const Texture> held = tex.weak_from_this().lock();
  if (!held) return;
  Op op;
  op.kind = Kind::Fan;
  op.grey = grey;
  op.texture = std::move(held);
  op.toScreen = toScreen;
  op.alpha = alpha;
  // Taken before the insert, so it is where this fan starts: after a fan of 4 points, the next one
  // gets 4.
  op.firstPoint = points_.size();
  op.points = pts.size();
  points_.insert(points_.end(), pts.begin(), pts.end());
  // A fan whose uvs do not match its points draws nothing; kept as given, so it compares.
  uvs_.insert(uvs_.end(), uvs.begin(), uvs.end());
  // Keeps both arrays the same length, so one offset serves both. A fan of 4 points with 3 uvs
  // gains a default uv, and one with 5 loses the last; without this, the uvs of later fans would
  // be shifted.
  uvs_.resize(points_.size());
  if (uvs.size() != pts.size()) op.alpha = 0;
  ops_.push_back(std::move(op));
}

void DrawList::pushClip(const Rect& screenRect) {
  Op op;
  op.kind = Kind::PushClip;
  op.dst = screenRect;
  ops_.push_back(std::move(op));
}

void DrawList::popClip() {
  Op op;
  op.kind = Kind::PopClip;
  ops_.push_back(std::move(op));
}

bool DrawList::covers(const Op& op, Vec2 surface, bool clipped) {
  // Written as !(alpha >= 1) so that a NaN alpha is turned down too.
  if (op.kind != Kind::Quad || clipped || !(op.alpha >= 1) || op.tint.a != 255) return false;
  const Affine& m = op.toScreen;
  // With a and d positive and no rotation or skew, the box's top left and bottom right stay so on
  // screen, which the two spans() tests rely on. A mirrored quad is not counted as a cover; that
  // only costs some drawing.
  if (!m.isAxisAligned() || !(m.a > 0 && m.d > 0) || !(op.dst.w > 0 && op.dst.h > 0)) return false;
  const Vec2 topLeft = m.apply({op.dst.x, op.dst.y}), bottomRight = m.apply({op.dst.x + op.dst.w, op.dst.y + op.dst.h});
  return spans(topLeft.x, bottomRight.x, surface.x) && spans(topLeft.y, bottomRight.y, surface.y) &&
         op.texture->opaque();
}

void DrawList::dropHidden(Vec2 surface) {
  // The last cover wins: everything drawn before it is hidden.
  std::size_t lastCover = 0;
  bool found = false;
  std::vector<bool> clips;  // per clip pushed: whether it cuts into the surface
  for (std::size_t i = 0; i < ops_.size(); ++i) {
    const Op& op = ops_[i];
    if (op.kind == Kind::PushClip) {
      // A clip that holds the whole surface is pushed as false: it hides nothing, but its pop must
      // still find an entry.
      clips.push_back(!clipHoldsAll(op.dst, surface));
    } else if (op.kind == Kind::PopClip) {
      if (!clips.empty()) clips.pop_back();
    } else if (covers(op, surface, std::find(clips.begin(), clips.end(), true) != clips.end())) {
      lastCover = i, found = true;
    }
  }
  if (!found) return;
  // Gone, not marked: what is hidden must not tell one frame from the next.
  const auto hidden = std::remove_if(ops_.begin(), ops_.begin() + std::ptrdiff_t(lastCover),
                                     [](const Op& op) { return op.kind == Kind::Quad || op.kind == Kind::Fan; });
  // The cover itself and what follows it stay. Quad, PushClip, Fan, PopClip, cover, Quad becomes
  // PushClip, PopClip, cover, Quad. The points of erased fans remain in points_ and uvs_, so the
  // offsets of later fans still hold.
  ops_.erase(hidden, ops_.begin() + std::ptrdiff_t(lastCover));
}

void DrawList::replay(Renderer& renderer) const {
  // Refilled for each fan; declared outside the loop so that their storage is reused.
  std::vector<Vec2> pts, uvs;
  for (const Op& op : ops_) {
    switch (op.kind) {
      case Kind::Quad:
        renderer.draw(*op.texture, op.dst, op.toScreen, op.alpha, op.tint, op.src, op.grey);
        break;
      case Kind::Fan:
        pts.assign(points_.begin() + std::ptrdiff_t(op.firstPoint),
                   points_.begin() + std::ptrdiff_t(op.firstPoint + op.points));
        uvs.assign(uvs_.begin() + std::ptrdiff_t(op.firstPoint), uvs_.begin() + std::ptrdiff_t(op.firstPoint + op.points));
        renderer.drawFan(*op.texture, pts, uvs, op.toScreen, op.alpha, op.grey);
        break;
      case Kind::PushClip:
        renderer.pushClip(op.dst);
        break;
      case Kind::PopClip:
        renderer.popClip();
        break;
    }
  }
}

std::size_t DrawList::draws() const {
  return std::size_t(std::count_if(ops_.begin(), ops_.end(),
                                   [](const Op& op) { return op.kind == Kind::Quad || op.kind == Kind::Fan; }));
}

// Leaves firstPoint out, since it depends on the fans recorded earlier, dropped ones included.
// Textures compare by address, so two textures with equal pixels differ.
bool DrawList::Op::sameAs(const Op& o) const {
  return kind == o.kind && grey == o.grey && texture == o.texture && dst == o.dst && toScreen == o.toScreen &&
         alpha == o.alpha && tint == o.tint && src == o.src && points == o.points;
}

bool operator==(const DrawList& a, const DrawList& b) {
  if (a.ops_.size() != b.ops_.size()) return false;
  for (std::size_t i = 0; i < a.ops_.size(); ++i) {
    const DrawList::Op &x = a.ops_[i], &y = b.ops_[i];
    if (!x.sameAs(y)) return false;
    if (x.kind != DrawList::Kind::Fan) continue;
    const auto at = [](const std::vector<Vec2>& v, std::size_t first) { return v.begin() + std::ptrdiff_t(first); };
    // sameAs() has already found the point counts equal, so reading as many from `b` stays within
    // its fan.
    if (!std::equal(at(a.points_, x.firstPoint), at(a.points_, x.firstPoint + x.points), at(b.points_, y.firstPoint)) ||
        !std::equal(at(a.uvs_, x.firstPoint), at(a.uvs_, x.firstPoint + x.points), at(b.uvs_, y.firstPoint)))
      return false;
  }
  return true;
}

}  // namespace engine
