#include "game/levels/levelyezi.h"

namespace game {

void levelyezi::wireLevel() {}

}  // namespace game
