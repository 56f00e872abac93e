/*
 * Walks the UI tree depth first from the root, keeping the chain of ancestors on a stack and
 * comparing its end with the path's segments at each object. A parent is collected before its
 * children, and children in index order, so callers that want the topmost match read the results
 * from the back. From those results one is picked by visibility, then turned into a point to tap
 * or a message saying why there is none.
 */
#include "app/ObjectFinder.h"

#include <cmath>

#include "gui/Component.h"
#include "gui/Root.h"

namespace app {

namespace {

// One step of the walk from the root: the object and its place among its parent's children.
struct ChainLink {
  const gui::Object* object;
  int index;  // -1 for the root
};

// Whether the path's segments match the end of the chain, segment for link.
bool matchesEnd(const std::vector<ChainLink>& chain, const ObjectPath& path) {
  const auto& segs = path.segments;
  if (segs.size() > chain.size()) return false;
  // Lines the path up with the tail of the chain: for Main/btnGo and the chain root, Main, btnGo
  // the offset is 1, so link 1 is tested against Main and link 2 against btnGo.
  const std::size_t offset = chain.size() - segs.size();
  for (std::size_t i = 0; i < segs.size(); ++i) {
    const ChainLink& link = chain[offset + i];
    const bool ok = segs[i].isIndex() ? link.index == segs[i].index : link.object->name() == segs[i].name;
    if (!ok) return false;
  }
  return true;
}

void collect(const gui::Ref<gui::Object>& object, int index, const ObjectPath& path, std::vector<ChainLink>& chain,
             std::vector<gui::Ref<gui::Object>>& out) {
  // Skips the whole subtree of a disposed object, and returns before the push so that pushes and
  // pops stay paired.
  if (object->isDisposed()) return;
  chain.push_back({object.get(), index});
  if (matchesEnd(chain, path)) out.push_back(object);
  if (auto* comp = dynamic_cast<gui::Component*>(object.get())) {
    // A copy: the walk must not be upset by anything, though it changes nothing itself.
    const auto children = comp->children();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) collect(children[i], i, path, chain, out);
  }
  chain.pop_back();
}

std::string point(engine::Vec2 p) {
  auto n = [](float v) { return std::to_string(static_cast<long>(std::lround(v))); };
  return n(p.x) + "," + n(p.y);
}

}  // namespace

std::vector<gui::Ref<gui::Object>> ObjectFinder::findAll(gui::Root& root, const ObjectPath& path) {
  std::vector<gui::Ref<gui::Object>> out;
  std::vector<ChainLink> chain;
  // An empty path would match every object, as it has no segment that could fail.
  if (!path.segments.empty()) collect(root.self(), -1, path, chain, out);
  return out;
}

FoundObject ObjectFinder::find(gui::Root& root, const ObjectPath& path) {
  const auto all = findAll(root, path);
  FoundObject found;
  found.matches = static_cast<int>(all.size());
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (isShown(**it)) {
      found.object = *it;
      found.shown = true;
      return found;
    }
  }
  // The match is handed back with shown left false, which lets callers tell "hidden" from "no
  // match".
  if (!all.empty()) found.object = all.back();
  return found;
}

bool ObjectFinder::isShown(const gui::Object& object) {
  if (!object.onStage()) return false;
  for (const gui::Object* o = &object; o; o = o->parent()) {
    if (o->isDisposed() || !o->visibleInGroups()) return false;
  }
  return true;
}

std::string ObjectFinder::pathOf(const gui::Object& object) {
  if (dynamic_cast<const gui::Root*>(&object)) return object.name();
  std::string path = object.name();
  for (const gui::Object* o = object.parent(); o && !dynamic_cast<const gui::Root*>(o); o = o->parent())
    path = o->name() + "/" + path;
  return path;
}

// centre is written only once a shown match exists, and then even if the point proves to be off
// screen.
std::string ObjectFinder::locate(gui::Root& root, const ObjectPath& path, engine::Vec2& centre) {
  const FoundObject found = find(root, path);
  const std::string want = "expected " + path.text + " on screen, found ";
  if (!found.object) return want + "no match";
  if (!found.shown) return want + "it hidden";
  const gui::Object& o = *found.object;
  centre = o.localToRoot({o.width() / 2, o.height() / 2});
  if (!engine::Rect{0, 0, root.width(), root.height()}.contains(centre))
    return want + "it off screen at " + point(centre);
  return "";
}

}  // namespace app
