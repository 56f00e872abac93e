/*
 * Forwards an effect's name to the running App's audio; without an App, it does nothing.
 */
#include "game/core/SoundEffects.h"

#include "engine/App.h"
#include "engine/Audio.h"

namespace game::sfx {

void play(std::string_view name) {
  if (auto* app = engine::App::current()) app->audio().playEffect(name);
}

}  // namespace game::sfx
