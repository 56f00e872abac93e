// Windows here use SDL's dummy video driver, so the tests run on machines without a display;
// events are pushed straight into SDL's queue as the operating system would.
#include "engine/sdl/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "support/HeadlessApp.h"

namespace {

using engine::PointerEvent;

// Read by SDL when its video (or audio) starts, which happens inside each test.
void useDummyDevices() {
  // The last argument, 1, replaces a value already in the environment, so a driver chosen outside
  // the tests does not win.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Each test gets its own window, but SDL's event queue belongs to the whole process: a test first
// pumps to empty it, then pushes its events and pumps again to see what the window makes of them.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useDummyDevices();
    window = std::make_unique<engine::sdl::Window>("test", 320, 200, log);
  }

  // Pointer events come back in a fresh list on each call, while key events pile up in keys until
  // a test clears it. The window's answer, whether to go on running, is passed out only when asked
  // for.
  std::vector<PointerEvent> pump(bool* keepRunning = nullptr) {
    std::vector<PointerEvent> out;
    const bool running = window->pump([&](const PointerEvent& e) { out.push_back(e); },
                                      [&](const engine::KeyEvent& k) { keys.push_back(k); });
    if (keepRunning) *keepRunning = running;
    return out;
  }

  // A repeat other than 0 marks a press sent because the key is being held. SDL copies the event
  // into its queue, so a local one will do here and in the other helpers.
  static void pushKey(SDL_Keycode key, Uint16 mod, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }

  std::vector<engine::KeyEvent> keys;

  static void pushButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    SDL_PushEvent(&e);
  }
  static void pushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }

  engine::Log log;
  // Declared after the log it is given, so it is destroyed first.
  std::unique_ptr<engine::sdl::Window> window;
};

TEST_F(WindowTest, LeftButtonPressMoveAndReleaseBecomePointerEvents) {
  pump();  // drop whatever the window itself queued
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  pushMotion(15, 25);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 25);
  const auto events = pump();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
  EXPECT_EQ(events[0].pos, (engine::Vec2{10, 20}));
  EXPECT_EQ(events[1].type, PointerEvent::Type::Move);
  EXPECT_EQ(events[2].type, PointerEvent::Type::Up);
  EXPECT_EQ(events[2].pos, (engine::Vec2{15, 25}));
}

TEST_F(WindowTest, KeyPressesComeByNameWithTheirModifiersAndHeldKeysDoNotRepeat) {
  pump();
  keys.clear();
  pushKey(SDLK_ESCAPE, KMOD_NONE);
  pushKey(SDLK_RETURN, KMOD_LALT);
  pushKey(SDLK_RETURN, KMOD_LALT, 1);
  pushKey(SDLK_F11, KMOD_NONE);
  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&up);
  pump();
  // Five events went in: the repeated Return and the release of Space add nothing, which leaves
  // three.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].name, "Escape");
  EXPECT_FALSE(keys[0].alt);
  EXPECT_EQ(keys[1].name, "Return");
  EXPECT_TRUE(keys[1].alt);
  EXPECT_EQ(keys[2].name, "F11");
}

TEST_F(WindowTest, OtherButtonsAndFurtherFingersAreDropped) {
  pump();
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 2;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  SDL_PushEvent(&finger);
  // The first finger arrives as SDL's mouse events for touch, which count like the mouse.
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 8, SDL_TOUCH_MOUSEID);
  const auto events = pump();
  // Of the four events only the last gets through; its position, 7,8, tells it from the other
  // buttons at 1,1.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].pos, (engine::Vec2{7, 8}));
}

TEST_F(WindowTest, TheWheelScrollsWhereThePointerLastWas) {
  pump();
  // The wheel event below is given no position, so the move has to come before it: the scroll is
  // then expected at 40,50, as the second event after the move itself.
  pushMotion(40, 50);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  wheel.wheel.preciseY = 1.f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  SDL_PushEvent(&wheel);
  const auto events = pump();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].type, PointerEvent::Type::Wheel);
  EXPECT_EQ(events[1].pos, (engine::Vec2{40, 50}));
  EXPECT_EQ(events[1].wheel, -1.f);  // a flipped wheel turns the other way
}

TEST_F(WindowTest, ClosingTheWindowAsksToQuit) {
  pump();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  bool running = true;
  pump(&running);
  EXPECT_FALSE(running);
}

TEST(WindowedApp, AWindowedAppRunsFramesAndStopsWhenTheWindowCloses) {
  useDummyDevices();
  // Made before the app, so it outlives it: the folder holding the store is removed only after the
  // app is gone.
  test_support::TempDir dir;
  engine::AppOptions options;
  options.storePath = dir.file("store.db");
  options.dataDir = dir.path().string();
  engine::App app(options);
  app.runFrame();
  EXPECT_GT(app.clock().realTime(), 0.0);
  EXPECT_LE(app.clock().unscaledDeltaTime(), 0.1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(app.run(), 0);
  // One frame from runFrame() and one from run(): the frame that reads the quit still counts.
  EXPECT_EQ(app.clock().frameCount(), 2);
}

}  // namespace
