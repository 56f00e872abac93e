#pragma once
// Finds the UI objects a script path names, and says whether the player can see them.

#include <string>
#include <vector>

#include "app/ObjectPath.h"
#include "engine/Geometry.h"
#include "gui/Types.h"

namespace app {

struct FoundObject {
  gui::Ref<gui::Object> object;  // null: no match
  bool shown = false;            // see isShown()
  int matches = 0;               // how many objects the path matched
};

class ObjectFinder {
 public:
  // Every object under (and including) the root that the path matches, in drawing order: the
  // last one is drawn on top.
  static std::vector<gui::Ref<gui::Object>> findAll(gui::Root& root, const ObjectPath& path);
  // The topmost shown match; when none is shown, the topmost match.
  static FoundObject find(gui::Root& root, const ObjectPath& path);

  // Where a tap on the path lands: the centre of its topmost shown match, in root coordinates.
  // Empty when it is on screen, else why not ("expected PATH on screen, found it hidden").
  static std::string locate(gui::Root& root, const ObjectPath& path, engine::Vec2& centre);

  // Alive, visible with every ancestor and every group it belongs to, and on stage.
  static bool isShown(const gui::Object& object);
  // The names from the root's child down to the object, '/'-joined ("Main/btnGo"); "root" for a
  // root; a detached object's chain starts at its topmost parent.
  static std::string pathOf(const gui::Object& object);
};

}  // namespace app
