#pragma once
// Pointer input in design-resolution coordinates (the 1280 x 720 UI space). The window layer
// maps mouse or touch to these before anything above the engine sees them. One pointer only.

#include <string>

#include "engine/Geometry.h"

namespace engine {

struct PointerEvent {
  enum class Type { Down, Move, Up, Wheel };
  Type type = Type::Move;
  Vec2 pos;
  float wheel = 0;  // Wheel: positive scrolls content up (towards its start)
  int button = 0;   // 0 = primary (left mouse or the finger)
};

// A key pressed (not its release, nor the repeats of a held key). `name` is the key's own name
// as the keyboard layer gives it: "Escape", "Return", "Space", "F11", "A"...
struct KeyEvent {
  std::string name;
  bool alt = false, ctrl = false, shift = false;
};

// The pointer's look over the window.
enum class Cursor { Arrow, Hand };

}  // namespace engine
