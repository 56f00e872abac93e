#pragma once
// Frames and a finger for fixtures that drive a whole headless game: time moves only when the
// test runs frames (60 a second of game and wall time), and each pointer event gets a frame of
// its own, as a finger's would. `Fixture` gives `engine::App& app()`.
//
//   class MyFixture : public test_support::FingerOnGame<MyFixture> { ... };
//   f.seconds(0.5); f.tap(*button); f.drag(from, to);

#include <cmath>

#include "engine/App.h"
#include "engine/Input.h"
#include "gui/Object.h"

namespace test_support {

template <class Fixture>
class FingerOnGame {
 public:
  void frames(int count) {
    for (int i = 0; i < count; ++i) app().runFrame();
  }
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

  void press(engine::Vec2 at) { pointer(engine::PointerEvent::Type::Down, at); }
  void move(engine::Vec2 at) { pointer(engine::PointerEvent::Type::Move, at); }
  void release(engine::Vec2 at) { pointer(engine::PointerEvent::Type::Up, at); }
  void tap(engine::Vec2 at) {
    press(at);
    release(at);
  }
  void tap(const gui::Object& target) { tap(centreOf(target)); }
  // Press at `from`, move there in four steps, release.
  void drag(engine::Vec2 from, engine::Vec2 to) {
    press(from);
    for (int i = 1; i <= 4; ++i) move(from + (to - from) * (i / 4.0f));
    release(to);
  }
  static engine::Vec2 centreOf(const gui::Object& o) { return o.localToRoot({o.width() / 2, o.height() / 2}); }

 private:
  engine::App& app() { return static_cast<Fixture&>(*this).app(); }
  void pointer(engine::PointerEvent::Type type, engine::Vec2 at) {
    engine::PointerEvent e;
    e.type = type;
    e.pos = at;
    app().injectPointer(e);
    frames(1);
  }
};

}  // namespace test_support
