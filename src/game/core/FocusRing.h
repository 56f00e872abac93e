#pragma once
// The keyboard's focus ring: a bright band inside a dark one round the thing Tab has reached, so
// it reads on sand, sea, sky and the menus' cards alike. It lives on the UI root above
// everything, takes no touch, and is held weakly: it goes with the root or when cleared.

#include <string>
#include <utility>

#include "gui/Object.h"

namespace game {

// The box an object covers on the root, its scale and rotation included.
struct RootBox {
  float left, top, right, bottom;
};
RootBox rootBoxOf(const gui::Object& object);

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
