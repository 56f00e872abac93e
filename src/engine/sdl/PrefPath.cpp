/*
 * Copies SDL's per-user folder path into a string, frees SDL's buffer and strips trailing
 * separators, leaving a lone "/" whole.
 */
#include "engine/sdl/PrefPath.h"

#include <SDL.h>

namespace engine::sdl {

std::string prefPath() {
  char* raw = SDL_GetPrefPath("ForgetfulIsle", "ForgetfulIsle");
  if (!raw) return ".";
  std::string path = raw;
  SDL_free(raw);
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

}  // namespace engine::sdl
