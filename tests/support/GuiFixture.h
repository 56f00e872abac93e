#pragma once
// A headless game with the UI toolkit on it, driven by real pointer input: each helper queues
// one pointer event and runs one frame (input, advance, render), as a player's finger would.
//
//   test_support::GuiFixture ui;
//   ui.root().addChild(button);
//   ui.tap(120, 40);     // press and release, one frame each
//   ui.step(0.5);        // half a second of game time
//
// Coordinates are root (design) coordinates, 1280 x 720.

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Input.h"
#include "gui/Component.h"
#include "gui/Event.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "support/HeadlessApp.h"

// Readable points and boxes in test failures.
namespace engine {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) { *os << "{" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << "}"; }
}  // namespace engine

namespace test_support {

// A plain box (hit on its whole area) and an empty container, placed in their parent's space.
inline gui::Ref<gui::Object> box(std::string name, float x, float y, float w, float h) {
  auto o = std::make_shared<gui::Object>();
  o->setName(std::move(name));
  o->setPosition(x, y);
  o->setSize(w, h);
  return o;
}
inline gui::Ref<gui::Component> component(std::string name, float x, float y, float w, float h) {
  auto c = std::make_shared<gui::Component>();
  c->setName(std::move(name));
  c->setPosition(x, y);
  c->setSize(w, h);
  return c;
}

// Writes "<event> <object>" into `journal` each time `obj` gets the event (as sender, so a
// bubbled event is written once per object it reaches). The journal must outlive the handler.
inline void record(gui::Object& obj, gui::EventType type, std::vector<std::string>& journal) {
  obj.on(type, [&journal, type](gui::EventContext& ctx) {
    journal.push_back(std::string(gui::eventTypeName(type)) + " " + (ctx.sender() ? ctx.sender()->name() : "?"));
  });
}

class GuiFixture {
 public:
  explicit GuiFixture(engine::AppOptions options = {}) : app_(std::move(options)), toolkit_(app_.app()) {}

  engine::App& app() { return app_.app(); }
  gui::Toolkit& toolkit() { return toolkit_; }
  gui::Root& root() { return toolkit_.root(); }

  void press(float x, float y) { send(engine::PointerEvent::Type::Down, x, y); }
  void move(float x, float y) { send(engine::PointerEvent::Type::Move, x, y); }
  void release(float x, float y) { send(engine::PointerEvent::Type::Up, x, y); }
  void tap(float x, float y) {
    press(x, y);
    release(x, y);
  }
  // Press at one point, move to the other in `steps` equal moves, release there.
  void drag(float x0, float y0, float x1, float y1, int steps = 4) {
    press(x0, y0);
    for (int i = 1; i <= steps; ++i) move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    release(x1, y1);
  }
  // A wheel turn at a point (positive: towards the content's start).
  void wheel(float x, float y, float delta) {
    engine::PointerEvent e;
    e.type = engine::PointerEvent::Type::Wheel;
    e.pos = {x, y};
    e.wheel = delta;
    app().injectPointer(e);
    frame();
  }
  // Runs frames covering `seconds` of game time (at least one).
  void step(double seconds) {
    const int frames = std::max(1, static_cast<int>(std::lround(seconds * app().targetFrameRate())));
    app_.frames(frames);
  }
  void frame() { app_.frames(1); }

 private:
  void send(engine::PointerEvent::Type type, float x, float y) {
    engine::PointerEvent e;
    e.type = type;
    e.pos = {x, y};
    app().injectPointer(e);
    frame();
  }

  HeadlessApp app_;        // first: outlives the toolkit that registered with it
  gui::Toolkit toolkit_;
};

}  // namespace test_support
