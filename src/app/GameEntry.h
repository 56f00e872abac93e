#pragma once
// The game's entry points as the launcher takes them: the real game boots unless --sandbox is
// given, with --open-all, --clear-store and --fps as the entry scene's switches, and `level N`
// starts a level through the scene flow.

#include "app/GameRegistry.h"

namespace app {

GameHooks gameHooks();

}  // namespace app
