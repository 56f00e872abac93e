#pragma once
// The per-user folder where the game keeps its progress and log (created if missing).

#include <string>

namespace engine::sdl {

// SDL's preference path for the game "ForgetfulIsle" with no organisation folder above it
// (~/.local/share/ForgetfulIsle on Linux), without a trailing slash; the current folder when SDL
// cannot provide one.
std::string prefPath();
// Where older builds kept their data: a folder of the same name inside prefPath(). Not created.
std::string oldPrefPath();

}  // namespace engine::sdl
