/*
 * Opens the SDL window and turns SDL's event queue into the engine's pointer and key events.
 * pump() drains the queue, remembers where the pointer last was, and raises the flag that
 * takeRedraw() later hands over and clears. The windowed size is kept apart from SDL's own: pump()
 * and setSize() update it, size() reports it, and setFullscreen() applies it on the way back. The
 * constructor starts SDL's video and event subsystems, so it must succeed before anything else
 * here can work, and the destructor gives them back.
 */
#include "engine/sdl/Window.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/Log.h"
#include "engine/sdl/EmojiRaster.h"
#include "engine/sdl/FontCache.h"

namespace engine::sdl {

namespace {

SDL_Window* sdlWindow(void* handle) { return static_cast<SDL_Window*>(handle); }

PointerEvent pointerAt(PointerEvent::Type type, float x, float y) {
  PointerEvent e;
  e.type = type;
  e.pos = {x, y};
  return e;
}

}  // namespace

Window::Window(const std::string& title, int width, int height, Log& log) : log_(log) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  }
  // One pointer only: touches come as the mouse events SDL makes for the first finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) {
    // The text is copied before the subsystems stop, since further SDL calls may overwrite it.
    // They must be released here because a constructor that throws never gets its destructor run.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("cannot open the window: " + error);
  }
  window_ = w;
  windowedSize_ = {static_cast<float>(width), static_cast<float>(height)};
  log_.debug("window opened " + std::to_string(width) + "x" + std::to_string(height));
}

Window::~Window() {
  // The cursor and the window go first, as both belong to the video subsystem stopped last.
  if (handCursor_) SDL_FreeCursor(static_cast<SDL_Cursor*>(handCursor_));
  SDL_DestroyWindow(sdlWindow(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::pump(const PointerSink& sink, const KeySink& keys) {
  bool keepRunning = true;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        keepRunning = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Other buttons leave without touching lastPointer_, so a right click sends nothing.
        if (ev.button.button != SDL_BUTTON_LEFT) break;
        lastPointer_ = {float(ev.button.x), float(ev.button.y)};
        sink(pointerAt(ev.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                       lastPointer_.x, lastPointer_.y));
        break;
      case SDL_MOUSEMOTION:
        lastPointer_ = {float(ev.motion.x), float(ev.motion.y)};
        sink(pointerAt(PointerEvent::Type::Move, lastPointer_.x, lastPointer_.y));
        break;
      case SDL_MOUSEWHEEL: {
        // Wheel events carry no position; they apply where the pointer last was.
        PointerEvent e = pointerAt(PointerEvent::Type::Wheel, lastPointer_.x, lastPointer_.y);
        // With reversed ("natural") scrolling SDL reports the opposite sign; turning it back makes
        // a preciseY of -1.5 arrive as 1.5.
        const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        e.wheel = ev.wheel.preciseY * flip;
        // A purely sideways scroll has no vertical part and sends nothing.
        if (e.wheel != 0) sink(e);
        break;
      }
      case SDL_KEYDOWN: {
        // A key held down repeats its event; only the first press gets through.
        if (ev.key.repeat) break;
        KeyEvent k;
        k.name = SDL_GetKeyName(ev.key.keysym.sym);
        k.alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
        k.ctrl = (ev.key.keysym.mod & KMOD_CTRL) != 0;
        k.shift = (ev.key.keysym.mod & KMOD_SHIFT) != 0;
        // SDL gives an empty name to keys it has no name for, and those are dropped.
        if (!k.name.empty()) keys(k);
        break;
      }
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        redraw_ = true;
        break;
      case SDL_WINDOWEVENT:
        // Any of them (exposed, shown, resized, restored...) may leave the picture to be drawn
        // again; they are rare, so no need to tell them apart.
        redraw_ = true;
        // While fullscreen, the reported size is the fullscreen one; storing it would lose the
        // size to come back to.
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen()) {
          windowedSize_ = {static_cast<float>(ev.window.data1), static_cast<float>(ev.window.data2)};
        }
        break;
      default:
        break;  // finger events are ignored: the first finger already came as the mouse
    }
  }
  return keepRunning;
}

void Window::setFullscreen(bool on) {
  if (on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(sdlWindow(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log_.warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  // setSize() only records its size during fullscreen, so the size is applied here, once the
  // window is back.
  if (!on) SDL_SetWindowSize(sdlWindow(window_), static_cast<int>(windowedSize_.x), static_cast<int>(windowedSize_.y));
}

// The desktop fullscreen value includes the SDL_WINDOW_FULLSCREEN bit, so this test covers both
// kinds.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(sdlWindow(window_)) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::setSize(int width, int height) {
  windowedSize_ = {static_cast<float>(width), static_cast<float>(height)};
  if (!fullscreen()) SDL_SetWindowSize(sdlWindow(window_), width, height);
}

Vec2 Window::size() const { return windowedSize_; }

void Window::setCursor(Cursor cursor) {
  // Made at first need and kept for later calls. If SDL cannot make it, the current cursor stays
  // and the next request for a hand tries again.
  if (cursor == Cursor::Hand && !handCursor_) handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_Cursor* chosen = cursor == Cursor::Hand ? static_cast<SDL_Cursor*>(handCursor_) : SDL_GetDefaultCursor();
  if (chosen) SDL_SetCursor(chosen);
}

void Window::setIconEmoji(const std::string& emojiFontPath, const std::string& glyph) {
  constexpr int kIconSize = 128;
  FontCache fonts("", emojiFontPath, log_);
  SurfacePtr icon = rasteriseEmoji(fonts.emoji(), glyph, kIconSize);
  if (!icon) {
    log_.warning("no window icon: the emoji " + glyph + " cannot be drawn");
    return;
  }
  // SDL copies the pixels, so the surface may be freed on return.
  SDL_SetWindowIcon(sdlWindow(window_), icon.get());
}

bool Window::presentWaitsForVsync() const {
  // Null until a renderer has been created for the window, which counts as not waiting.
  SDL_Renderer* renderer = SDL_GetRenderer(sdlWindow(window_));
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
  return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

bool Window::hidden() const {
  const Uint32 flags = SDL_GetWindowFlags(sdlWindow(window_));
  return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Window::sleep(double seconds) {
  if (seconds <= 0) return;
  // Fractions of a millisecond are cut off: 0.0167 s waits 16 ms, and anything under 1 ms becomes
  // a delay of 0.
  SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace engine::sdl
