/*
 * Turns SDL's per-user folder into an owned string without trailing separators, ready for "/name"
 * to be appended.
 */
#include "engine/sdl/PrefPath.h"

#include <SDL.h>

namespace engine::sdl {

namespace {
constexpr const char* kGame = "ForgetfulIsle";
}  // namespace

std::string prefPath() {
  char* raw = SDL_GetPrefPath("", kGame);
  if (!raw) return ".";
  std::string path = raw;
  SDL_free(raw);
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

// When SDL gives no folder, this yields "./ForgetfulIsle".
std::string oldPrefPath() { return prefPath() + "/" + kGame; }

}  // namespace engine::sdl
