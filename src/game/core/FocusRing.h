#pragma once
// The keyboard's focus ring: a bright band inside a dark one round the thing Tab has reached, so
// it reads on sand, sea, sky and the menus' cards alike. It lives on the UI root above
// everything, takes no touch, and is held weakly: it goes with the root or when cleared.

#include <string>
#include <utility>
#include <vector>

#include "gui/Object.h"

namespace game {

// The box an object covers on the root, its scale and rotation included.
struct RootBox {
  float left, top, right, bottom;
};
RootBox rootBoxOf(const gui::Object& object);
// Whether the object and every one of its parents are shown, on the stage.
bool shownWithAncestors(const gui::Object& object);
// Where Tab (+1) or Shift+Tab (-1) takes the focus from `current` in `order`, round at the
// ends; from the first (or the last) when `current` is not in it. Null for an empty order.
gui::Ref<gui::Object> nextInOrder(const std::vector<gui::Ref<gui::Object>>& order, const gui::Ref<gui::Object>& current,
                                  int step);

class FocusRing {
 public:
  // `name`: what the ring is called on the root (scripts look for it).
  explicit FocusRing(std::string name) : name_(std::move(name)) {}

  // Shows the ring round `object` (made the first time).
  void showOn(const gui::Object& object);
  void hide();
  // The ring goes from the root.
  void clear();
  // The ring while it shows, or null.
  gui::Ref<gui::Object> shown() const;

 private:
  std::string name_;
  gui::WeakRef<gui::Object> ring_;
};

}  // namespace game
