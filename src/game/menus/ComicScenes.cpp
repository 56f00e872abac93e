#include "game/menus/ComicScenes.h"

namespace game {

void buildComicScene(engine::SceneManager&, const std::string&) {}

}  // namespace game
