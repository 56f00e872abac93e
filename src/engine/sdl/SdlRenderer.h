#pragma once
// Factory of the SDL renderer behind engine::Renderer. This header includes no SDL header, so
// the App can make the renderer without seeing SDL types.
//
// With a window: an accelerated renderer (vsync when asked and available, else software) whose
// logical size is the design resolution, so any window size letterboxes the design space and
// mouse events arrive in design coordinates. Without one: a software renderer drawing into an
// off-screen surface of width x height (no video subsystem needed); screenshots read it.
//
// Art is cached as textures: emoji per (glyph, size), text per (face, size, colour, text, wrap
// width, alignment, bold, outline), shapes per (look, size), images per path. Each cache keeps
// a memory budget and drops entries unused for 600 frames once over it.

#include <memory>
#include <string>

namespace engine {
class Log;
class Renderer;
}  // namespace engine

namespace engine::sdl {

struct RendererConfig {
  void* window = nullptr;  // SDL_Window*, null = off-screen surface
  int width = 1280;        // design resolution
  int height = 720;
  bool vsync = true;
  std::string textFont;   // empty: the build's FI_FONT_TEXT
  std::string emojiFont;  // empty: the build's FI_FONT_EMOJI
};

// Never null for a valid size: a window whose renderer cannot be made falls back to the
// off-screen surface (logged as an error). Null only when even that fails.
std::unique_ptr<engine::Renderer> createRenderer(const RendererConfig& config, engine::Log& log);

}  // namespace engine::sdl
