#pragma once
// The per-user folder where the game keeps its progress and log (created if missing).

#include <string>

namespace engine::sdl {

// SDL's preference path for ("ForgetfulIsle", "ForgetfulIsle"), without a trailing slash;
// the current folder when SDL cannot provide one.
std::string prefPath();

}  // namespace engine::sdl
