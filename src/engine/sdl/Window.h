#pragma once
// The desktop (and phone) window and its event pump. Mouse input is turned into the engine's
// pointer events: only the left button counts, and a touch screen reaches us through the
// mouse events SDL makes for the first finger, so further fingers never arrive (multi-touch
// stays off). Once a renderer has set its logical size, SDL reports mouse positions in the
// 1280 x 720 design space. No SDL header leaks out of this file.

#include <functional>
#include <string>
#include <utility>

#include "engine/Input.h"

namespace engine {
class Log;
}

namespace engine::sdl {

class Window {
 public:
  using PointerSink = std::function<void(const PointerEvent&)>;
  using KeySink = std::function<void(const KeyEvent&)>;

  // Opens a resizable window of the given size; throws std::runtime_error when SDL's video
  // cannot start or the window cannot be made.
  Window(const std::string& title, int width, int height, Log& log);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The SDL_Window*, for the renderer.
  void* handle() const { return window_; }

  // Handles every pending event, passing pointer events to `sink` and key presses to `keys` in
  // order. Returns false once the user has asked to quit (window closed).
  bool pump(const PointerSink& sink, const KeySink& keys);

  // Whether the window's picture may have been lost or moved since the last call (the window was
  // shown, uncovered, resized, moved between displays, or the renderer's textures were reset),
  // so the next frame must be drawn even if nothing in the game changed. Clears the flag.
  bool takeRedraw() { return std::exchange(redraw_, false); }

  // Borderless fullscreen at the display's size, or back to the window.
  void setFullscreen(bool on);
  bool fullscreen() const;
  // The window's size in screen pixels when it is not fullscreen.
  void setSize(int width, int height);
  Vec2 size() const;
  void setCursor(Cursor cursor);
  // The window's icon: one colour emoji of the font at `emojiFontPath`; nothing changes when
  // the font or the glyph cannot be had.
  void setIconEmoji(const std::string& emojiFontPath, const std::string& glyph);

  // Whether the renderer made for this window waits for the display's refresh in present.
  bool presentWaitsForVsync() const;
  // Whether the window is minimised or hidden (nothing is shown; vsync may stop pacing us).
  bool hidden() const;

  // Sleeps the calling thread (used to hold the frame rate when vsync cannot).
  static void sleep(double seconds);

 private:
  void* window_ = nullptr;
  Log& log_;
  Vec2 lastPointer_;
  // The size to come back to from fullscreen.
  Vec2 windowedSize_;
  void* handCursor_ = nullptr;
  bool redraw_ = true;
};

}  // namespace engine::sdl
