#pragma once
// Items that come back from the trash. Thrown away, an item is gone for good; in a level whose
// story has no second source of it and no failure ending to close it, the player would be left
// with no way on. Such a level remembers where its items lie and, when one is thrown away, lays
// a fresh copy there again, tappable as before.
//
//   returns_.remember(c->m_shuzhi);                       // at wiring, for each item
//   ...
//   void onItemThrownAway(const std::string& name) override {  // the level script's trash word
//     layBack(returns_, name, c->m_shuzhi);                    // put back, rebound, tappable
//   }

#include <string>
#include <vector>

#include "gui/Component.h"
#include "gui/Types.h"

namespace game {

class ItemReturns {
 public:
  // Remembers the item's place: its parent, position, turn, size and drawing order (below the
  // siblings above it then), and the package component it is made from. A null item is skipped.
  void remember(const gui::Ref<gui::Component>& item);
  // A fresh copy of the remembered item named `name`, shown at its place in its parent; null when
  // no remembered item has that name, its parent has gone, or the package cannot make it.
  gui::Ref<gui::Component> putBack(const std::string& name) const;

 private:
  struct Place {
    std::string name;
    std::string package;
    std::string component;
    gui::WeakRef<gui::Component> parent;
    gui::Vec2 position;
    gui::Vec2 pivot;
    float rotation = 0;
    gui::Vec2 scale{1, 1};
    std::vector<std::string> above;  // the siblings drawn above it when it was remembered
  };
  std::vector<Place> places_;
};

}  // namespace game
